#include "capture/CaptureGeometry.h"

#include <algorithm>

QRect DragRect(QPoint Start, QPoint End)
{
    return QRect(QPoint(std::min(Start.x(), End.x()), std::min(Start.y(), End.y())),
                 QPoint(std::max(Start.x(), End.x()), std::max(Start.y(), End.y())));
}

std::optional<QRect> RectOfNumbers(qint64 X, qint64 Y, qint64 Width, qint64 Height)
{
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
    QRect Result = Window.intersected(QRect(QPoint(0, 0), Screen));
    for (const ka::TDock& Dock : Docks)
        if (!Result.isEmpty())
            Result = CutDock(Result, Dock);
    return Result;
}
