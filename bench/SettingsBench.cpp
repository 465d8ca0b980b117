// Switching the language while windows are open: every bound text is set
// again. The main window binds a few hundred texts.

#include "settings/Global.h"
#include "settings/LangBinding.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The argument sets how many objects get a bound text; items processed counts one per bound text
// per language switch.
static void BM_ApplyLanguage(benchmark::State& State)
{
    // These are static, so the application object is made only on the first run and kept for every
    // later run; Qt allows one per process and needs argc and argv to outlive it.
    static int argc = 1;
    static char name[] = "bench_settings";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir data;
    // This runs only once. The data home is pointed at the temporary folder before InitGlobals, so
    // the first run's setup is reused.
    static const bool ready = [] {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        InitGlobals(QStringLiteral("QuilletFre"), QString());
        return true;
    }();
    (void)ready;

    std::vector<std::unique_ptr<QObject>> objects;
    for (int i = 0; i < State.range(0); ++i) {
        objects.push_back(std::make_unique<QObject>());
        // The text ids cycle through 1000 to 1199, so with 300 objects, object 250 gets id 1050
        // like object 50.
        BindText(objects.back().get(), "text", {1, 1000 + i % 200});
    }
    int language = 0;
    for (auto _ : State) {
        ApplyLanguage(language);
        // The language alternates 0, 2, 0, 2, so every iteration switches to a language other than
        // the one just applied.
        language = 2 - language;
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ApplyLanguage)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
