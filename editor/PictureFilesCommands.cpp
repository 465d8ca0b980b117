// New, open, switch and close; dropped and handed-over files.

#include "editor/PictureFiles.h"

#include "editor/EditorTexts.h"
#include "editor/PictureFilesBusyCursor.h"

#include "settings/HandOver.h"
#include "settings/LangText.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Settings cell holding the last folder chosen in the open dialog; Open reads it as the start
// folder and writes the chosen file's folder back.
constexpr int OpenFolderCell = 40;

} // namespace

// A cancelled dialog leaves the current picture untouched; only after OK is the current picture
// parked and a nameless picture activated with the dialog's pattern and clipboard choice.
bool TPictureFiles::NewPicture()
{
    return Guarded([this] {
        auto Choice = FHost.AskNewPicture();
        if (!Choice)
            return false;
        // The wait cursor lasts until the lambda returns, covering both parking and building.
        TPictureFilesBusyCursor Busy;
        Park();
        return Activate(QString(), false, {TBitmap32(), std::move(Choice->Pattern), Choice->FromClipboard});
    });
}

bool TPictureFiles::Open()
{
    return Guarded([this] {
        TCell& Folder = Settings().Items(OpenFolderCell);
        // A remembered folder that no longer exists gives an empty start, leaving the folder to
        // the dialog.
        const QString Start = QDir(Folder.Text()).exists() ? Folder.Text() : QString();
        const auto Chosen = FHost.ChooseOpenFile(Start);
        // Cancel or an empty name ends here, before the remembered folder is changed.
        if (!Chosen || Chosen->isEmpty())
            return false;
        // The folder is stored before opening, so it is remembered even when the picture then
        // fails to open.
        Folder.SetText(QFileInfo(*Chosen).absolutePath());
        return OpenImageFile(QFileInfo(*Chosen).absoluteFilePath());
    });
}

// Shared by Open, OpenDroppedFiles and OpenHandedOver: the current picture is parked before
// FileName is activated.
bool TPictureFiles::OpenImageFile(const QString& FileName)
{
    return Guarded([&] {
        TPictureFilesBusyCursor Busy;
        Park();
        return Activate(FileName, false, {});
    });
}

bool TPictureFiles::SwitchTo(int Index)
{
    return Guarded([&] {
        // An index out of range, or the current one, returns false before anything is parked.
        if (Index < 0 || Index >= FList.Count() || Index == FList.CurrentIndex())
            return false;
        TPictureFilesBusyCursor Busy;
        Park();
        return Activate(FList.FileName(Index), FList.IsNew(Index), {});
    });
}

bool TPictureFiles::CloseEntry(int Index)
{
    return Guarded([&] {
        if (Index < 0 || Index >= FList.Count())
            return false;
        // Only an entry marked changed gets the save question, which needs that picture to be
        // current.
        if (ka::ReadBoolCell(FList.Row(Index), of::ChangedCell, false)) {
            // A picture that cannot be built again has nothing left to save.
            const bool Shown = Index == FList.CurrentIndex() || SwitchTo(Index);
            // Cancelling the question keeps the entry.
            if (Shown && !AskAboutCurrent())
                return false;
        }
        return RemoveEntry(Index);
    });
}

bool TPictureFiles::DeleteEntry(int Index)
{
    return Guarded([&] {
        if (Index < 0 || Index >= FList.Count())
            return false;
        // Read before removal, while the row still exists.
        const QString Path = FList.FileName(Index);
        // A generated name is no path: nothing on disk belongs to it.
        const bool HasFile = !FList.IsNew(Index);
        const QString Question = LangText(1, 387) + u" \""_s + Path + u"\" "_s + LangText(1, 388);
        if (FHost.Ask(Question, TAskButtons::YesNo, TAnswer::No) != TAnswer::Yes)
            return false;
        RemoveEntry(Index);
        if (HasFile && QFileInfo(Path).isFile()) {
            // The entry is gone either way; a file that cannot go stays.
            QFile::remove(Path);
            // The document file kept beside the picture, e.g. "a.png" and "a.png.qlda".
            QFile::remove(Path + u".qlda"_s);
        }
        return true;
    });
}

// Removing a non-current entry only refreshes the list. Removing the current one activates the
// entry now at the same position, or the last one when it was at the end: with 3 entries, removing
// index 2 leaves 2, so Next = min(2, 1) = 1. When none is left or it cannot be shown, a nameless
// picture is activated.
bool TPictureFiles::RemoveEntry(int Index)
{
    const bool WasCurrent = Index == FList.CurrentIndex();
    if (WasCurrent && FDocument)
        // Its history goes with its entry.
        FDocument->SetUndoDT(nullptr);
    FList.Remove(Index);
    if (!WasCurrent) {
        ListChanged();
        return true;
    }
    // The removed entry's name no longer names the current picture.
    FFileName.clear();
    const int Next = std::min(Index, FList.Count() - 1);
    const bool Shown = Next >= 0 && Activate(FList.FileName(Next), FList.IsNew(Next), {});
    return Shown || Activate(QString(), false, {});
}

bool TPictureFiles::MoveEntry(int From, int To)
{
    // Both indices must be in range and differ.
    if (From < 0 || From >= FList.Count() || To < 0 || To >= FList.Count() || From == To)
        return false;
    FList.Move(From, To);
    // The table's selected row follows the moved entry.
    FList.Table().SetRowIndex(To);
    ListChanged();
    return true;
}

// Keeps, in drop order and as absolute paths, only the local regular files whose extension after
// the last dot is readable; a name without a dot is skipped.
QStringList TPictureFiles::AcceptedDroppedFiles(const QList<QUrl>& Urls)
{
    QStringList Accepted;
    for (const QUrl& Url : Urls) {
        if (!Url.isLocalFile())
            continue;
        const QFileInfo File(Url.toLocalFile());
        const QString Name = File.fileName();
        const qsizetype Dot = Name.lastIndexOf(u'.');
        if (Dot >= 0 && ka::ReadableExtensions().contains(Name.mid(Dot + 1)) && File.isFile())
            Accepted.append(File.absoluteFilePath());
    }
    return Accepted;
}

bool TPictureFiles::OpenDroppedFiles(const QList<QUrl>& Urls)
{
    const QStringList Files = AcceptedDroppedFiles(Urls);
    if (Files.isEmpty()) {
        // Nothing usable was dropped, so the user is told.
        FHost.Inform(LangText(1, 253));
        return false;
    }
    // Only the first accepted file is opened.
    return OpenImageFile(Files.first());
}

bool TPictureFiles::OpenHandedOver(const QString& Path, std::optional<int> CallerId)
{
    if (!IsAcceptableHandOverPath(Path)) {
        // The start that named it has ended: only we can tell the user.
        if (IsWellFormedHandOverPath(Path) && !QFileInfo::exists(Path))
            FHost.Inform(LangText(tx::MsgHandedOverMissing).arg(Path));
        return false;
    }
    // Handed over again while current: the caller still wants to hear of saves.
    const bool Current = OpenImageFile(Path) || (FDocument && FFileName == Path);
    // The caller's id is stored only when the picture ended up current.
    if (Current && CallerId)
        FCalledAppId = *CallerId;
    return Current;
}
