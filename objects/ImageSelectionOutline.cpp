// The selection on the overlay: the preview while it is drawn out, the
// node handles, and the outline with its marching ants.

#include "objects/ImageSelection.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <climits>

namespace {

// The stretches of a band's bounding width that its runs leave open.
void BandGaps(std::span<const TPixelRun> Runs, int Left, int Right, std::vector<TPixelRun>& Gaps)
{
    // Walks the runs left to right with From as the end of the last run, so runs are expected
    // sorted and not overlapping. For example, bounds 0 to 10 with runs [2,4) and [6,8) give the
    // gaps [0,2), [4,6) and [8,10); a band with no runs gives the whole width as one gap.
    Gaps.clear();
    int From = Left;
    for (const TPixelRun& Run : Runs) {
        if (Run.Left > From)
            Gaps.push_back({From, Run.Left});
        From = Run.Right;
    }
    if (Right > From)
        Gaps.push_back({From, Right});
}

// Calls Fn(Left, Right) for every overlap of a run of A with one of B, both
// sorted; linear in both.
template <typename TFn>
void ForEachOverlap(std::span<const TPixelRun> A, std::span<const TPixelRun> B, TFn Fn)
{
    // First only ever moves forward, because the runs of A are sorted. The inner loop starts from
    // First without advancing it, so a run of B that spans two runs of A is reported for both. For
    // example, A [0,4),[6,9) and B [3,7) give [3,4) and [6,7).
    size_t First = 0;
    for (const TPixelRun& R : A) {
        while (First < B.size() && B[First].Right <= R.Left)
            ++First;
        for (size_t k = First; k < B.size() && B[k].Left < R.Right; ++k)
            Fn(std::max(R.Left, B[k].Left), std::min(R.Right, B[k].Right));
    }
}

// The 8 x 8 ant pattern, diagonal stripes four pixels wide.
QImage AntPattern()
{
    // Pixels whose x + y falls in the first half of each eight are black and the rest white, which
    // gives diagonal stripes.
    QImage Pattern(TImgSelection::AntPhaseCount, TImgSelection::AntPhaseCount, QImage::Format_ARGB32);
    for (int y = 0; y < Pattern.height(); ++y)
        for (int x = 0; x < Pattern.width(); ++x)
            Pattern.setPixel(x, y, (x + y) % 8 < 4 ? 0xFF000000 : 0xFFFFFFFF);
    return Pattern;
}

// The node squares reach three pixels each side of the node, so they are seven pixels across.
constexpr int NodeHalfSize = 3;

} // namespace

namespace ka {

// Segments hold inclusive pixel coordinates, so each line lies on the region's own edge pixels.
// Every run gives two sides; top and bottom pieces appear only where a band's edge is not covered
// by a touching band. When bands b and b+1 touch, band b skips its bottom pieces and band b+1
// draws them at Top - 1, because band b's Below and band b+1's Above test the same equality.
TRegionOutline OutlineSegments(const TPixelRegion& Region)
{
    TRegionOutline Out;
    const QRect Bounds = Region.Bounds();
    const int BLeft = Bounds.left(), BRight = Bounds.left() + Bounds.width();
    std::vector<TPixelRun> Gaps, GapsAbove;
    // Two sides per run, and about as many top and bottom pieces.
    Out.Vert.reserve(2 * size_t(Region.RunCount()));
    Out.Horz.reserve(2 * size_t(Region.RunCount()));
    // Turns a half-open run [Left, Right) into an inclusive segment ending at Right - 1.
    const auto Horz = [&Out](int Left, int Right, int Y) { Out.Horz.push_back({{Left, Y}, {Right - 1, Y}}); };
    for (int b = 0; b < Region.BandCount(); ++b) {
        const int Top = Region.BandTop(b), Bottom = Region.BandBottom(b);
        const std::span<const TPixelRun> Runs = Region.BandRuns(b);
        const bool Above = b > 0 && Region.BandBottom(b - 1) == Top;
        const bool Below = b + 1 < Region.BandCount() && Region.BandTop(b + 1) == Bottom;
        // GapsAbove now holds the gaps of the previous band. It is only read when that band
        // touches this one; for the first band it is empty.
        std::swap(Gaps, GapsAbove);
        BandGaps(Runs, BLeft, BRight, Gaps);
        for (const TPixelRun& R : Runs) {
            Out.Vert.push_back({{R.Left, Top}, {R.Left, Bottom - 1}});
            Out.Vert.push_back({{R.Right - 1, Top}, {R.Right - 1, Bottom - 1}});
            if (!Above)
                Horz(R.Left, R.Right, Top);
            if (!Below)
                Horz(R.Left, R.Right, Bottom - 1);
        }
        if (!Above)
            continue;
        // Where this band reaches beyond the one above, and where the one
        // above reaches beyond this one.
        ForEachOverlap(Runs, GapsAbove, [&](int L, int R) { Horz(L, R, Top); });
        // For example, a run [0,10) above and a run [2,6) here, with bounds 0 to 10: this band's
        // gaps [0,2) and [6,10) overlap the run above, so those pieces go on the last row of the
        // band above. The band above has no gaps, so nothing is drawn at Top.
        ForEachOverlap(Gaps, Region.BandRuns(b - 1), [&](int L, int R) { Horz(L, R, Top - 1); });
    }
    return Out;
}

} // namespace ka

// The outline is built in scaled pixels and kept with the scale it was built for; at scale 1 the
// region is used as it is, without a scaled copy.
void TImgSelection::CalcRegionRects(float Scale)
{
    FOutlineScale = Scale;
    FOutline = Scale == 1 ? ka::OutlineSegments(FRegion) : ka::OutlineSegments(FRegion.Scaled(Scale));
}

// Start is the lesser corner and End the greater in every segment built by OutlineSegments, so the
// minimum of the starts and the maximum of the ends bound them all.
QRect TImgSelection::OutlineViewRect() const
{
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
    for (const auto* Segments : {&FOutline.Horz, &FOutline.Vert})
        for (const TOutlineSegment& S : *Segments) {
            Left = std::min(Left, S.Start.x());
            Top = std::min(Top, S.Start.y());
            Right = std::max(Right, S.End.x());
            Bottom = std::max(Bottom, S.End.y());
        }
    // No segments leave Left at INT_MAX, above Right, and the result is an empty rectangle.
    if (Left > Right)
        return {};
    const QPoint Offset = Parent() ? Parent()->ViewPoint(0, 0) : QPoint();
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom)).translated(Offset);
}

// The phase cycles from 0 to AntPhaseCount - 1. The returned rectangle is the area the caller must
// repaint for the ants to move.
QRect TImgSelection::AntTick()
{
    FAntPhase = (FAntPhase + 1) % AntPhaseCount;
    return OutlineViewRect();
}

void TImgSelection::DrawControlPoint(QPainter& Overlay)
{
    // While the selection is being drawn out only the preview shows, with no ants or nodes.
    if (Creating()) {
        DrawPreview(Overlay);
        return;
    }
    // Node handles show only for the node lasso and only while no floating bitmap exists.
    if (StyleId() == ka::skNodeLasso && !FSelBitmap)
        DrawNodes(Overlay);
    DrawAnts(Overlay);
    FAntsRunning = true;
}

void TImgSelection::DrawAnts(QPainter& Overlay) const
{
    // Built once, on the first call, and shared by every selection.
    static const QImage Pattern = AntPattern();
    const QPoint Offset = Parent() ? Parent()->ViewPoint(0, 0) : QPoint();
    Overlay.save();
    Overlay.setRenderHint(QPainter::Antialiasing, false);
    // Source mode writes the pattern's pixels in place of the overlay's, so the ants stay black
    // and white over any content.
    Overlay.setCompositionMode(QPainter::CompositionMode_Source);
    // The pattern moves down one row per phase.
    Overlay.setBrushOrigin(0, FAntPhase);
    const QBrush Ants(Pattern);
    for (const TOutlineSegment& S : FOutline.Horz)
        Overlay.fillRect(QRect(S.Start + Offset, S.End + Offset), Ants);
    for (const TOutlineSegment& S : FOutline.Vert)
        Overlay.fillRect(QRect(S.Start + Offset, S.End + Offset), Ants);
    Overlay.restore();
}

void TImgSelection::DrawNodes(QPainter& Overlay)
{
    // Sized to the node count so that each hit rectangle has the same index as its node.
    FCtrRects.resize(FNodePoints.size());
    Overlay.save();
    Overlay.setRenderHint(QPainter::Antialiasing, false);
    Overlay.setCompositionMode(QPainter::CompositionMode_Difference);
    Overlay.setPen(Qt::white);
    Overlay.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < FNodePoints.size(); ++i) {
        const QPoint C = ImageToView(FNodePoints[i]);
        const QRect Square(C - QPoint(NodeHalfSize, NodeHalfSize), C + QPoint(NodeHalfSize, NodeHalfSize));
        Overlay.drawRect(Square);
        // The same corners as the drawn square, kept for hit testing of the handles.
        FCtrRects[i] = {Square.left(), Square.top(), C.x() + NodeHalfSize, C.y() + NodeHalfSize};
    }
    Overlay.restore();
}

void TImgSelection::DrawPreview(QPainter& Overlay) const
{
    const int Kind = StyleId();
    const QPoint TopLeft = ImageToView({FRect.Left, FRect.Top});
    const QPoint BottomRight = ImageToView({FRect.Right, FRect.Bottom});
    // The corners are one past the last pixel, so one is taken off to make the inclusive QRect
    // cover only the selected pixels.
    const QRect Box(TopLeft, BottomRight - QPoint(1, 1));
    const bool Lasso = Kind == ka::skPolygonLasso || Kind == ka::skNodeLasso;
    // Nothing is drawn for a flat rectangle, an ellipse under three pixels either way, a freehand
    // lasso with fewer than three points, the magic wand, or a polygon or node lasso before the
    // mouse has moved.
    if ((Kind == ka::skRectangle && (Width() == 0 || Height() == 0)) ||
        (Kind == ka::skEllipse && (Width() < 3 || Height() < 3)) || (Kind == ka::skLasso && FPoints.size() < 3) ||
        Kind == ka::skMagicWand || (Lasso && FPointMoved.x() == NoAnchor))
        return;
    Overlay.save();
    Overlay.setRenderHint(QPainter::Antialiasing, false);
    if (Kind == ka::skRectangle || Kind == ka::skEllipse) {
        QFont Font = Overlay.font();
        Font.setPointSize(9);
        Overlay.setFont(Font);
        const QString Label = QStringLiteral("%1 \u00D7 %2").arg(Width()).arg(Height());
        // The size label sits 17 pixels above the box, unless the box starts within 20 pixels of
        // the top, in which case it goes 4 pixels inside the box.
        const int LabelTop = TopLeft.y() <= 20 ? TopLeft.y() + 4 : TopLeft.y() - 17;
        const int TextWidth = QFontMetrics(Font).horizontalAdvance(Label);
        Overlay.fillRect(QRect(TopLeft.x() + 5, LabelTop, TextWidth + 5, 14), Qt::white);
        Overlay.setPen(Qt::black);
        Overlay.drawText(QRect(TopLeft.x() + 8, LabelTop, TextWidth + 2, 14), Qt::AlignLeft | Qt::AlignVCenter, Label);
    }
    // White in difference mode inverts what lies under the line.
    Overlay.setCompositionMode(QPainter::CompositionMode_Difference);
    Overlay.setPen(Qt::white);
    Overlay.setBrush(Qt::NoBrush);
    QPolygon Path;
    for (const TPoint& P : FPoints)
        Path << ImageToView(P);
    const QRect Image = ImageRect();
    switch (Kind) {
    case ka::skRectangle:
        Overlay.drawRect(Box);
        break;
    case ka::skEllipse:
        Overlay.drawEllipse(Box);
        break;
    case ka::skPolygonLasso:
    case ka::skNodeLasso:
        // The last edge follows the mouse, as a rubber band from the last fixed point.
        Path << ImageToView(FPointMoved);
        Overlay.drawPolyline(Path);
        break;
    case ka::skLasso:
        Overlay.drawPolyline(Path);
        break;
    case ka::skSingleRow:
        // Image.right() is the last pixel, so +1 carries the line to the image's right edge; the
        // column case does the same at the bottom.
        Overlay.drawLine(ImageToView({Image.left(), FPointMoved.y()}), ImageToView({Image.right() + 1, FPointMoved.y()}));
        break;
    case ka::skSingleColumn:
        Overlay.drawLine(ImageToView({FPointMoved.x(), Image.top()}), ImageToView({FPointMoved.x(), Image.bottom() + 1}));
        break;
    default:
        break;
    }
    Overlay.restore();
}
