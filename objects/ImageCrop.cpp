/*
 * Implements the crop frame: its handle layout, its size label, the darkened picture, and its
 * painting on the overlay or as a style preview. HandleRects is the single source of the handle
 * layout. CalcControlPoints uses it for hit testing and DrawDo uses it for painting, so the two
 * always agree. FreeRatio reads the parent's fixed crop rate to decide whether the middle handles
 * exist. DrawControlPoint first paints the label above or inside the frame, then the frame itself
 * in view coordinates.
 */
#include "objects/ImageCrop.h"

#include "objects/CropRatio.h"
#include "objects/ShapeGeometry.h"

#include "common/Color32.h"
#include "storage/KaDataTable.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr int HandleSize = 6;
// A side this long or shorter in the view gets no middle handles.
constexpr int MinMiddleHandleSpan = 20;
// Half brightness: round(-50 x 255 / 100).
constexpr int DarkenAmount = -128;
// The label sits inside the frame when the frame's top is this near the
// view's top.
constexpr int LabelInsideBelow = 20;

TRect Square(int X, int Y)
{
    // A HandleSize square whose top-left corner is at (X, Y).
    return {X, Y, X + HandleSize, Y + HandleSize};
}

// Three black pixels, three white, along the outline from the top-left
// corner clockwise.
void PaintDottedOutline(QPainter& Painter, const TRect& R)
{
    // Right and Bottom are treated as one past the frame, so the corners sit on its last column
    // and row.
    const QPoint Corners[] = {{R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left, R.Bottom - 1}};
    // Step carries over from side to side, so the three-and-three pattern runs on around the
    // corners instead of restarting.
    int Step = 0;
    for (int Side = 0; Side < 4; ++Side) {
        QPoint P = Corners[Side];
        const QPoint End = Corners[(Side + 1) % 4];
        // The unit step towards the next corner: -1, 0 or 1 on each axis.
        const QPoint Dir((End.x() > P.x()) - (End.x() < P.x()), (End.y() > P.y()) - (End.y() < P.y()));
        // Each side paints from its corner up to, but not including, the next corner, which starts
        // the next side. When a frame is one pixel wide, Dir is zero: the corner is painted once
        // and the Dir test stops the loop.
        do {
            Painter.fillRect(QRect(P, QSize(1, 1)), (Step / 3) % 2 == 0 ? Qt::black : Qt::white);
            ++Step;
            P += Dir;
        } while (P != End && Dir != QPoint());
    }
}

} // namespace

TImgCrop::TImgCrop(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap) : TImgShape(AOwner, ShapeId, ABitmap)
{
    SetShapeType(TShapeType::shCrop);
    SetControlMode(ka::cmBoxHandles | ka::cmPointEditing);
}

TBitmap32 TImgCrop::Darkened(const TBitmap32& Picture)
{
    TBitmap32 Result = Picture;
    // The multiplication is done in qsizetype, so a large picture does not overflow int.
    const qsizetype Count = qsizetype(Result.Width()) * Result.Height();
    TColor32* P = Result.Bits();
    // c + (b c) / 255 with C++'s division, which truncates towards zero.
    const auto Darken = [](int c) { return std::uint8_t(c + DarkenAmount * c / 255); };
    // Example: c = 200 gives 200 + (-25600 / 255) = 200 - 100 = 100. Fully transparent pixels are
    // left untouched.
    for (qsizetype i = 0; i < Count; ++i)
        if (const TColor32 C = P[i]; ka::AlphaOf(C) != 0)
            P[i] = ka::Color32(Darken(ka::RedOf(C)), Darken(ka::GreenOf(C)), Darken(ka::BlueOf(C)), ka::AlphaOf(C));
    return Result;
}

std::array<TRect, TImgShape::HandleCount> TImgCrop::HandleRects(const TRect& V, bool FreeRatio)
{
    std::array<TRect, HandleCount> R{};
    // The corners sit just outside the frame: 1 top-left, 2 top-right, 3 bottom-right, 4
    // bottom-left. Handles that are not placed stay TRect{}, which DrawDo skips.
    R[1] = Square(V.Left - HandleSize, V.Top - HandleSize);
    R[2] = Square(V.Right, V.Top - HandleSize);
    R[3] = Square(V.Right, V.Bottom);
    R[4] = Square(V.Left - HandleSize, V.Bottom);
    if (FreeRatio && V.Right - V.Left > MinMiddleHandleSpan) {
        // Example: a view 100 wide from Left 10 gives X = 10 + (100 - 6) / 2 = 57, which centres
        // the 6-pixel square.
        const int X = V.Left + (V.Right - V.Left - HandleSize) / 2;
        R[5] = Square(X, V.Top - HandleSize);
        R[6] = Square(X, V.Bottom);
    }
    if (FreeRatio && V.Bottom - V.Top > MinMiddleHandleSpan) {
        const int Y = V.Top + (V.Bottom - V.Top - HandleSize) / 2;
        R[7] = Square(V.Left - HandleSize, Y);
        R[8] = Square(V.Right, Y);
    }
    return R;
}

QString TImgCrop::SizeLabel(int Width, int Height, int RatioIndex)
{
    // Example: 640 x 480 with index 7 gives "640 × 480   4:3".
    QString Label = QString::number(Width) + u" × "_s + QString::number(Height);
    if (const QString Ratio = ka::CropRatioLabel(RatioIndex); !Ratio.isEmpty())
        Label += u"   "_s + Ratio;
    return Label;
}

bool TImgCrop::FreeRatio() const
{
    // With no parent, or with a rate that is not positive (free is -1), the ratio counts as free.
    return !Parent() || !(Parent()->CropFixedRate() > 0);
}

void TImgCrop::CalcControlPoints()
{
    // The base keeps the handles' picture points, where their drags start.
    TImgShape::CalcControlPoints();
    FCtrRect = HandleRects(GetViewRect(false), FreeRatio());
}

void TImgCrop::DrawDo(QPainter& Painter, const TRect& ARect, bool IsDrawStyle) const
{
    // Style 1 gets no preview fill: only the dotted outline and solid black handles.
    const bool Dotted = StyleId() == 1;
    if (Dotted)
        PaintDottedOutline(Painter, ARect);
    if (IsDrawStyle && !Dotted)
        Painter.fillRect(ka::ToQRect(ARect), QColor(255, 255, 180));
    // A style preview always gets only the corner handles.
    const std::array<TRect, HandleCount> Handles = HandleRects(ARect, FreeRatio() && !IsDrawStyle);
    for (int i = 1; i < HandleCount; ++i) {
        const TRect& H = Handles[i];
        if (H == TRect{})
            continue;
        if (Dotted) {
            Painter.fillRect(ka::ToQRect(H), Qt::black);
        } else {
            // Style 0 handles: a one-pixel black border around a white inside.
            Painter.fillRect(ka::ToQRect(H), Qt::black);
            Painter.fillRect(ka::ToQRect(H).adjusted(1, 1, -1, -1), Qt::white);
        }
    }
}

void TImgCrop::Draw(TBitmap32* ToBitmap)
{
    QImage View = TargetOf(ToBitmap).View();
    QPainter Painter(&View);
    // The preview paints over FRect through a QImage view of the target bitmap.
    DrawDo(Painter, FRect, true);
}

void TImgCrop::DrawControlPoint(QPainter& Overlay)
{
    if (Width() == 0 || Height() == 0)
        return;
    const TRect V = GetViewRect(false);
    // -2 lies outside the ratio table, so without a parent the label shows no ratio.
    const QString Text = SizeLabel(Width(), Height(), Parent() ? Parent()->CropRateIndex() : -2);
    // Saved and restored so that the font and pen changes do not carry into later overlay
    // painting.
    Overlay.save();
    QFont Font = Overlay.font();
    Font.setPointSize(9);
    Overlay.setFont(Font);
    // Near the view's top the label moves 4 pixels inside the frame; elsewhere it sits 17 pixels
    // above the frame, on a white box 14 pixels high.
    const int Y = V.Top <= LabelInsideBelow ? V.Top + 4 : V.Top - 17;
    const int TextWidth = QFontMetrics(Font).horizontalAdvance(Text);
    // The white box starts 3 pixels left of the text and ends where the text rectangle ends.
    Overlay.fillRect(QRect(V.Left + 5, Y, TextWidth + 5, 14), Qt::white);
    Overlay.setPen(Qt::black);
    Overlay.drawText(QRect(V.Left + 8, Y, TextWidth + 2, 14), Qt::AlignLeft | Qt::AlignVCenter, Text);
    DrawDo(Overlay, V, false);
    Overlay.restore();
}

void TImgCrop::ReadKindColumns(const TRow& /*Row*/)
{
    // The row is ignored and the angle is always reset to 0.
    SetAngle(0);
}
