/*
 * Computes the rectangles of a capture: what a drag covers, which grip a press takes and how
 * dragging it reshapes the rectangle, rectangles from outside numbers, and a window with the
 * desktop's panels cut away. DragGrip reuses DragRect so crossed edges swap back into order, and
 * CutDocks applies CutDock once per dock.
 */
#include "capture/CaptureGeometry.h"

#include <algorithm>
#include <cstdlib>

QRect DragRect(QPoint Start, QPoint End)
{
    // QRect built from two points is inclusive, so Start (5,5) and End (2,8) give left 2, top 5,
    // right 5, bottom 8: 4 x 4 pixels.
    return QRect(QPoint(std::min(Start.x(), End.x()), std::min(Start.y(), End.y())),
                 QPoint(std::max(Start.x(), End.x()), std::max(Start.y(), End.y())));
}

TRectGrip GripAt(const QRect& Rect, QPoint Point, int Reach)
{
    const auto Near = [Reach](int A, int B) { return std::abs(A - B) <= Reach; };
    const bool InX = Point.x() >= Rect.left() - Reach && Point.x() <= Rect.right() + Reach;
    const bool InY = Point.y() >= Rect.top() - Reach && Point.y() <= Rect.bottom() + Reach;
    if (!InX || !InY)
        return TRectGrip::rgNone;
    // Left is tested before right and top before bottom, so in a rectangle narrower than twice
    // Reach a press near both sides takes the left or top one.
    const bool L = Near(Point.x(), Rect.left()), R = !L && Near(Point.x(), Rect.right());
    const bool T = Near(Point.y(), Rect.top()), B = !T && Near(Point.y(), Rect.bottom());
    if (T)
        return L ? TRectGrip::rgTopLeft : R ? TRectGrip::rgTopRight : TRectGrip::rgTop;
    if (B)
        return L ? TRectGrip::rgBottomLeft : R ? TRectGrip::rgBottomRight : TRectGrip::rgBottom;
    if (L)
        return TRectGrip::rgLeft;
    if (R)
        return TRectGrip::rgRight;
    return Rect.contains(Point) ? TRectGrip::rgMove : TRectGrip::rgNone;
}

QRect DragGrip(const QRect& Rect, TRectGrip Grip, QPoint Delta, const QRect& Bounds)
{
    if (Grip == TRectGrip::rgMove) {
        // Moving clamps the shift so the whole rectangle stays inside Bounds: with Rect's left at
        // 10, Bounds' left at 0 and Delta.x at -30, Dx becomes -10.
        const int Dx = std::clamp(Delta.x(), Bounds.left() - Rect.left(), Bounds.right() - Rect.right());
        const int Dy = std::clamp(Delta.y(), Bounds.top() - Rect.top(), Bounds.bottom() - Rect.bottom());
        return Rect.translated(Dx, Dy);
    }
    // Inclusive edges: a dragged edge may pass the other one.
    int Left = Rect.left(), Top = Rect.top(), Right = Rect.right(), Bottom = Rect.bottom();
    switch (Grip) {
    case TRectGrip::rgLeft: Left += Delta.x(); break;
    case TRectGrip::rgRight: Right += Delta.x(); break;
    case TRectGrip::rgTop: Top += Delta.y(); break;
    case TRectGrip::rgBottom: Bottom += Delta.y(); break;
    case TRectGrip::rgTopLeft: Left += Delta.x(), Top += Delta.y(); break;
    case TRectGrip::rgTopRight: Right += Delta.x(), Top += Delta.y(); break;
    case TRectGrip::rgBottomLeft: Left += Delta.x(), Bottom += Delta.y(); break;
    case TRectGrip::rgBottomRight: Right += Delta.x(), Bottom += Delta.y(); break;
    default: return Rect;
    }
    // DragRect puts crossed edges back in order: Left 50 dragged by +80 past Right 100 gives left
    // 100, right 130. A result wholly outside Bounds leaves Rect unchanged.
    const QRect Turned = DragRect(QPoint(Left, Top), QPoint(Right, Bottom)).intersected(Bounds);
    return Turned.isEmpty() ? Rect : Turned;
}

std::optional<QRect> RectOfNumbers(qint64 X, qint64 Y, qint64 Width, qint64 Height)
{
    // Checking the range before the int casts keeps X plus Width far inside int.
    const auto within = [](qint64 V) { return V >= -MaxCaptureCoordinate && V <= MaxCaptureCoordinate; };
    if (!within(X) || !within(Y) || Width < 1 || Height < 1 || Width > MaxCaptureCoordinate ||
        Height > MaxCaptureCoordinate)
        return std::nullopt;
    return QRect(int(X), int(Y), int(Width), int(Height));
}

QRect CutDock(const QRect& Window, const ka::TDock& Dock)
{
    if (!Window.intersects(Dock.Area))
        return Window;
    // Half-open edges: right and bottom lie just outside.
    int Left = Window.left(), Top = Window.top();
    // One-past-the-end edges compare directly with a dock's near side: a top dock at y 0 that is
    // 30 high moves Top to 30.
    int Right = Left + Window.width(), Bottom = Top + Window.height();
    const QRect& A = Dock.Area;
    switch (Dock.Edge) {
    case ka::TScreenEdge::seTop:
        Top = std::max(Top, A.top() + A.height());
        break;
    case ka::TScreenEdge::seLeft:
        Left = std::max(Left, A.left() + A.width());
        break;
    case ka::TScreenEdge::seBottom:
        Bottom = std::min(Bottom, A.top());
        break;
    case ka::TScreenEdge::seRight:
        Right = std::min(Right, A.left());
        break;
    }
    if (Right <= Left || Bottom <= Top)
        return {};
    return QRect(Left, Top, Right - Left, Bottom - Top);
}

QRect CutDocks(const QRect& Window, std::span<const ka::TDock> Docks, QSize Screen)
{
    // Clipping to the screen comes first; once the result is empty, the remaining docks are
    // skipped.
    QRect Result = Window.intersected(QRect(QPoint(0, 0), Screen));
    for (const ka::TDock& Dock : Docks)
        if (!Result.isEmpty())
            Result = CutDock(Result, Dock);
    return Result;
}
