// Effect brushes: the effect is computed once per value into a layer of the
// picture's size, and each dab copies a soft disc of it into the picture.
// Warping, zooming and twirling hand their strokes to a warping engine; the
// highlighter draws marker strokes into a layer multiplied onto the picture.

#include "document/ImageDraw.h"

#include "common/KaMath.h"
#include "raster/BlendModes.h"
#include "raster/EffectBrush.h"
#include "raster/ExponentialBlur.h"
#include "raster/PixelFilters.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Fill of a fresh highlighter layer: white with zero alpha, which each layer pixel keeps until a
// marker stroke covers it.
constexpr TColor32 HighlightBlank = 0x00FFFFFFu;

// Warping, zooming and twirling share one engine; every mode other than zooming and twirling gets
// the plain warp tool.
ka::TBrushTool WarpToolOf(TEffectMode Mode)
{
    switch (Mode) {
    case TEffectMode::emZooming:
        return ka::TBrushTool::btZoom;
    case TEffectMode::emTwirling:
        return ka::TBrushTool::btTwirl;
    default:
        return ka::TBrushTool::btWarp;
    }
}

// The highlighter's four pen styles.
QPen HighlightPen(TColor32 Color, int Width, int Style)
{
    // Alpha is forced to opaque whatever Color carries, and the width is at least 1. Style 1 gives
    // flat caps with mitre joins, 2 square caps with mitre joins, 3 a dashed line with round caps
    // and joins, and any other value a solid round pen.
    QPen Pen(QColor::fromRgb(Color | 0xFF000000u), std::max(Width, 1));
    Pen.setCapStyle(Style == 1 ? Qt::FlatCap : Style == 2 ? Qt::SquareCap : Qt::RoundCap);
    Pen.setJoinStyle(Style == 1 || Style == 2 ? Qt::MiterJoin : Qt::RoundJoin);
    if (Style == 3)
        Pen.setStyle(Qt::DashLine);
    return Pen;
}

} // namespace

// Replaces any earlier brush state. Each mode decides what dabs copy from (Layer) and what erasing
// restores (Unmodified) before the first stroke.
void TImageDraw::EffectDrawBegin(int Value)
{
    FEffectBrush = std::make_unique<TEffectBrushState>();
    TEffectBrushState& S = *FEffectBrush;
    S.Mode = FEffectMode;
    S.Value = Value;
    switch (S.Mode) {
    case TEffectMode::emBokeh:
        S.Layer = FSrcBmp;
        EffectDrawReBegin(Value, true);
        break;
    case TEffectMode::emColoring:
        S.Layer = FSrcBmp;
        // Layer must take the colour picture on the line above, before FSrcBmp is greyed in place;
        // dabs later copy that colour back into the grey picture.
        ka::Grayscale(FSrcBmp);
        S.Unmodified = FSrcBmp;
        // The grey picture becomes an undo step, counted in UndoTempCount so that EffectDrawOver
        // can drop it if nothing is painted.
        EffectDrawSnapshot();
        break;
    case TEffectMode::emHighlighter:
        S.Unmodified = FSrcBmp;
        S.Layer.SetSize(FSrcBmp.Width(), FSrcBmp.Height(), HighlightBlank);
        break;
    case TEffectMode::emWarping:
    case TEffectMode::emZooming:
    case TEffectMode::emTwirling:
        S.Unmodified = FSrcBmp;
        break;
    case TEffectMode::emRedEye:
        S.Unmodified = FSrcBmp;
        // Red eye builds its layer only here: EffectDrawReBegin returns early for this mode, so a
        // later value change does not rebuild it.
        S.Layer = ka::MakeEffectLayer(FSrcBmp, S.Mode, Value, FEffectDrawColor, FCanvasColor);
        break;
    default:
        S.Unmodified = FSrcBmp;
        EffectDrawReBegin(Value, true);
        break;
    }
}

void TImageDraw::EffectDrawReBegin(int Value, bool FirstBegin)
{
    if (!FEffectBrush)
        return;
    TEffectBrushState& S = *FEffectBrush;
    S.Value = Value;
    // Bokeh first puts the sharp picture from Layer back, so blurs never stack. The value is
    // clamped to 1..80 (200 blurs like 80), and each call adds one more counted snapshot.
    if (S.Mode == TEffectMode::emBokeh) {
        // The whole picture is blurred; painting brings the sharp one back.
        if (!FirstBegin)
            FSrcBmp = S.Layer;
        ka::ExponentialBlur(FSrcBmp, float(std::clamp(Value, 1, 80)));
        S.Unmodified = FSrcBmp;
        EffectDrawSnapshot();
        return;
    }
    if (ka::IsWarpingBrush(S.Mode)) {
        // The engine is created at the first press in EffectDrawPrepare; here an existing one only
        // takes the new diameter and value.
        if (S.Warping)
            S.Warping->UpdateBrush(2 * FEffectDrawRadius, Value);
        return;
    }
    if (S.Mode == TEffectMode::emColoring || S.Mode == TEffectMode::emHighlighter || S.Mode == TEffectMode::emRedEye)
        return;
    // The layer is rebuilt from Unmodified, the picture as the brush began, so a new value never
    // applies on top of pixels already painted.
    S.Layer = ka::MakeEffectLayer(S.Unmodified, S.Mode, Value, FEffectDrawColor, FCanvasColor);
}

void TImageDraw::EffectDrawSnapshot()
{
    FSrcBmpChanged = true;
    FComposeAll = true;
    SetChanged(true);
    const int Before = FUndoIndex;
    SaveUndo();
    // Counts the steps SaveUndo actually added, from the index difference, rather than assuming
    // one.
    FEffectBrush->UndoTempCount += FUndoIndex - Before;
}

void TImageDraw::EffectDrawPrepare(bool Left, bool Right, int X, int Y)
{
    if (!FEffectBrush || !ka::IsWarpingBrush(FEffectBrush->Mode))
        return;
    TEffectBrushState& S = *FEffectBrush;
    // Undo gave the picture other pixels than the engine's source.
    if (!S.Warping || S.WarpingUndoIndex != FUndoIndex || S.Warping->Field().Width() != FSrcBmp.Width()
        || S.Warping->Field().Height() != FSrcBmp.Height()) {
        S.Warping = std::make_unique<ka::TImgWarping>(FSrcBmp, FSrcBmp, WarpToolOf(S.Mode));
        S.Warping->UpdateBrush(2 * FEffectDrawRadius, S.Value);
    }
    S.Warping->MouseDown({Left, Right}, X, Y);
    // The stroke's own undo step follows its release.
    S.WarpingUndoIndex = FUndoIndex + 1;
}

bool TImageDraw::EffectDrawDo(bool IsDo, bool Left, bool Right, int X, int Y)
{
    if (!FEffectBrush)
        return false;
    TEffectBrushState& S = *FEffectBrush;
    const int R = FEffectDrawRadius;
    // The brush square is recorded for every event, painting or not.
    FEffectDrawRect = QRect(QPoint(X - R, Y - R), QPoint(X + R, Y + R));
    if (!IsDo) {
        // A move without painting only records the position, so the next highlighter segment
        // starts from here.
        if (S.Mode == TEffectMode::emHighlighter)
            S.HighlightLast = QPoint(X, Y);
        return false;
    }
    if (S.Mode == TEffectMode::emHighlighter)
        return EffectDrawHighlight(X, Y);
    if (ka::IsWarpingBrush(S.Mode)) {
        if (!S.Warping)
            return false;
        const QRect Changed = S.Warping->MouseMove({Left, Right}, X, Y);
        S.Painted |= !Changed.isEmpty();
        SrcBmpPainted(Changed);
        return !Changed.isEmpty();
    }
    return EffectDrawDab(X, Y);
}

bool TImageDraw::EffectDrawDab(int X, int Y)
{
    TEffectBrushState& S = *FEffectBrush;
    const int Spacing = ka::DabSpacing(S.Mode);
    const QPoint To(X, Y);
    const QPoint From = S.LastDab.value_or(To);
    const QPoint Move = To - From;
    // Skips until the pointer has moved Spacing or more on either axis. Example: Spacing 4, a move
    // of (10,0) gives ceil(10/4) = 3 dabs at x offsets 3, 7 and 10; the first event of a stroke
    // gives one dab at its own point.
    if (S.LastDab && std::abs(Move.x()) < Spacing && std::abs(Move.y()) < Spacing)
        return false;
    S.LastDab = To;
    // Dabs every Spacing pixels along the way: a fast stroke arrives in
    // far-apart events, and a gap between two dabs would leave what the
    // brush should hide.
    const int Dabs = std::max(1, int(std::ceil(std::hypot(Move.x(), Move.y()) / Spacing)));
    // Erasing copies from Unmodified, which for bokeh and colouring is the processed picture, so
    // it takes the painted effect back out.
    const TBitmap32& Source = FEffectDrawErase ? S.Unmodified : S.Layer;
    const int Strength = ka::DabStrength(S.Mode, FEffectDrawRadius, FEffectDrawErase);
    QRect Changed;
    for (int i = 1; i <= Dabs; ++i) {
        const QPoint At(From.x() + ka::RoundToInt(double(Move.x()) * i / Dabs),
                        From.y() + ka::RoundToInt(double(Move.y()) * i / Dabs));
        Changed |= ka::PaintDab(FSrcBmp, Source, At, FEffectDrawRadius, Strength);
    }
    S.Painted |= !Changed.isEmpty();
    SrcBmpPainted(Changed);
    return !Changed.isEmpty();
}

bool TImageDraw::EffectDrawHighlight(int X, int Y)
{
    TEffectBrushState& S = *FEffectBrush;
    const QPoint From = S.HighlightLast.value_or(QPoint(X, Y));
    const int R = FEffectDrawRadius;
    {
        QImage Marker = S.Layer.View();
        QPainter Painter(&Marker);
        // Without antialiasing a stroke going over itself keeps one
        // coverage: the marker never darkens twice.
        Painter.setPen(HighlightPen(FEffectDrawColor, 2 * R, FEffectDrawStyle));
        Painter.drawLine(From, QPoint(X, Y));
    }
    S.HighlightLast = QPoint(X, Y);
    // The segment's bounds are widened by twice the radius on each side, more than the pen's
    // half-width of R, then clipped to the picture.
    const QRect Dirty = QRect(From, QPoint(X, Y)).normalized().adjusted(-2 * R, -2 * R, 2 * R, 2 * R)
                            .intersected(FSrcBmp.BoundsRect());
    if (Dirty.isEmpty())
        return false;
    for (int Y1 = Dirty.top(); Y1 <= Dirty.bottom(); ++Y1) {
        const TColor32* Marker = S.Layer.ScanLine(Y1);
        const TColor32* Under = S.Unmodified.ScanLine(Y1);
        TColor32* Line = FSrcBmp.ScanLine(Y1);
        for (int X1 = Dirty.left(); X1 <= Dirty.right(); ++X1)
            Line[X1] = ka::OverlayPixel(Marker[X1], Under[X1], ka::TBlendMode::bmMultiply);
    }
    S.Painted = true;
    SrcBmpPainted(Dirty);
    return true;
}

void TImageDraw::EffectDrawEnd()
{
    if (!FEffectBrush)
        return;
    // Clearing the last points keeps the next stroke from joining onto this one.
    FEffectBrush->Done = true;
    FEffectBrush->LastDab.reset();
    FEffectBrush->HighlightLast.reset();
}

void TImageDraw::EffectDrawOver(bool IsUndo)
{
    if (!FEffectBrush)
        return;
    TEffectBrushState& S = *FEffectBrush;
    const bool TookSnapshots = S.Mode == TEffectMode::emBokeh || S.Mode == TEffectMode::emColoring;
    // Bokeh or colouring left unpainted, when not ending by undo: the picture returns to Layer and
    // the counted snapshot steps are removed. Example: FUndoIndex 5 with UndoTempCount 2 becomes
    // 3, never below 0. The redo tail is dropped and the document is marked unmodified.
    if (!IsUndo && TookSnapshots && !S.Painted && FUndoDT) {
        FSrcBmp = S.Layer;
        FSrcBmpChanged = true;
        FComposeAll = true;
        FUndoIndex = std::max(FUndoIndex - S.UndoTempCount, 0);
        DropRedoTail();
        FModified = false;
    }
    FEffectBrush.reset();
}
