#include "gallery/GalleryOpening.h"

#include "settings/Global.h"
#include "gallery/GalleryBackup.h"
#include "gallery/GalleryFolderDialog.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>

namespace {

// The gallery's settings row and the cell with the day of the last backup.
constexpr int GalleryConfigRow = 6;
constexpr int LastBackupDayCell = 1;

bool ChooseGalleryFolder(QWidget* Parent)
{
    TfrmInitGalleryDir dialog(DataDir, AppDir, Parent);
    GalleryDir.clear(); // a cancelled dialog leaves the gallery closed
    if (dialog.exec() != QDialog::Accepted)
        return false;
    GalleryDir = dialog.GalleryFolder();
    SetShareCell(AppKey, ShareCellGallery, GalleryDir);
    if (AppShareRow && AppShareRow->ItemCount() > ShareCellGallery)
        AppShareRow->Items(ShareCellGallery).SetText(GalleryDir);
    return true;
}

} // namespace

bool PrepareGallery(QWidget* Parent)
{
    if (GalleryDir.isEmpty() || !QFileInfo(GalleryDir).isDir())
        return ChooseGalleryFolder(Parent);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ka::TPackResult backup =
        gallery::RunDailyBackup(GalleryDir, ConfigDT->Items(GalleryConfigRow)->Items(LastBackupDayCell));
    QGuiApplication::restoreOverrideCursor();
    // A backup that could not be made is tried again at the next opening;
    // the gallery opens all the same.
    if (!backup.Ok())
        qWarning("quillet: the gallery backup was not made: %s", qUtf8Printable(backup.Error));
    return true;
}
