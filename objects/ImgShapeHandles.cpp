// The nine box handles: where they are, their hit rectangles in the three
// layouts of the base, hit testing and painting on the view overlay.

#include "objects/ImgShape.h"

#include "objects/ShapeGeometry.h"

#include "common/KaMath.h"

#include <QtGui/QPainter>

#include <cstdlib>
#include <vector>

namespace {

// Pixels above the top side where the rotation handle sits.
constexpr int RotationHandleLift = 30;
// Objects narrower or lower than this on screen show no side handles in
// the square layout: they would cover the corners.
constexpr int MinSideHandleSpan = 20;

// The three ways the base lays out and paints its nine handles.
enum class THandleLayout { hlRound, hlSkew, hlSquare };

// Free shapes switch to the skew layout while ControlMode has the cmSkew bit. The box kinds listed
// below use the round layout, and every other kind uses the square one.
THandleLayout LayoutOf(TShapeType Type, int ControlMode)
{
    switch (Type) {
    case TShapeType::shFreeShape:
        return (ControlMode & ka::cmSkew) ? THandleLayout::hlSkew : THandleLayout::hlRound;
    case TShapeType::shRectangle:
    case TShapeType::shEllipse:
    case TShapeType::shSmall:
    case TShapeType::shText:
    case TShapeType::shCallout:
        return THandleLayout::hlRound;
    default:
        return THandleLayout::hlSquare;
    }
}

// Text and callouts also get the dotted frame and a line up to the rotation handle.
bool IsFramedText(TShapeType Type)
{
    return Type == TShapeType::shText || Type == TShapeType::shCallout;
}

// A Width x Height rectangle with its top-left corner at (X, Y).
TRect BoxAt(int X, int Y, int Width, int Height)
{
    return {X, Y, X + Width, Y + Height};
}

bool IsHandle(const TRect& R)
{
    // An all-zero rectangle means no handle sits at that index.
    return R != TRect{};
}

void DrawGlyph(QPainter& Overlay, const TRect& At, const TBitmap32& Glyph)
{
    // Glyphs are drawn at the rectangle's top-left corner, and only where a handle exists.
    if (IsHandle(At))
        Overlay.drawImage(QPoint(At.Left, At.Top), Glyph.ConstView());
}

} // namespace

void TImgShape::CalcControlPoints()
{
    // Unselected objects keep their old points. PtInControl and DrawControlPoint ignore them
    // because both check FSelected first.
    if (!FSelected)
        return;
    const TRect& R = FRect;
    // The half-sides are worked out in double and then rounded. For example, Left 10 and Right 20
    // give MidX 15.
    const int MidX = R.Left + ka::RoundToInt((double(R.Right) - R.Left) / 2);
    const int MidY = R.Top + ka::RoundToInt((double(R.Bottom) - R.Top) / 2);
    // Handle 0 is the rotation handle, 30 pixels above the top middle. Handles 1..4 are the
    // corners, clockwise from top-left; 5 and 6 are the top and bottom middles; 7 and 8 are the
    // left and right middles. For SRect (0,0,100,50), handle 0 lands at (50,-30).
    FPointsA = {TPoint(MidX, R.Top - RotationHandleLift), TPoint(R.Left, R.Top), TPoint(R.Right, R.Top),
                TPoint(R.Right, R.Bottom),  TPoint(R.Left, R.Bottom), TPoint(MidX, R.Top),
                TPoint(MidX, R.Bottom),     TPoint(R.Left, MidY),     TPoint(R.Right, MidY)};
    // The points turn about the centre of SRect, so the handles follow the rotated outline.
    if (FAngle != 0) {
        const TFloatPoint Centre = ka::RectCentre(R);
        for (TPoint& P : FPointsA)
            P = ka::RotateAbout(Centre, P, FAngle);
    }
    // Hit rectangles are built from these view points, not from the picture points.
    for (int i = 0; i < HandleCount; ++i)
        FCtrPoints[i] = ImageToView(FPointsA[i]);

    switch (LayoutOf(FShapeType, FControlMode)) {
    case THandleLayout::hlRound:
        CalcRoundHandleRects();
        break;
    case THandleLayout::hlSkew:
        CalcSkewHandleRects();
        break;
    case THandleLayout::hlSquare:
        CalcSquareHandleRects();
        break;
    }
}

// Each hit box is 6x6 and centred on its point; since right and bottom are exclusive, it covers
// x-3..x+2.
void TImgShape::CalcRoundHandleRects()
{
    for (int i = 0; i < HandleCount; ++i) {
        const TPoint& P = FCtrPoints[i];
        FCtrRect[i] = {P.x() - 3, P.y() - 3, P.x() + 3, P.y() + 3};
    }
    // Stickers are resized by their corners only.
    if (FShapeType == TShapeType::shSmall)
        for (int i = 5; i < HandleCount; ++i)
            FCtrRect[i] = {};
}

// Rectangles 0..4 are never written here. If no other layout has set them, they stay all-zero, and
// those handles do not exist.
void TImgShape::CalcSkewHandleRects()
{
    // The arrows sit outside the sides; handles 0..4 keep what they had.
    const TPoint& Top = FCtrPoints[5];
    const TPoint& Bottom = FCtrPoints[6];
    const TPoint& Left = FCtrPoints[7];
    const TPoint& Right = FCtrPoints[8];
    FCtrRect[5] = {Top.x() - 7, Top.y() - 13, Top.x() + 8, Top.y() - 6};
    FCtrRect[6] = {Bottom.x() - 7, Bottom.y() + 7, Bottom.x() + 8, Bottom.y() + 14};
    FCtrRect[7] = {Left.x() - 13, Left.y() - 7, Left.x() - 6, Left.y() + 8};
    FCtrRect[8] = {Right.x() + 7, Right.y() - 7, Right.x() + 14, Right.y() + 8};
}

// The square layout has no rotation handle. Corner boxes are 7x7 and sit outside their corner.
void TImgShape::CalcSquareHandleRects()
{
    const auto& P = FCtrPoints;
    FCtrRect[0] = {};
    FCtrRect[1] = BoxAt(P[1].x() - 7, P[1].y() - 7, 7, 7);
    FCtrRect[2] = BoxAt(P[2].x(), P[2].y() - 7, 7, 7);
    FCtrRect[3] = BoxAt(P[3].x(), P[3].y(), 7, 7);
    FCtrRect[4] = BoxAt(P[4].x() - 7, P[4].y(), 7, 7);
    // The spans are measured in view coordinates between the side midpoints. A rotated object can
    // bring them down to 20 or less. For example, 100 and 120 give exactly 20, which hides the
    // side handles.
    const bool Wide = P[8].x() - P[7].x() > MinSideHandleSpan;
    const bool Tall = P[6].y() - P[5].y() > MinSideHandleSpan;
    FCtrRect[5] = Wide ? BoxAt(P[5].x() - 3, P[5].y() - 7, 7, 7) : TRect{};
    FCtrRect[6] = Wide ? BoxAt(P[6].x() - 3, P[6].y(), 7, 7) : TRect{};
    FCtrRect[7] = Tall ? BoxAt(P[7].x() - 7, P[7].y() - 3, 7, 7) : TRect{};
    FCtrRect[8] = Tall ? BoxAt(P[8].x(), P[8].y() - 3, 7, 7) : TRect{};
}

bool TImgShape::PtInControl(int X, int Y)
{
    // The index is reset first, so a miss leaves -1. Boxes are tried in order 0..8, so where boxes
    // overlap the lower index wins.
    FCurrentCtrIndex = -1;
    if (!FSelected)
        return false;
    for (int i = 0; i < HandleCount; ++i) {
        const TRect& R = FCtrRect[i];
        if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) {
            FCurrentCtrIndex = i;
            // When HandleCursor gives no cursor, the previous cursor stays.
            if (const auto Cursor = ka::HandleCursor(i, FAngle, FControlMode))
                FCurrentCursor = *Cursor;
            return true;
        }
    }
    return false;
}

void TImgShape::DrawControlPoint(QPainter& Overlay)
{
    // A style preview has no host, so there are no glyph bitmaps to draw with.
    if (!FSelected || !FParent)
        return;
    switch (LayoutOf(FShapeType, FControlMode)) {
    case THandleLayout::hlRound:
        DrawRoundHandles(Overlay);
        break;
    case THandleLayout::hlSkew:
        DrawSkewHandles(Overlay);
        break;
    case THandleLayout::hlSquare:
        DrawSquareHandles(Overlay);
        break;
    }
}

void TImgShape::DrawRoundHandles(QPainter& Overlay) const
{
    if (IsFramedText(FShapeType)) {
        Overlay.save();
        Overlay.setRenderHint(QPainter::Antialiasing);
        Overlay.setPen(QPen(Qt::black, 1));
        // The black line runs from the rotation handle down to the top-middle point.
        Overlay.drawLine(FCtrPoints[0], FCtrPoints[5]);
        Overlay.restore();
        DrawHandleFrame(Overlay);
    }
    // Stickers have no rectangles at 5..8, so only their corners get the sticker glyph.
    const bool Sticker = FShapeType == TShapeType::shSmall;
    DrawGlyph(Overlay, FCtrRect[0], FParent->CtrBmpG2());
    for (int i = 1; i < HandleCount; ++i)
        DrawGlyph(Overlay, FCtrRect[i], Sticker ? FParent->CtrBmpY2() : FParent->CtrBmpW2());
}

void TImgShape::DrawSkewHandles(QPainter& Overlay) const
{
    DrawHandleFrame(Overlay);
    // The top and bottom arrows share one glyph, and the left and right arrows share another.
    DrawGlyph(Overlay, FCtrRect[5], FParent->CtrBmpAH());
    DrawGlyph(Overlay, FCtrRect[6], FParent->CtrBmpAH());
    DrawGlyph(Overlay, FCtrRect[7], FParent->CtrBmpAV());
    DrawGlyph(Overlay, FCtrRect[8], FParent->CtrBmpAV());
}

void TImgShape::DrawSquareHandles(QPainter& Overlay) const
{
    for (int i = 1; i < HandleCount; ++i)
        DrawGlyph(Overlay, FCtrRect[i], FParent->CtrBmpY());
}

void TImgShape::DrawHandleFrame(QPainter& Overlay) const
{
    // Three red pixels, three left out, the pattern running on round the corners.
    constexpr int PatternLength = 6;
    constexpr int DrawnLength = 3;
    std::vector<QPoint> Dots;
    int Step = 0;
    const int Corners[] = {1, 2, 3, 4, 1};
    // Step runs on across edges, so the dashes continue round the corners. For example, after an
    // edge of 10 pixels Step is 10, and 10 % 6 = 4 means the next edge starts on a gap.
    for (int c = 0; c + 1 < int(std::size(Corners)); ++c) {
        const TPoint From = FCtrPoints[Corners[c]];
        const TPoint To = FCtrPoints[Corners[c + 1]];
        const int DX = To.x() - From.x(), DY = To.y() - From.y();
        // The edge is sampled once per pixel along its longer axis. An edge of zero length adds no
        // dots and divides by nothing.
        const int Count = std::max(std::abs(DX), std::abs(DY));
        for (int i = 0; i < Count; ++i, ++Step)
            if (Step % PatternLength < DrawnLength)
                Dots.emplace_back(From.x() + ka::RoundToInt(double(DX) * i / Count),
                                  From.y() + ka::RoundToInt(double(DY) * i / Count));
    }
    Overlay.save();
    // Antialiasing is off so each dot stays a single sharp pixel.
    Overlay.setRenderHint(QPainter::Antialiasing, false);
    Overlay.setPen(QPen(QColor(255, 0, 0), 1));
    Overlay.drawPoints(Dots.data(), int(Dots.size()));
    Overlay.restore();
}
