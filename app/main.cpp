#include "editor/CaptureKinds.h"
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
#include "platform/WlrDataControl.h"

#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// "--gallery" on the command line opens the gallery window.
const QString GallerySwitch = QStringLiteral("--gallery");
// "--capture KIND" starts a capture in the running program (the command a
// key bound in the desktop's keyboard settings runs), or in this start.
const QString CaptureSwitch = QStringLiteral("--capture");

// Takes "--capture KIND" out of Args: the kind's name, empty without the
// switch; nullopt when the switch names no kind.
std::optional<QString> TakeCaptureKind(QStringList& Args)
{
    const qsizetype At = Args.indexOf(CaptureSwitch);
    if (At < 0)
        return QString();
    const QString Kind = At + 1 < Args.size() ? Args[At + 1] : QString();
    Args.remove(At, std::min<qsizetype>(2, Args.size() - At));
    if (!CaptureKindNamed(Kind))
        return std::nullopt;
    return Kind;
}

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
    // A capture's picture kept on a Wayland clipboard: this program started again.
    if (argc == 2 && std::strcmp(argv[1], ka::ClipboardHolderSwitch) == 0)
        return ka::RunClipboardHolder();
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
        const std::optional<QString> CaptureKind = TakeCaptureKind(Args);
        if (!CaptureKind) {
            std::fprintf(stderr, "usage: quillet --capture %s\n", qPrintable(CaptureKindNames().join(u'|')));
            return 2;
        }
        // A running program answers on its channel at once: no window is
        // looked for, so the hand-over is instant on every desktop.
        if (!CaptureKind->isEmpty() &&
            ka::TInstanceChannel::Send(InstanceChannelName(), {ka::TInstanceMessage::StartCapture, 0, *CaptureKind}))
            return 0;
        if (ActivateRunningInstance(TitleSuffix())) {
            // The running editor opens the picture this start was given, or
            // says why it cannot.
            if (!Args.isEmpty())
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
        if (!StartProblem.isEmpty())
            QMessageBox::warning(&editor, AppTitle, StartProblem);
        editor.OpenFirstPicture(Args);
        if (ShowGallery)
            editor.ShowGalleryCommand();
        if (!CaptureKind->isEmpty())
            editor.StartCapture(*CaptureKind);
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillet: %s\n", e.what());
        QMessageBox::critical(nullptr, AppTitle, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
