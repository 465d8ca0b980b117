/*
 * Keeps the user's secret words in one cell of a configuration row, chooses the recognition
 * language from the program language, and runs work on a pool thread while a local event loop
 * keeps the interface responsive. RunWithCancel blocks its caller until the work ends, then
 * rethrows any exception the work raised and reports whether Cancel was pressed.
 */
#include "editor/TextReading.h"

#include "editor/PictureFilesBusyCursor.h"
#include "editor/TextTexts.h"

#include "objects/RowCells.h"
#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include <QtConcurrent/QtConcurrent>
#include <QtCore/QEventLoop>
#include <QtCore/QFutureWatcher>
#include <QtWidgets/QProgressDialog>

namespace {

// Row 8 of the configuration: text recognition.
constexpr int TextRow = 8;
constexpr int SecretWordsCell = 0; // the words, joined by "," and escaped
constexpr TTextId CancelText{1, 48};
// The Cancel window shows only for longer readings.
constexpr int ProgressDelayMs = 400;

TRow* TextSettings()
{
    // Null when there is no configuration or it has too few rows; the callers then read nothing
    // and store nothing.
    if (!ConfigDT || ConfigDT->ItemCount() <= TextRow)
        return nullptr;
    TRow& Row = *ConfigDT->Items(TextRow);
    // Grows the row so the words' cell exists before it is read or written.
    ka::EnsureCellCount(Row, SecretWordsCell + 1);
    return &Row;
}

} // namespace

ka::TTextLanguage ProgramTextLanguage()
{
    return ka::DefaultTextLanguage(LangIndex == 0);
}

bool RunWithCancel(QWidget* Parent, const QString& Label, const std::function<void(const std::atomic_bool&)>& Work)
{
    std::atomic_bool Cancelled = false;
    std::exception_ptr Failure;
    const TOverrideCursor Busy(Qt::BusyCursor);
    // A range of 0 to 0 shows a busy indicator with no percentage.
    QProgressDialog Progress(Label, LangText(CancelText), 0, 0, Parent);
    Progress.setWindowModality(Qt::WindowModal);
    Progress.setMinimumDuration(ProgressDelayMs);
    // With auto reset off, the dialog does not reset or hide itself on its own while the work
    // runs.
    Progress.setAutoReset(false);
    QObject::connect(&Progress, &QProgressDialog::canceled, &Progress, [&Cancelled] { Cancelled = true; });
    QEventLoop Loop;
    QFutureWatcher<void> Watcher;
    QObject::connect(&Watcher, &QFutureWatcher<void>::finished, &Loop, &QEventLoop::quit);
    Watcher.setFuture(QtConcurrent::run([&] {
        try {
            Work(Cancelled);
        } catch (...) {
            Failure = std::current_exception();
        }
    }));
    // Returns when the watcher reports the future finished. The worker lambda captures these
    // locals by reference, and they stay alive because this frame waits here.
    Loop.exec();
    if (Failure)
        std::rethrow_exception(Failure);
    return !Cancelled;
}

QStringList SecretWords()
{
    const TRow* Row = TextSettings();
    if (!Row)
        return {};
    // Empty parts are dropped, so an empty cell gives an empty list.
    return UnescapeText(ka::ReadTextCell(*Row, SecretWordsCell)).split(u',', Qt::SkipEmptyParts);
}

void StoreSecretWords(const QStringList& Words)
{
    if (TRow* Row = TextSettings())
        Row->Items(SecretWordsCell).SetText(EscapeText(Words.join(u',')));
}
