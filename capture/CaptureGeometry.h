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

// Window with the strip of Dock cut away from the dock's side. The cut
// only ever shrinks Window: a window that does not reach under the dock
// keeps its rectangle.
QRect CutDock(const QRect& Window, const ka::TDock& Dock);

// Window limited to the screen, with every dock cut away; empty when
// nothing is left.
QRect CutDocks(const QRect& Window, std::span<const ka::TDock> Docks, QSize Screen);
