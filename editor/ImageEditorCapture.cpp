// TfrmImageEditor: screen capture from the hot keys and the tray, and the
// delivery of a capture to the editor, the clipboard or the gallery.

#include "editor/CaptureKinds.h"
#include "editor/CaptureSettings.h"
#include "editor/CaptureTexts.h"
#include "editor/ImageEditorForm.h"
#include "editor/PictureFiles.h"
#include "editor/PinWindow.h"

#include "capture/CountdownWindow.h"
#include "capture/KaImageSnap.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTexts.h"
#include "objects/RowCells.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardHolder.h"
#include "settings/ErrorText.h"
#include "settings/Global.h"
#include "settings/Hotkeys.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStatusBar>

using namespace Qt::StringLiterals;

namespace {

// How long the status line says where a capture went.
constexpr int CaptureNoticeMs = 15'000;

TImageFormat GalleryFormat(int Cell)
{
    constexpr TImageFormat Formats[] = {TImageFormat::ifJpg, TImageFormat::ifPng, TImageFormat::ifGif,
                                        TImageFormat::ifBmp};
    return Formats[Cell];
}

// The countdown before a capture: the chosen delay; without one, the menu
// capture and captures with the pointer still give the user time to open
// the menu or place the pointer.
int CountdownSeconds(TCaptureKind Kind, bool IncludeCursor)
{
    constexpr int ArrangeSeconds = 6;
    if (const int Delay = CaptureDelay(); Delay > 0)
        return Delay;
    return Kind == TCaptureKind::ckMenu || IncludeCursor ? ArrangeSeconds : 0;
}

// Lets the window system carry out what was asked (a window hidden) for
// Milliseconds while the window stays responsive.
void Settle(int Milliseconds)
{
    QEventLoop Loop;
    QTimer::singleShot(Milliseconds, &Loop, &QEventLoop::quit);
    Loop.exec();
}

} // namespace

void TfrmImageEditor::TrayCapture(TCaptureKind Kind)
{
    // From the tray the active window is the panel holding the tray.
    if (Kind == TCaptureKind::ckActiveWindow) {
        Inform(LangText(tx::CaptureActiveWindowFromTray));
        return;
    }
    CaptureScreen(Kind);
}

void TfrmImageEditor::StartCapture(const QString& Kind)
{
    // The name comes from another process: only the table's kinds start anything.
    if (const TCaptureKindRow* Named = CaptureKindNamed(Kind))
        QTimer::singleShot(0, this, [this, K = Named->Kind] { Guarded([&] { CaptureScreen(K); }); });
}

void TfrmImageEditor::SetMainVisible(bool Visible)
{
    if (Visible)
        BringToFront();
    else
        hide();
}

void TfrmImageEditor::CaptureScreen(TCaptureKind Kind)
{
    // One capture at a time: a hot key or a tray click during a countdown or
    // an overlay does not start another one inside it.
    if (FCapturing)
        return;
    const std::optional<QRect> LastRegion = LastCaptureRegion();
    if (Kind == TCaptureKind::ckLastRegion && !LastRegion) {
        Inform(LangText(tx::CaptureNoLastRegion));
        return;
    }
    FCapturing = true;
    FHotkeys->SetCaptureRunning(true);
    const bool WasVisible = isVisible() && !isMinimized();
    // Whatever happens, the window comes back as it was, and is shown when
    // something has to be said.
    const auto Restore = qScopeGuard([&] {
        FCapturing = false;
        FHotkeys->SetCaptureRunning(false);
        if (WasVisible && !isVisible())
            SetMainVisible(true);
    });
    if (WasVisible) {
        SetMainVisible(false);
        QApplication::processEvents();
        // The screen behind the window has to be repainted before it is read.
        Settle(330);
    }
    const bool IncludeCursor = ka::ReadBoolCell(CaptureSettings(), CaptureCursorCell, false);
    if (const int Seconds = CountdownSeconds(Kind, IncludeCursor); Seconds > 0) {
        if (!FCountdown)
            FCountdown = std::make_unique<TCountdownWindow>();
        FCountdown->ShowCountdown(
            LangText(Kind == TCaptureKind::ckMenu ? tx::CountdownOpenMenu : tx::CountdownPlaceCursor), Seconds);
    }
    std::optional<QImage> Capture;
    FCaptureArea = QRect();
    switch (Kind) {
    case TCaptureKind::ckActiveWindow:
        if (const ka::TScreenGrab Window = CaptureActiveWindow(IncludeCursor); !Window.Image.isNull()) {
            Capture = Window.Image;
            FCaptureArea = Window.Area();
        }
        if (!Capture || Capture->isNull()) {
            SetMainVisible(true);
            Inform(LangText(tx::CaptureNoActiveWindow));
            return;
        }
        break;
    case TCaptureKind::ckFullScreen:
        Capture = CaptureFullScreen(IncludeCursor);
        break;
    case TCaptureKind::ckLastRegion:
        Capture = ka::GrabScreenArea(*LastRegion, IncludeCursor).Image;
        FCaptureArea = *LastRegion;
        break;
    case TCaptureKind::ckMenu: {
        TMenuCapture Menus = FSnap->SnapMenu(IncludeCursor);
        if (!Menus.MenuExists) {
            SetMainVisible(true);
            Inform(LangText(tx::CaptureNoMenu));
            return;
        }
        Capture = std::move(Menus.Image);
        break;
    }
    case TCaptureKind::ckRect:
    case TCaptureKind::ckPolygon:
    case TCaptureKind::ckText: {
        for (int i = 0; i < tx::SnapHintCount; ++i)
            FSnap->SetStringArray(i, LangText(tx::SnapHintFirst.Section, tx::SnapHintFirst.Index + i));
        // The text capture picks its rectangle as a rectangle capture does; its text is delivered.
        const bool Text = Kind == TCaptureKind::ckText;
        const TSnapMode Mode = Kind == TCaptureKind::ckPolygon ? TSnapMode::smPolygon : TSnapMode::smRect;
        std::optional<TSnapResult> Chosen = FSnap->SnapArea(Mode, IncludeCursor && !Text);
        if (!Chosen)
            break;
        if (Text) {
            if (!Chosen->Image.isNull())
                DeliverCapturedText(Chosen->Image);
            return;
        }
        if (Kind == TCaptureKind::ckRect)
            SetLastCaptureRegion(Chosen->Area);
        FCaptureArea = Chosen->Area;
        Capture = std::move(Chosen->Image);
        break;
    }
    }
    if (!Capture || Capture->isNull())
        return;
    DeliverCapture(*Capture);
}

void TfrmImageEditor::DeliverCapture(const QImage& Capture)
{
    const int Output = CaptureChoice(CaptureOutputCell);
    if (Output == coPin) {
        PinCapture(Capture);
        return;
    }
    if (Output == coClipboard) {
        ka::CopyCaptureToClipboard(Capture);
        return;
    }
    if (IsGalleryOutput(Output)) {
        // Without a gallery, or when it cannot take the picture, the capture
        // goes to the editor instead of being lost, and the user is told.
        if (GalleryDir.isEmpty() || !QFileInfo::exists(gallery::CatalogFile(GalleryDir))) {
            OpenCapture(Capture);
            Inform(LangText(tx::CaptureNoGallery));
            return;
        }
        try {
            const QString Stored = SaveCaptureToGallery(Capture, GalleryFormat(CaptureChoice(CaptureFormatCell)));
            if (Output == coGalleryEdit && FFiles->OpenImageFile(Stored))
                SetMainVisible(true);
        } catch (const std::exception& e) {
            OpenCapture(Capture);
            Inform(LangText(tx::CaptureGalleryFailed).arg(ErrorText(e)));
        }
        return;
    }
    OpenCapture(Capture);
}

void TfrmImageEditor::OpenCapture(const QImage& Capture)
{
    FFiles->ActivatePicture(QString(), false, {TBitmap32::FromImage(Capture)});
    SetMainVisible(true);
}

// The pinned picture starts where it was taken from; one too large to leave
// room beside it is shown smaller, in the middle of the screen.
void TfrmImageEditor::PinCapture(const QImage& Capture)
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    const double Ratio = Screen ? Screen->devicePixelRatio() : 1;
    const QRect Desk = Screen ? Screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QPoint At = FCaptureArea.isEmpty() ? Desk.topLeft() : (QPointF(FCaptureArea.topLeft()) / Ratio).toPoint();
    TPinWindow* Pin = FPins
                          .emplace_back(std::make_unique<TPinWindow>(
                              Capture, At,
                              TPinWindow::THost{[this](const QImage& Picture) { Guarded([&] { OpenCapture(Picture); }); },
                                                [this](const QString& Text) { Inform(Text); }},
                              nullptr))
                          .get();
    // Let go once closed, after the close has run its course.
    connect(
        Pin, &TPinWindow::Closed, this,
        [this, Pin] { std::erase_if(FPins, [Pin](const auto& Owned) { return Owned.get() == Pin; }); },
        Qt::QueuedConnection);
    const QSize Fit = (QSizeF(Capture.size()) / Ratio).toSize();
    const double Room = 0.8;
    if (Fit.width() > Desk.width() * Room || Fit.height() > Desk.height() * Room) {
        Pin->SetZoom(Room * std::min(Desk.width() / double(Fit.width()), Desk.height() / double(Fit.height())), QPointF());
        Pin->move(Desk.center() - Pin->rect().center());
    }
    Pin->show();
    Pin->raise();
    Pin->activateWindow();
}

// A capture is named by when it was taken and kept in the gallery's
// category of screen captures; the status line says where it went.
QString TfrmImageEditor::SaveCaptureToGallery(const QImage& Capture, TImageFormat Format)
{
    const QTemporaryDir Scratch;
    if (!Scratch.isValid())
        throw EInOutError("no temporary folder for the capture");
    const QString Name = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QString File = Scratch.filePath(Name + u'.' + ka::FormatExtension(Format));
    // As a capture is kept in the gallery: 24-bit BMP, JPEG at quality 9.
    const int Option = Format == TImageFormat::ifBmp ? 24 : Format == TImageFormat::ifJpg ? 9 : 0;
    ka::SaveBitmap32(TBitmap32::FromImage(Capture), File, Format, Option, ka::TWriteTarget::wtOwnFile);
    TGalleryCatalog Gallery(GalleryDir, DefaultCategoryNames());
    const int Category = Gallery.FindOrCreateCategory(LangText(gtx::CategoryCaptures));
    const TAddedPicture Added = Gallery.AddPicture(File, Category, 0);
    if (Added.FileNumber < 0)
        throw EInOutError("the gallery did not take the picture");
    statusBar()->showMessage(LangText(gtx::CaptureStored).arg(Name, Gallery.CategoryPath(Category, u" > "_s)),
                             CaptureNoticeMs);
    return Added.StoredFile;
}
