// Painting a text or callout: the frame with the standard paint of closed
// outlines, then the letters, plainly or as glyph outlines.

#include "objects/ImageText.h"

#include "objects/CalloutShapes.h"
#include "objects/ShapeGeometry.h"

#include "raster/KaPainter.h"
#include "raster/KaPainterGradients.h"
#include "raster/KaTexture.h"

#include <algorithm>

namespace {

// Letters of at least this size are hinted, except in Chinese documents.
constexpr int SmallestHintedSize = 18;

// Converts the table colour and keeps only its colour bits, then puts Alpha in the top byte,
// clamped to 0..255 (300 gives 255, -5 gives 0).
TColor32 WithAlpha(int TableColor, int Alpha)
{
    return (ka::TableColorToColor32(TableColor) & 0x00FFFFFFu) | (TColor32(std::clamp(Alpha, 0, 255)) << 24);
}

// R with each side moved out to P where P lies beyond it.
QRectF ReachingTo(QRectF R, QPointF P)
{
    // For example, R from (0,0) to (100,50) with P at (130,-20) becomes (0,-20) to (130,50); a P
    // inside R leaves it unchanged.
    R.setLeft(std::min(R.left(), P.x()));
    R.setTop(std::min(R.top(), P.y()));
    R.setRight(std::max(R.right(), P.x()));
    R.setBottom(std::max(R.bottom(), P.y()));
    return R;
}

// Letters beyond the layout rectangle (a box made smaller than its text)
// are cut off at the edges of its pixels (centres on whole coordinates).
QPainterPath ClippedTo(const QPainterPath& Path, const QRectF& Box)
{
    // The half-pixel shift moves the clip from pixel centres to pixel edges, so a whole border
    // pixel is kept or cut.
    const QRectF Pixels = Box.translated(-0.5, -0.5);
    // Glyphs already inside skip the path intersection and come back unchanged.
    if (Pixels.contains(Path.boundingRect()))
        return Path;
    QPainterPath Clip;
    Clip.addRect(Pixels);
    return Path.intersected(Clip);
}

} // namespace

bool TImgText::ReachesOut() const
{
    // Requiring the style's full point count keeps the Points() index read by OuterTip inside the
    // list; here it is reached only when this holds.
    return IsCallout() && PointsCount() >= StylePointCount(StyleId()) &&
           (HasTail() || StyleId() == csThought);
}

QPointF TImgText::OuterTip() const
{
    return QPointF(StyleId() == csThought ? Points()[0] : Points()[1]);
}

QRectF TImgText::LinearGradientBox() const
{
    // The box runs from SRect out to the tip: SRect x 100..200 with the tip at x 250 gives
    // 100..250. A thought bubble's box then grows by a sixth of the width and height on each side,
    // in integer division (width 100 adds 16).
    QRectF R = ReachingTo(QRectF(FRect.Left, FRect.Top, Width(), Height()), OuterTip());
    if (StyleId() == csThought)
        R.adjust(-(Width() / 6), -(Height() / 6), Width() / 6, Height() / 6);
    return R;
}

QRectF TImgText::EllipticGradientBox() const
{
    const QRectF Box(FRect.Left, FRect.Top, Width(), Height());
    const QPointF t = OuterTip();
    QRectF Start = Box;
    std::vector<QPointF> Inside{Box.topLeft()};
    // Both opposite sides move by the same amount, so Start keeps SRect's centre. Box
    // (100,100)-(200,160) with the tip at (230,130) gives dx 30, dy 0 and Start
    // (70,100)-(230,160). The tip is then listed in Inside with the box's top-left corner.
    if (!Box.contains(t)) {
        // The side beyond the tip moves to it, the opposite side as far out.
        const double Left = std::max(0.0, Box.left() - t.x()), Right = std::max(0.0, t.x() - Box.right());
        const double Up = std::max(0.0, Box.top() - t.y()), Down = std::max(0.0, t.y() - Box.bottom());
        const double dx = std::max(Left, Right), dy = std::max(Up, Down);
        Start.adjust(-dx, -dy, dx, dy);
        Inside.push_back(t);
    }
    QRectF R = ka::EllipticGradientRect(Start, QPointF(FCenterPoint.X, FCenterPoint.Y), Inside);
    if (StyleId() == csThought)
        R.adjust(-(Width() / 6), -(Height() / 6), Width() / 6, Height() / 6);
    return R;
}

void TImgText::PaintFrame(TBitmap32& Target)
{
    TClosedOutline O;
    O.Path = FramePath();
    O.Bounds = QRectF(FRect.Left, FRect.Top, Width(), Height());
    // A plain upright box keeps its edges on whole pixels.
    O.Antialias = Antialias() && (IsCallout() || StyleId() != 0 || FAngle != 0);
    // Only shapes that reach past SRect set these gradient bounds; every other frame leaves
    // TClosedOutline's own.
    if (ReachesOut()) {
        O.LinearGradientBounds = LinearGradientBox();
        O.EllipticGradientBox = EllipticGradientBox();
    }
    O.RadialPerFigure = IsCallout() && StyleId() == csThought;
    // A note with exactly one point, the fold, also gets the fold's outline from SRect and that
    // point.
    if (IsCallout() && StyleId() == csNote && PointsCount() == 1)
        O.OutlineOnly = ka::NoteFoldPath(FRect, Points()[0]);
    ka::PaintClosedOutline(Target, O, PaintStyle(), EffectCache(), RotateRect());
}

TTextFormat TImgText::Format() const
{
    const TTextAttributes& A = FAttributes;
    TTextFormat F;
    F.FontName = A.FontName;
    F.FontSize = A.FontSize;
    F.Style = (A.FontBold ? fsBold : 0) | (A.FontItalic ? fsItalic : 0) | (A.FontUnderline ? fsUnderline : 0);
    F.Alignment = A.Alignment;
    F.Layout = A.Layout;
    F.Vertical = A.DirectionVertical;
    // Hinting needs both the size and a parent: size 17 is never hinted, and without a parent no
    // size is.
    const bool Hinted = A.FontSize >= SmallestHintedSize && Parent() && Parent()->LanguageIndex() != 0;
    F.Hinting = Hinted ? TGlyphHinting::ghFull : TGlyphHinting::ghNone;
    return F;
}

const TTextBlock& TImgText::Block() const
{
    // The block is rebuilt only when text, format or layout size differ. A rebuild replaces the
    // object, so a reference from an earlier call must not be kept across changes to SRect or the
    // attributes.
    const QSizeF Size = TextRect().size();
    const TTextFormat F = Format();
    if (!FBlock || !FBlock->IsFor(FAttributes.Text, F, Size))
        FBlock = std::make_unique<TTextBlock>(FAttributes.Text, F, Size);
    return *FBlock;
}

void TImgText::FillGradientLetters(TKaPainter& Painter, const QPainterPath& Glyphs)
{
    const TTextAttributes& A = FAttributes;
    // The glyph bounds rounded outward to whole pixels are the frame the gradient or texture is
    // placed in.
    const QRectF b = Glyphs.boundingRect().toAlignedRect();
    switch (TGradientFillMode(A.TextGradientFillMode)) {
    case TGradientFillMode::gfLinear:
    case TGradientFillMode::gfElliptic: {
        // The stops are rebuilt only when one of the three strings or the object's opacity changed
        // since the last fill.
        auto Source = std::tuple(A.TextGradientPosition, A.TextGradientOpacity, A.TextGradientColor, Opacity());
        if (Source != FTextStopsSource) {
            FTextStops = ObjectGradientStops(A.TextGradientPosition, A.TextGradientOpacity, A.TextGradientColor,
                                             Opacity());
            FTextStopsSource = std::move(Source);
        }
        const TGradientTable Table(FTextStops, A.TextGradientGammaCorrected);
        if (TGradientFillMode(A.TextGradientFillMode) == TGradientFillMode::gfLinear)
            Painter.FillPath(Glyphs, ka::LinearGradientSource(Table, b, A.TextGradientLinearAngle, Painter.ToDrawing()));
        else
            Painter.FillPath(Glyphs, ka::EllipseGradientSource(Table, ka::EllipticGradientRect(b, b.center()),
                                                               Painter.ToDrawing()));
        break;
    }
    case TGradientFillMode::gfTexture:
        // A texture that cannot be read leaves the letters unfilled.
        if (!A.TextGradientTextureFileName.isEmpty())
            if (auto Texture = ka::FindTexture(A.TextGradientTextureFileName))
                Painter.FillPath(Glyphs, ka::TextureSource(std::move(Texture), b.topLeft(), Painter.ToDrawing()));
        break;
    default:
        break; // the other modes leave the letters unfilled
    }
}

void TImgText::PaintLetters(TBitmap32& Target)
{
    TTextAttributes& A = FAttributes;
    if (A.Text.isEmpty())
        return;
    // Letters inside a frame stay opaque; free letters fade with the object.
    const int Alpha = FramePainted() ? 255 : Opacity();
    TKaPainter Painter(Target);
    if (FAngle != 0)
        Painter.SetRotation(FAngle, QPointF(FCenterPoint.X, FCenterPoint.Y));
    const TTextBlock& B = Block();
    const QRectF Box = TextRect();
    const bool Outlined = A.FontStroke || A.FontStrokeEmpty;
    // Plain letters with neither an outline nor a gradient are painted by the block directly,
    // without building glyph paths.
    if (!Outlined && A.TextGradientMode < 0) {
        B.Paint(Painter, Box.topLeft(), WithAlpha(A.FontColor, Alpha));
        return;
    }
    Painter.SetAntialias(true);
    const QPainterPath Glyphs = B.GlyphPath(Box.topLeft());
    const QPainterPath Inside = ClippedTo(Glyphs, Box);
    // Hollow letters get no fill, even with a gradient set. Filled-and-outlined letters without a
    // gradient take FontColor. Any gradient mode of 0 or more fills the letters through
    // FillGradientLetters.
    if (A.TextGradientMode < 0 || A.FontStrokeEmpty) {
        if (A.FontStroke)
            Painter.FillPath(Inside, WithAlpha(A.FontColor, Alpha));
    } else {
        FillGradientLetters(Painter, Inside);
    }
    if (!Outlined)
        return;
    // The zero is written back into the attributes, so the next row written stores 1.
    if (A.FontStrokeWidth == 0)
        A.FontStrokeWidth = 1;
    // The unclipped glyphs are stroked and only then clipped, so the cut made by the clip gets no
    // outline of its own.
    Painter.FillPath(ClippedTo(ka::StrokeOutline(Glyphs, A.FontStrokeWidth, 0), Box),
                     WithAlpha(A.FontStrokeColor, Alpha));
}

void TImgText::Draw(TBitmap32* ToBitmap)
{
    TBitmap32& Target = TargetOf(ToBitmap);
    // Whatever the kind, only the frame is painted in this mode, even for a text box with no
    // outline or fill.
    if (DrawMode2() != 0) {
        // The masks of the edge glow: the frame only.
        PaintFrame(Target);
        return;
    }
    // A callout always paints its balloon; a text box paints its frame only when outlined or
    // filled. The letters come last, on top.
    if (IsCallout() || FramePainted())
        PaintFrame(Target);
    PaintLetters(Target);
}

QRect TImgText::PaintedRect() const
{
    // Letters count only inside their layout rectangle, as they are clipped there. The margin is
    // ten times the wider of the frame and letter outlines, plus 2: widths 3 and 1 give 32 pixels.
    // The grown box is then rotated and joined with the base rectangle.
    QRectF Reach = FramePath().boundingRect();
    if (!FAttributes.Text.isEmpty())
        Reach |= Block().PaintedBounds(TextRect().topLeft()) & TextRect();
    const int Stroke = std::max(OutWidth(), FAttributes.FontStrokeWidth) * 10 + 2;
    const QRectF Grown = Reach.adjusted(-Stroke, -Stroke, Stroke, Stroke);
    const TRect Turned = ka::RotatedBounds({int(std::floor(Grown.left())), int(std::floor(Grown.top())),
                                            int(std::ceil(Grown.right())), int(std::ceil(Grown.bottom()))},
                                           FCenterPoint, FAngle);
    return TImgStyledBox::PaintedRect() | QRect(QPoint(Turned.Left, Turned.Top), QPoint(Turned.Right, Turned.Bottom));
}
