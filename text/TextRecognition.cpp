#include "text/TextRecognition.h"

#include "text/ScreenTextPrep.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <map>
#include <memory>
#include <mutex>

namespace ka {

namespace {

// Screen pictures are about 96 dots per inch before they are enlarged.
constexpr double ScreenDpi = 96;
// Words read with less confidence than this are specks, icons and lines
// taken for letters.
constexpr float NoiseConfidence = 20;

using TEngine = std::unique_ptr<tesseract::TessBaseAPI>;

TEngine LoadEngine(const QString& DataNames)
{
    // Tesseract's OpenMP teams spin for work they rarely get: on two cores a
    // 1200x300 region took 3-4 s of wall time instead of half a second. Its
    // parallel regions run on the calling thread instead.
    omp_set_max_active_levels(0);
    auto Engine = std::make_unique<tesseract::TessBaseAPI>();
    // Missing data is reported through the exception, not on stderr.
    Engine->SetVariable("debug_file", "/dev/null");
    if (Engine->Init(nullptr, DataNames.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0)
        return nullptr;
    // The picture comes dark on light already: reading every line a second
    // time turned over would only cost time.
    Engine->SetVariable("tessedit_do_invert", "0");
    return Engine;
}

// Which of the languages' data is missing, for the message.
[[noreturn]] void ThrowDataMissing(const QString& DataNames)
{
    QStringList Packages;
    for (const QString& Name : DataNames.split(u'+'))
        if (!LoadEngine(Name))
            Packages << TextDataPackage(Name);
    if (Packages.isEmpty()) // every one loads alone: name them all
        for (const QString& Name : DataNames.split(u'+'))
            Packages << TextDataPackage(Name);
    throw ETextDataMissing(Packages.join(u' '));
}

// One engine per language and data folder (the folder is the recogniser's
// own setting, TESSDATA_PREFIX, or its built-in one when that is empty).
struct TEngines {
    std::mutex Lock; // guards the map and every engine while it reads
    std::map<std::pair<TTextLanguage, QByteArray>, TEngine> ByLanguage;
};

TEngines& Engines()
{
    static TEngines Shared;
    return Shared;
}

bool PollCancel(void* Flag, int /*Words*/)
{
    return static_cast<const std::atomic_bool*>(Flag)->load(std::memory_order_relaxed);
}

TReadText ReadWords(tesseract::TessBaseAPI& Engine, const TPreparedText& Prepared)
{
    TReadText Read;
    std::unique_ptr<tesseract::ResultIterator> It(Engine.GetIterator());
    if (!It)
        return Read;
    constexpr auto Word = tesseract::RIL_WORD;
    // A line starts with its first word kept, even when words before it
    // in the recogniser's line were noise.
    bool NewLine = true;
    do {
        NewLine = NewLine || It->IsAtBeginningOf(tesseract::RIL_TEXTLINE);
        const std::unique_ptr<char[]> Utf8(It->GetUTF8Text(Word));
        const QString Text = Utf8 ? QString::fromUtf8(Utf8.get()).trimmed() : QString();
        const float Confidence = It->Confidence(Word);
        int L, T, R, B;
        if (Text.isEmpty() || Confidence < NoiseConfidence || !It->BoundingBox(Word, &L, &T, &R, &B))
            continue;
        if (NewLine)
            Read.Lines.emplace_back();
        NewLine = false;
        Read.Lines.back().Words.push_back({Text, Prepared.ToPicture(QRect(QPoint(L, T), QPoint(R - 1, B - 1))),
                                           Confidence});
    } while (It->Next(Word));
    return Read;
}

} // namespace

TReadText RecognizeText(const TBitmap32& Picture, const QRect& Region, TTextLanguage Language,
                        const std::atomic_bool* Cancelled)
{
    const TPreparedText Prepared = PrepareScreenText(Picture, Region);
    if (Prepared.Gray.empty())
        return {};
    TEngines& Shared = Engines();
    const std::lock_guard Guard(Shared.Lock);
    TEngine& Engine = Shared.ByLanguage[{Language, qgetenv("TESSDATA_PREFIX")}];
    if (!Engine) {
        const QString DataNames = TextDataNames(Language);
        Engine = LoadEngine(DataNames);
        if (!Engine)
            ThrowDataMissing(DataNames);
    }
    Engine->SetImage(Prepared.Gray.data(), Prepared.Width, Prepared.Height, 1, Prepared.Width);
    Engine->SetSourceResolution(int(ScreenDpi * Prepared.Scale));
    tesseract::ETEXT_DESC Monitor;
    if (Cancelled) {
        Monitor.cancel = &PollCancel;
        Monitor.cancel_this = const_cast<std::atomic_bool*>(Cancelled);
    }
    const bool Done = Engine->Recognize(&Monitor) == 0;
    TReadText Read;
    if (Cancelled && Cancelled->load()) {
        Read.Cancelled = true;
    } else if (Done) {
        Read = ReadWords(*Engine, Prepared);
    }
    Engine->Clear();
    return Read;
}

} // namespace ka
