#pragma once
// TKaPainter: how the drawing objects paint paths onto a TBitmap32.
//
// Drawing coordinates put pixel centres on whole numbers (pixel (x, y) is
// the unit square around (x, y)); QPainter puts them at +0.5, and this class
// is the one place that translates. Optionally everything is rotated about a
// centre point first (counter-clockwise on screen for a positive angle).
//
// QPainter only finds how much of each pixel a shape covers; the colours
// are laid over the bitmap with raster/Blend.h's merge in straight alpha,
// so an anti-aliased edge on a transparent bitmap keeps its exact colour.

#include "raster/Bitmap32.h"
#include "raster/Polygons.h"

#include <QtCore/QList>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <functional>

class QPainter;

// The colours of a fill, one run of a row at a time: Out[0 .. Count) gets the
// colours of the target pixels (X0 .. X0 + Count - 1, Y). Called from several
// threads at once for large fills, so it must only read shared state.
using TFillSource = std::function<void(int X0, int Y, int Count, TColor32* Out)>;

// Outline dash styles; the ordinals are the objects' PenStyle values.
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot };

namespace ka {

// The on/off lengths of a dash style in units of the pen width (dash 3 on
// 1 off, dot 1 on 1 off, ...); empty for solid and for unknown values.
QList<qreal> DashPattern(int PenStyle);

// The area a StrokePath stroke covers, as a path filled by the winding rule.
QPainterPath StrokeOutline(const QPainterPath& Path, qreal Width, int PenStyle);

} // namespace ka

class TKaPainter {
public:
    explicit TKaPainter(TBitmap32& Target);

    // Smoothing: anti-aliased edges when on; otherwise a pixel is painted
    // when its centre is inside (centres on left and top edges count).
    void SetAntialias(bool On) { FAntialias = On; }

    // Draws everything turned by Angle degrees, counter-clockwise on screen,
    // about Centre: the drawing is rotated by (360 - Angle) clockwise.
    void SetRotation(double Angle, QPointF Centre);
    // Target coordinates to drawing coordinates (both with pixel centres on
    // whole numbers): fill sources that follow the drawing's own geometry
    // map target pixels with it.
    QTransform ToDrawing() const { return FToTarget.inverted(); }

    // Fills Path by its own fill rule, inside the target's clip rectangle.
    void FillPath(const QPainterPath& Path, TColor32 Color);
    void FillPath(const QPainterPath& Path, const TFillSource& Source);

    // A stroke of Width pixels centred on Path, with flat ends and dash
    // ends, mitred corners (clipped beyond ten times the width) and the dash
    // style PenStyle. Widths below 1 draw one pixel wide. Overlapping parts
    // of the stroke are painted once.
    void StrokePath(const QPainterPath& Path, TColor32 Color, qreal Width, int PenStyle = 0);

    // Paints in Color whatever Draw paints in opaque black, by its
    // coverage: Draw gets a QPainter set to drawing coordinates (rotation
    // included) with anti-aliasing on, black pen and brush. This is how
    // text and other drawings that QPainter renders itself reach the
    // target. Bounds, in drawing coordinates, holds everything Draw paints;
    // only that part of the target inside the clip rectangle is touched.
    void FillDrawing(const QRectF& Bounds, TColor32 Color, const std::function<void(QPainter&)>& Draw);

private:
    // How much of each target pixel Path covers (0..255), over the part of
    // the target it touches; an empty Area when it touches nothing.
    ka::TCoverage Coverage(const QPainterPath& Path) const;
    // Lays Color over the target under the coverage, in straight alpha.
    void MergeCoverage(const ka::TCoverage& Coverage, TColor32 Color);

    TBitmap32& FTarget;
    bool FAntialias = true;
    QTransform FToTarget; // drawing coordinates to target coordinates
};
