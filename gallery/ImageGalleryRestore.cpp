// The gallery window's "Restore Gallery Backup…": the kept backups with
// their dates and what they hold, a question, then the tables of the chosen
// one in place of the current ones.

#include "gallery/ImageGalleryForm.h"

#include "settings/Global.h"
#include "gallery/GalleryBackup.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryTexts.h"

#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// The long-format local date is always shown; a negative Categories count gets the text without
// counts, while the entry text carries the date, the category count and the picture count.
QString BackupText(const TBackupGeneration& Backup)
{
    const QString date = QLocale().toString(Backup.Date, QLocale::LongFormat);
    if (Backup.Categories < 0)
        return LangText(gtx::BackupUnreadable).arg(date);
    return LangText(gtx::BackupEntry).arg(date).arg(Backup.Categories).arg(Backup.Pictures);
}

} // namespace

void TfrmImageGallery::RestoreCommand()
{
    CommitRename();
    // The wait cursor covers only the listing of backups and is restored before any dialog can
    // open.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<TBackupGeneration> backups = ListBackups(FCatalog->Folder());
    QGuiApplication::restoreOverrideCursor();
    if (backups.empty()) {
        QMessageBox::information(this, AppTitle, LangText(gtx::NoBackup));
        return;
    }
    QStringList choices;
    for (const TBackupGeneration& backup : backups)
        choices << BackupText(backup);
    bool chosen = false;
    // The dialog title is the restore command's text without its ellipsis character. The list is
    // not editable and starts on the first backup.
    const QString choice = QInputDialog::getItem(this, LangText(gtx::RestoreBackup).remove(u'…'),
                                                 LangText(gtx::ChooseBackup), choices, 0, false, &chosen);
    // The chosen text is mapped back to its backup by position, so the texts and the backups share
    // one order. If two texts were identical, the first would win.
    const qsizetype index = choices.indexOf(choice);
    // Cancelling, or picking a backup without counts, restores nothing.
    if (!chosen || index < 0 || backups[size_t(index)].Categories < 0)
        return;
    const QString recovered = DefaultCategoryNames().value(TGalleryCatalog::RecoveredCategoryIndex);
    // No is the default button, so only an explicit Yes replaces the current tables.
    if (QMessageBox::question(this, AppTitle,
                              LangText(gtx::ReplaceWithBackup)
                                  .arg(QLocale().toString(backups[size_t(index)].Date, QLocale::LongFormat), recovered),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (const ka::TPackResult restored = RestoreBackup(FCatalog->Folder(), backups[size_t(index)].FileName);
        !restored.Ok()) {
        // The error text of the restore follows the message after a blank line.
        QMessageBox::warning(this, AppTitle, LangText(gtx::RestoreFailed) + u"\n\n"_s + restored.Error);
        return;
    }
    // The reloaded catalog comes first: the orphan pass, the tree and the shown category are all
    // rebuilt from it.
    FCatalog->Refresh();
    FCatalog->TakeInOrphans();
    RefreshTree();
    ShowCategory(FCatalog->CurrentCategory(), true);
}
