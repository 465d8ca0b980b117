#pragma once
// Which cursor the picture view shows for the current tool. The numbers
// are the tool cursors of editor/Icons.h; two more values say "the
// document's own cursor" (an object, handle, guide or ruler under the
// mouse) and "the default arrow".

#include "document/ShapeSelection.h"
#include "objects/ShapeType.h"

namespace ka {

inline constexpr int CursorArrow = 0;
inline constexpr int CursorOfDocument = 100;

struct TCursorQuery {
    TShapeType Tool = TShapeType::shArrow;
    int SelectionKind = 0;
    bool Alt = false;
    bool Shift = false;
    int ModifySelection = 0; // bit 1 adds to the region selection, bit 2 takes away
    bool SelectionExists = false;
    bool SelectionLifted = false;
    // What the document finds under the mouse (dcTool: nothing of its own).
    TDocumentCursor Document = TDocumentCursor::dcTool;
};

int ToolCursorNumber(const TCursorQuery& Q);

} // namespace ka
