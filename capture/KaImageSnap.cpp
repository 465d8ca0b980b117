/*
 * Drives one on-screen capture at a time. SnapArea freezes the screen, hands it to an overlay
 * together with the hint texts, and blocks in the overlay's Run. FOverlay tracks that overlay so
 * key events reach it while it is shown.
 */
#include "capture/KaImageSnap.h"

#include "capture/SnapOverlay.h"

#include <QtGui/QKeyEvent>

#include <memory>

TKaImageSnap::TKaImageSnap() = default;
TKaImageSnap::~TKaImageSnap() = default;

void TKaImageSnap::SetStringArray(int Index, const QString& S)
{
    QString* Texts[] = {&FStrings.Size, &FStrings.Color,      &FStrings.Coord,    &FStrings.Start,
                        &FStrings.OK,   &FStrings.MultiClick, &FStrings.ArrowKey, &FStrings.Adjust};
    if (Index >= 0 && Index < int(std::size(Texts)))
        *Texts[Index] = S;
}

std::optional<TSnapResult> TKaImageSnap::SnapArea(TSnapMode Mode, bool IncludeCursor, QSize Size)
{
    // A running overlay blocks a second one. FOverlay is a QPointer, so it is cleared once the
    // overlay is destroyed at the end of SnapArea.
    if (FOverlay)
        return std::nullopt;
    QImage Frozen = CaptureFullScreen(IncludeCursor);
    if (Frozen.isNull())
        return std::nullopt;
    const auto Overlay = std::make_unique<TSnapOverlay>(std::move(Frozen), Mode, Size, FStrings);
    FOverlay = Overlay.get();
    return Overlay->Run();
}

bool TKaImageSnap::OverlayShown() const
{
    return FOverlay && FOverlay->isVisible();
}

bool TKaImageSnap::KeyListen(const QKeyEvent& Event)
{
    return Event.type() == QEvent::KeyPress && OverlayShown() && FOverlay->KeyListen(Event.key());
}
