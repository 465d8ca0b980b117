// The main window's open-file strip, and closing the window to the tray.

#include "editor/ImageEditorForm.h"

#include "editor/OpenFileStrip.h"
#include "editor/PictureView.h"
#include "editor/RemindConfirmDialog.h"

#include "document/ImageDraw.h"
#include "objects/RowCells.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QVBoxLayout>

void TfrmImageEditor::CreateOpenFileStrip()
{
    // The strip sits under the view and its rulers, in the view's column.
    auto* Column = findChild<QWidget*>(QStringLiteral("pnlImage"));
    FOpenFileStrip = new TOpenFileStrip(
        *FFiles, [this](const std::function<void()>& Command) { Guarded(Command); },
        [this] { return !Document() || !Document()->ShapeCreating(); }, Column);
    Column->layout()->addWidget(FOpenFileStrip);
    FFiles->OnListChanged = [this] {
        FOpenFileStrip->ListChanged();
        if (TImageDraw* Doc = Document())
            setWindowModified(Doc->Changed());
    };
}

bool TfrmImageEditor::ClosingKeepsRunning() const
{
    return !FAppClosed && FTray && QSystemTrayIcon::isSystemTrayAvailable();
}

void TfrmImageEditor::closeEvent(QCloseEvent* Event)
{
    if (ClosingKeepsRunning()) {
        Event->ignore();
        hide();
        Guarded([this] { TfrmRemindConfirm::RemindIfWanted(this); });
        return;
    }
    // The tray's exit has asked already.
    bool Agreed = FAppClosed;
    if (!Agreed)
        Guarded([&] { Agreed = FFiles->QuerySaveChanges(true); });
    if (Agreed)
        Event->accept();
    else
        Event->ignore();
}

void TfrmImageEditor::TrayCloseCommand()
{
    EndEffectDrawing();
    const TPictureFilesList& List = FFiles->List();
    for (int i = 0; i < List.Count(); ++i)
        if (ka::ReadBoolCell(List.Row(i), of::ChangedCell, false)) {
            BringToFront();
            break;
        }
    if (!FFiles->QuerySaveChanges(true))
        return;
    FAppClosed = true;
    close();
    // The program ends with the window even while it is hidden in the tray.
    QApplication::quit();
}
