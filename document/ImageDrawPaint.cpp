// The painting tools on the working picture: pencil, eraser, brush and
// clone stamp, one stroke from press to release.

#include "document/ImageDraw.h"

#include "objects/ImageSelection.h"

#include "raster/BrushTip.h"
#include "raster/PaintLine.h"
#include "raster/PaintStroke.h"

#include <algorithm>

std::optional<TPixelRegion> TImageDraw::PaintingRegion() const
{
    const TImgSelection* Selection = RegionSelection();
    if (!Selection || Selection->Creating())
        return std::nullopt;
    return Selection->RegionHandle();
}

void TImageDraw::ReleaseViewShare()
{
    if (FBitmap.SharesPixelsWith(FSrcBmp)) {
        FBitmap.SharePixels(TBitmap32());
        FViewShareReleased = true;
    }
}

void TImageDraw::SrcBmpPainted(const QRect& Rect)
{
    if (Rect.isEmpty())
        return;
    FSrcBmpDirty = FSrcBmpDirty.united(Rect);
    FSrcBmpChanged = true;
    SetChanged(true);
}

void TImageDraw::PickCloneSource(int X, int Y)
{
    // Shared with the picture until either changes.
    FClonePixels = std::make_shared<const TBitmap32>(FSrcBmp);
    FCloneSource = QPoint(X, Y);
    FProcessStampStartX = NoPosition;
    FProcessStampStartY = NoPosition;
}

bool TImageDraw::ProcessBitmapBegin(int X, int Y, int Opacity, TColor32 FillColor, int StyleIndex)
{
    FStroke.reset();
    TStrokeSettings Settings;
    Settings.Mode = FProcessMode;
    Settings.Width = FProcessWidth;
    Settings.Opacity = std::clamp(Opacity, 0, 255);
    Settings.Color = FillColor;
    Settings.Flow = std::clamp(FProcessBrushFlow, 1, 100);
    Settings.StyleIndex = StyleIndex;
    const bool TipTool = FProcessMode == TProcessBitmapMode::pbmBrush || FProcessMode == TProcessBitmapMode::pbmStamp;
    if (TipTool) {
        // An index past the table (a stored choice from a longer table) is
        // the last brush, as the panel shows it.
        if (FBrushDT && FBrushDT->ItemCount() > 0) {
            Settings.Style = ka::BrushStyleOfRow(*FBrushDT->Items(std::clamp(StyleIndex, 0, FBrushDT->ItemCount() - 1)));
            if (!Settings.Style)
                return false;
        } else {
            const auto& BuiltIn = ka::BuiltInBrushStyles();
            Settings.Style = BuiltIn[size_t(std::clamp(StyleIndex, 0, int(BuiltIn.size()) - 1))];
        }
    }
    std::optional<TCloneSource> Clone;
    if (FProcessMode == TProcessBitmapMode::pbmStamp && FCloneSource && FClonePixels) {
        if (FProcessStampStartX == NoPosition) {
            FProcessStampStartX = X;
            FProcessStampStartY = Y;
        }
        const QPoint Start(FProcessStampStartX, FProcessStampStartY);
        Clone = TCloneSource{FClonePixels, *FCloneSource - Start - QPoint(FProcessWidth / 2, FProcessWidth / 2)};
    }
    ReleaseViewShare();
    FStroke = std::make_unique<TPaintStroke>(FSrcBmp, Settings, PaintingRegion(), std::move(Clone));
    if (FStroke->Refused()) {
        FStroke.reset();
        return false;
    }
    return true;
}

void TImageDraw::ProcessBitmap(bool IsMove, int X, int Y)
{
    if (!FLeftMouseDown || !FStroke)
        return;
    if (!IsMove) {
        FProcessDownX = X;
        FProcessDownY = Y;
        FProcessDirection = 0;
        // Shift+click goes on from where the last stroke ended.
        if (!FPressSht || FProcessX == NoPosition) {
            FProcessX = X;
            FProcessY = Y;
        }
    } else if (!FPressSht) {
        FProcessDirection = 0;
    } else if (FProcessDirection == 0) {
        const ka::TStrokeLock Lock = ka::StrokeLockOf(X - FProcessDownX, Y - FProcessDownY);
        if (Lock == ka::TStrokeLock::slNone)
            return;
        FProcessDirection = Lock == ka::TStrokeLock::slHorizontal ? 1 : 2;
    }
    if (IsMove && FProcessDirection != 0) {
        // Each move redraws the straight line from the press point.
        if (FProcessDirection == 1)
            Y = FProcessDownY;
        else
            X = FProcessDownX;
        FProcessX = FProcessDownX;
        FProcessY = FProcessDownY;
    }
    // Outside the picture the path goes on all the same (its stamps are
    // clipped away), so that coming back in continues from where the
    // pointer re-entered instead of joining the point where it left.
    ProcessBitmapByLine(X, Y);
    Draw();
}

void TImageDraw::ProcessBitmapByLine(int X, int Y)
{
    if (!FStroke)
        return;
    const QPoint From(FProcessX == NoPosition ? X : FProcessX, FProcessX == NoPosition ? Y : FProcessY);
    ReleaseViewShare();
    QRect Painted;
    for (const QPoint P : ka::StrokeLinePoints(From, {X, Y}))
        Painted |= FStroke->Stamp(P.x(), P.y());
    FProcessX = X;
    FProcessY = Y;
    SrcBmpPainted(Painted);
}

void TImageDraw::ProcessBitmapDo(int X, int Y)
{
    if (!FStroke)
        return;
    ReleaseViewShare();
    SrcBmpPainted(FStroke->Stamp(X, Y));
}

void TImageDraw::ProcessBitmapEnd()
{
    FStroke.reset();
}
