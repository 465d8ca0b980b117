#pragma once
// The rectangles of a capture: what a drag covers and what a window leaves
// on the screen beside the desktop's panels.

#include "platform/X11Desktop.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <optional>
#include <span>

// The rectangle a drag from Start to End covers; it holds both end points,
// so two clicks at one point give one pixel.
QRect DragRect(QPoint Start, QPoint End);

// What a press on a chosen rectangle takes hold of: an edge or a corner
// (to resize), the inside (to move) or nothing.
enum class TRectGrip { rgNone, rgMove, rgLeft, rgTop, rgRight, rgBottom, rgTopLeft, rgTopRight, rgBottomLeft, rgBottomRight };

// The grip of Rect at Point: a corner or an edge within Reach pixels of it
// comes before the inside.
TRectGrip GripAt(const QRect& Rect, QPoint Point, int Reach);

// Rect after its Grip was dragged by Delta, kept inside Bounds. An edge
// dragged across the opposite one turns the rectangle over; a rectangle
// never becomes smaller than one pixel.
QRect DragGrip(const QRect& Rect, TRectGrip Grip, QPoint Delta, const QRect& Bounds);
// Coordinates and sizes a capture rectangle may have: far beyond any
// screen, far from where integer sums wrap round.
inline constexpr qint64 MaxCaptureCoordinate = qint64(1) << 24;

// The rectangle at X, Y of Width x Height, numbers that come from outside;
// nullopt when a side is below 1 or a number lies beyond
// MaxCaptureCoordinate (a corner would wrap round and name another area).
std::optional<QRect> RectOfNumbers(qint64 X, qint64 Y, qint64 Width, qint64 Height);

// Window with the strip of Dock cut away from the dock's side. The cut
// only ever shrinks Window: a window that does not reach under the dock
// keeps its rectangle.
QRect CutDock(const QRect& Window, const ka::TDock& Dock);

// Window limited to the screen, with every dock cut away; empty when
// nothing is left.
QRect CutDocks(const QRect& Window, std::span<const ka::TDock> Docks, QSize Screen);
