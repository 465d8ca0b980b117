/*
 * Maps the editor's tool, the modifier keys and what lies under the pointer, all given as a
 * TCursorQuery, to a cursor number. Zoom, hand, ruler and gradient fill are decided at once, and
 * the move-selection kind chooses among the move, copy and cut cursors. Otherwise the document's
 * own cursor wins, unless Alt, a counted Shift or a selection-modify mode makes the tool's cursor
 * apply.
 */
#include "editor/ToolCursors.h"

#include "objects/ImageSelection.h"

namespace ka {

namespace {

constexpr int CursorZoom = 10;
constexpr int CursorPencil = 11;
constexpr int CursorHand = 14;
constexpr int CursorCross = 30;
constexpr int CursorLasso = 33;
constexpr int CursorPolyLasso = 36;
constexpr int CursorNodeLasso = 39;
constexpr int CursorWand = 42;
constexpr int CursorMoveCut = 45;
constexpr int CursorMove = 46;
constexpr int CursorMoveCopy = 47;

// The selection kinds' cursors: plain, adding and taking away follow the base.
int SelectionCursor(const TCursorQuery& Q)
{
    // Subtracting wins over adding: with Alt and Shift both held, Variant is 2.
    const bool Subtract = (Q.ModifySelection & 2) || Q.Alt;
    const bool Add = (Q.ModifySelection & 1) || Q.Shift;
    // Variant 0, 1 or 2 picks the plain, adding or subtracting cursor that follows each base
    // number, e.g. lasso 33, 34 or 35.
    const int Variant = Subtract ? 2 : Add ? 1 : 0;
    switch (Q.SelectionKind) {
    case skPolygonLasso:
        return CursorPolyLasso + Variant;
    case skLasso:
        return CursorLasso + Variant;
    case skNodeLasso:
        // The node lasso has a single cursor with no adding or subtracting variants.
        return CursorNodeLasso;
    case skMagicWand:
        return CursorWand + Variant;
    case 6:
    case 7:
    case 8:
        return CursorArrow;
    default:
        return CursorCross + Variant;
    }
}

} // namespace

int ToolCursorNumber(const TCursorQuery& Q)
{
    switch (Q.Tool) {
    case TShapeType::shZoom:
        return CursorZoom;
    case TShapeType::shHand:
        return CursorHand;
    case TShapeType::shRuler:
        // The ruler's own ends keep their cursor; elsewhere a new ruler starts.
        return Q.Document == TDocumentCursor::dcRuler ? CursorOfDocument : CursorCross;
    case TShapeType::shGradientFill:
        return CursorCross;
    default:
        break;
    }
    const bool IsSelection = Q.Tool == TShapeType::shSelection;
    if (IsSelection && Q.SelectionKind == skMoveSelection) {
        if (!Q.SelectionExists)
            return CursorMove;
        // Alt gives the copy cursor; otherwise a lifted selection shows the plain move cursor and
        // one still in place shows the cut cursor.
        return Q.Alt ? CursorMoveCopy : Q.SelectionLifted ? CursorMove : CursorMoveCut;
    }
    // Shift counts only for selection kinds other than the node lasso; any selection-modify mode
    // above 0 counts too.
    const bool ToolsOwn = Q.Alt || (Q.Shift && IsSelection && Q.SelectionKind != skNodeLasso) || Q.ModifySelection > 0;
    // Without one of those, anything under the pointer other than dcTool keeps the document's
    // cursor.
    if (!ToolsOwn && Q.Document != TDocumentCursor::dcTool)
        return CursorOfDocument;
    if (IsSelection)
        return SelectionCursor(Q);
    if (Q.Tool == TShapeType::shCrop)
        return CursorCross;
    if (Q.Tool == TShapeType::shLines)
        return CursorPencil;
    return CursorArrow;
}

} // namespace ka
