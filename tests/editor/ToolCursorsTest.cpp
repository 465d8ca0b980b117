// The cursor the view shows for each tool, selection kind and modifier.

#include "editor/ToolCursors.h"

#include "objects/ImageSelection.h"

#include <gtest/gtest.h>

namespace {

using enum TShapeType;
using enum TDocumentCursor;

// Each row names a case, a query and the expected cursor number. Arrow and node-lasso cursors
// defer to the document (CursorOfDocument) over an object, but Alt keeps the tool's own cursor.
// Hand, gradient fill and the ruler keep theirs over an object; the ruler defers only over its own
// end (dcRuler).
TEST(ToolCursors, EachToolAndSelectionKindHasItsCursor)
{
    // Rows give the query either by position (tool, then selection kind) or by designated fields,
    // with unnamed fields at their defaults. With the kind left out, the rectangle numbers 30–32
    // come back.
    struct TCase {
        const char* Name;
        ka::TCursorQuery Q;
        int Cursor;
    } const Cases[] = {
        {"arrow over nothing", {shArrow}, ka::CursorArrow},
        {"arrow over an object", {.Tool = shArrow, .Document = dcSizeAll}, ka::CursorOfDocument},
        {"Alt: the tool's own even over an object", {.Tool = shRectangle, .Alt = true, .Document = dcSizeAll}, ka::CursorArrow},
        {"crop", {shCrop}, 30},
        {"polyline", {shLines}, 11},
        {"zoom", {shZoom}, 10},
        {"hand over an object", {.Tool = shHand, .Document = dcSizeAll}, 14},
        {"gradient fill over an object", {.Tool = shGradientFill, .Document = dcSizeAll}, 30},
        {"ruler", {shRuler}, 30},
        {"ruler over an object", {.Tool = shRuler, .Document = dcSizeAll}, 30},
        {"ruler over its end", {.Tool = shRuler, .Document = dcRuler}, ka::CursorOfDocument},
        {"rectangle selection", {shSelection, ka::skRectangle}, 30},
        {"rectangle selection adding", {.Tool = shSelection, .Shift = true}, 31},
        {"rectangle selection taking away", {.Tool = shSelection, .ModifySelection = 2}, 32},
        {"Alt wins over Shift", {.Tool = shSelection, .Alt = true, .Shift = true}, 32},
        {"polygon lasso", {shSelection, ka::skPolygonLasso}, 36},
        {"polygon lasso adding", {.Tool = shSelection, .SelectionKind = ka::skPolygonLasso, .ModifySelection = 1}, 37},
        {"lasso taking away", {.Tool = shSelection, .SelectionKind = ka::skLasso, .Alt = true}, 35},
        {"node lasso ignores Shift", {.Tool = shSelection, .SelectionKind = ka::skNodeLasso, .Shift = true}, 39},
        {"node lasso over an object", {.Tool = shSelection, .SelectionKind = ka::skNodeLasso, .Shift = true, .Document = dcSizeAll},
         ka::CursorOfDocument},
        {"wand", {shSelection, ka::skMagicWand}, 42},
        {"wand adding", {.Tool = shSelection, .SelectionKind = ka::skMagicWand, .Shift = true}, 43},
        {"wand taking away", {.Tool = shSelection, .SelectionKind = ka::skMagicWand, .Alt = true}, 44},
        {"single row", {shSelection, 9}, 30},
        {"move without a selection", {shSelection, ka::skMoveSelection}, 46},
        {"move before lifting", {.Tool = shSelection, .SelectionKind = ka::skMoveSelection, .SelectionExists = true}, 45},
        {"move lifted",
         {.Tool = shSelection, .SelectionKind = ka::skMoveSelection, .SelectionExists = true, .SelectionLifted = true},
         46},
        {"move copying",
         {.Tool = shSelection, .SelectionKind = ka::skMoveSelection, .Alt = true, .SelectionExists = true}, 47},
    };
    // Each selection kind has its own numbers: rectangle 30–32, polygon lasso 36–37, wand 42–44.
    // Shift or ModifySelection 1 adds and Alt or ModifySelection 2 takes away, and Alt wins over
    // Shift. Moving shows 45 before lifting, 46 when nothing is selected or the pixels are lifted,
    // and 47 while copying with Alt.
    for (const TCase& C : Cases)
        EXPECT_EQ(ka::ToolCursorNumber(C.Q), C.Cursor) << C.Name;
}

} // namespace
