#pragma once
// The rectangles of a capture: what a drag covers and what a window leaves
// on the screen beside the desktop's panels.

#include "platform/X11Desktop.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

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

// Window with the strip of Dock cut away from the dock's side. The cut
// only ever shrinks Window: a window that does not reach under the dock
// keeps its rectangle.
QRect CutDock(const QRect& Window, const ka::TDock& Dock);

// Window limited to the screen, with every dock cut away; empty when
// nothing is left.
QRect CutDocks(const QRect& Window, std::span<const ka::TDock> Docks, QSize Screen);
