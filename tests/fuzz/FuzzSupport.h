#pragma once
// Shared by the fuzz targets: the application the program's painting needs,
// and the rule that an exception escaping the code under test is a crash,
// since it would end the program too.

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace fuzz {

// A GUI application on the offscreen platform (fonts and painting need
// one), made once and never destroyed: at exit, Qt's own globals may be
// gone before it. It is not given the fuzzer's arguments.
inline void StartGuiApplication()
{
    static int Argc = 1;
    static char Name[] = "fuzz";
    static char* Argv[] = {Name, nullptr};
    static std::unique_ptr<QTemporaryDir> Runtime;
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        Runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", Runtime->path().toUtf8());
    }
    new QGuiApplication(Argc, Argv); // reached through QGuiApplication::instance()
}

// Runs Work; whatever it throws is reported and aborts, which the fuzzer
// records as a crash with its input.
template <typename F>
void CrashOnEscape(const char* What, F&& Work)
{
    try {
        Work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: an exception escaped: %s\n", What, e.what());
        std::abort();
    } catch (...) {
        std::fprintf(stderr, "%s: an exception of an unknown type escaped\n", What);
        std::abort();
    }
}

// The fuzzer's input as bytes.
inline QByteArray Input(const std::uint8_t* Data, std::size_t Size)
{
    return QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size));
}

// Keeps what the walk read observable, so that the reads are not
// optimised away.
inline void Keep(std::uint32_t Seen)
{
    static volatile std::uint32_t Sink;
    Sink = Sink + Seen;
}

// A fault the code under test let through without a sanitizer noticing:
// reported and recorded as a crash.
[[noreturn]] inline void Fault(const char* What)
{
    std::fprintf(stderr, "fault: %s\n", What);
    std::abort();
}

} // namespace fuzz
