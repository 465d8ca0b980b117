#pragma once
// The selection look of a thumbnail box: style 1 the selected box, style 2
// the box under the pointer.

#include <QtCore/QRect>

class QPainter;

void DrawHighlightFrame(QPainter& Painter, QRect Box, int Style);
