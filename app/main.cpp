#include "settings/Global.h"
#include "settings/HandOver.h"
#include "settings/LangText.h"
#include "editor/ImageEditorForm.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryOpening.h"
#include "gallery/ImageGalleryForm.h"
#include "gallery/ThumbnailCache.h"
#include "platform/InstanceChannel.h"
#include "app/WidgetMap.h"

#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdio>

namespace {

// "--gallery" on the command line opens the gallery window.
const QString GallerySwitch = QStringLiteral("--gallery");

// The gallery window is made at its first opening and then lives as long as
// the editor; pictures go between the two through these callbacks.
void ConnectGallery(TfrmImageEditor& Editor, std::unique_ptr<TfrmImageGallery>& Gallery)
{
    Editor.OnShowGallery = [&Editor, &Gallery] {
        if (!PrepareGallery(&Editor))
            return;
        if (!Gallery) {
            Gallery = std::make_unique<TfrmImageGallery>(GalleryDir, std::make_unique<TThumbnailCache>());
            // Closing the editor ends the program, the gallery with it.
            Gallery->setAttribute(Qt::WA_QuitOnClose, false);
            Gallery->OnEditPicture = [&Editor](const QString& File) { Editor.OpenGalleryPicture(File); };
            Gallery->OnInsertPictures = [&Editor](const QStringList& Files) { Editor.InsertImageFiles(Files); };
        }
        Gallery->show();
        Gallery->raise();
        Gallery->activateWindow();
    };
    Editor.OnPictureSaved = [&Gallery](const QString& File) {
        if (Gallery && File.startsWith(gallery::WithSlash(Gallery->Catalog().Folder())))
            Gallery->WMDoImage();
    };
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object opens the display connection but no window, so
    // a second start still ends without showing anything.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    // Installed, the desktop entry and the icon theme carry the program's
    // icon under its id; in a build folder the theme has none and Qt's stays.
    QApplication::setDesktopFileName(QStringLiteral("com.torvane.Quillet"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.torvane.Quillet"), QApplication::windowIcon()));
    try {
        InitGlobals(QStringLiteral("QuilletFre"), QString());
        QString Refused;
        QStringList Args = CommandLineArguments(argc, argv, Refused);
        const bool ShowGallery = Args.removeAll(GallerySwitch) > 0;
        if (ActivateRunningInstance(TitleSuffix())) {
            // The running editor opens the picture this start was given.
            if (!Args.isEmpty() && QFileInfo(Args[0]).isFile())
                ka::TInstanceChannel::Send(InstanceChannelName(),
                                           {ka::TInstanceMessage::HandOver,
                                            Args.size() > 1 ? ParseCallerId(Args[1]).value_or(0) : 0,
                                            QFileInfo(Args[0]).absoluteFilePath()});
            if (ShowGallery)
                ka::TInstanceChannel::Send(InstanceChannelName(), {ka::TInstanceMessage::ShowGallery, 0, {}});
            return 0;
        }
        TfrmImageEditor editor;
        std::unique_ptr<TfrmImageGallery> gallery; // goes before the editor it hands pictures to
        ConnectGallery(editor, gallery);
        editor.showMaximized();
        StartWidgetMap(&editor);
        if (!Refused.isEmpty())
            QMessageBox::information(&editor, AppTitle, LangText(0, 9800).arg(Refused));
        editor.OpenFirstPicture(Args);
        if (ShowGallery)
            editor.ShowGalleryCommand();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillet: %s\n", e.what());
        QMessageBox::critical(nullptr, AppTitle, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
