// TfrmImageEditor: screen capture from the hot keys and the tray, and the
// delivery of a capture to the editor, the clipboard or the gallery.

#include "editor/CaptureSettings.h"
#include "editor/CaptureTexts.h"
#include "editor/ImageEditorForm.h"
#include "editor/PictureFiles.h"

#include "capture/CaptureKinds.h"
#include "capture/CountdownWindow.h"
#include "capture/KaImageSnap.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTexts.h"
#include "objects/RowCells.h"
#include "platform/ClipboardHolder.h"
#include "settings/Global.h"
#include "settings/Hotkeys.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

using namespace Qt::StringLiterals;

namespace {

TImageFormat GalleryFormat(int Cell)
{
    constexpr TImageFormat Formats[] = {TImageFormat::ifJpg, TImageFormat::ifPng, TImageFormat::ifGif,
                                        TImageFormat::ifBmp};
    return Formats[Cell];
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

void TfrmImageEditor::TrayCapture(TSnapMode Mode)
{
    // From the tray the active window is the panel holding the tray.
    if (Mode == TSnapMode::smActiveWindow) {
        Inform(LangText(tx::CaptureActiveWindowFromTray));
        return;
    }
    CaptureScreen(Mode);
}

void TfrmImageEditor::StartCapture(const QString& Kind)
{
    // The name comes from another process: only the table's kinds start anything.
    if (const std::optional<TSnapMode> Mode = CaptureKindMode(Kind))
        QTimer::singleShot(0, this, [this, M = *Mode] { Guarded([&] { CaptureScreen(M); }); });
}

void TfrmImageEditor::SetMainVisible(bool Visible)
{
    if (Visible)
        BringToFront();
    else
        hide();
}

void TfrmImageEditor::CaptureScreen(TSnapMode Mode)
{
    // One capture at a time: a hot key or a tray click during a countdown or
    // an overlay does not start another one inside it.
    if (FCapturing)
        return;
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
    if (Mode == TSnapMode::smMenu || IncludeCursor) {
        if (!FCountdown)
            FCountdown = std::make_unique<TCountdownWindow>();
        FCountdown->ShowCountdown(LangText(Mode == TSnapMode::smMenu ? tx::CountdownOpenMenu
                                                                     : tx::CountdownPlaceCursor));
    }
    std::optional<QImage> Capture;
    switch (Mode) {
    case TSnapMode::smActiveWindow:
        Capture = CaptureActiveWindow(IncludeCursor).Image;
        if (!Capture || Capture->isNull()) {
            SetMainVisible(true);
            Inform(LangText(tx::CaptureNoActiveWindow));
            return;
        }
        break;
    case TSnapMode::smFullScreen:
        Capture = CaptureFullScreen(IncludeCursor);
        break;
    case TSnapMode::smMenu: {
        TMenuCapture Menus = FSnap->SnapMenu(IncludeCursor);
        if (!Menus.MenuExists) {
            SetMainVisible(true);
            Inform(LangText(tx::CaptureNoMenu));
            return;
        }
        Capture = std::move(Menus.Image);
        break;
    }
    default:
        for (int i = 0; i < tx::SnapHintCount; ++i)
            FSnap->SetStringArray(i, LangText(tx::SnapHintFirst.Section, tx::SnapHintFirst.Index + i));
        Capture = FSnap->SnapArea(Mode, IncludeCursor);
        break;
    }
    if (!Capture || Capture->isNull())
        return;
    DeliverCapture(*Capture);
}

void TfrmImageEditor::DeliverCapture(const QImage& Capture)
{
    TRow& Settings = CaptureSettings();
    const int Output = ka::ReadChoiceCell(Settings, CaptureOutputCell, coEditor, coEditor, coGalleryEdit);
    if (Output == coClipboard) {
        ka::CopyCaptureToClipboard(Capture);
        return;
    }
    if (Output == coGallery || Output == coGalleryEdit) {
        // Without a gallery, or when it cannot take the picture, the capture
        // goes to the editor instead of being lost, and the user is told.
        if (GalleryDir.isEmpty() || !QFileInfo::exists(gallery::CatalogFile(GalleryDir))) {
            OpenCapture(Capture);
            Inform(LangText(tx::CaptureNoGallery));
            return;
        }
        try {
            const QString Stored = SaveCaptureToGallery(
                Capture, GalleryFormat(ka::ReadChoiceCell(Settings, CaptureFormatCell, 0, 0, 3)));
            if (Output == coGalleryEdit && FFiles->OpenImageFile(Stored))
                SetMainVisible(true);
        } catch (const std::exception& e) {
            OpenCapture(Capture);
            Inform(LangText(tx::CaptureGalleryFailed).arg(QString::fromUtf8(e.what())));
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

QString TfrmImageEditor::SaveCaptureToGallery(const QImage& Capture, TImageFormat Format)
{
    const QTemporaryDir Scratch;
    if (!Scratch.isValid())
        throw EInOutError("no temporary folder for the capture");
    const QString File = Scratch.filePath(u"capture."_s + ka::FormatExtension(Format));
    // As a capture is kept in the gallery: 24-bit BMP, JPEG at quality 9.
    const int Option = Format == TImageFormat::ifBmp ? 24 : Format == TImageFormat::ifJpg ? 9 : 0;
    ka::SaveBitmap32(TBitmap32::FromImage(Capture), File, Format, Option);
    TGalleryCatalog Gallery(GalleryDir, DefaultCategoryNames());
    const TAddedPicture Added = Gallery.AddPicture(File, -1, 0);
    if (Added.FileNumber < 0)
        throw EInOutError("the gallery did not take the picture");
    return Added.StoredFile;
}
