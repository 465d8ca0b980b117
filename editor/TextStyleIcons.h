#pragma once
// Small pictures of the frames of text boxes and the balloons of callouts,
// drawn by the objects themselves, for the text panel's style list.

#include "objects/ShapeType.h"

#include <QtGui/QIcon>

#include <vector>

// The styles of Kind (shText or shCallout) in the order the list shows them.
std::vector<int> TextStyleOrder(TShapeType Kind);
QIcon TextStyleIcon(TShapeType Kind, int Style);
