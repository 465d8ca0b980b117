#pragma once
// How a click or a menu command changes the set of selected objects, and
// the cursors the document asks the view for. Ordinals of TSelectMode are
// passed by the editor's commands: append, never reorder.

#include "objects/ShapeType.h"

enum class TSelectMode { selNone, selAll, selInvert, selOne, selOneInvert, selMulti, selSame };

// The first values are an object's own cursors (TShapeCursor, same order);
// then the document's: the tool's own cursor, the guide splitters and the ruler.
enum class TDocumentCursor {
    dcDefault,
    dcSizeAll,
    dcSizeNWSE,
    dcSizeNESW,
    dcSizeNS,
    dcSizeWE,
    dcRotate,
    dcHand,
    dcTool,
    dcSplitUpDown,
    dcSplitLeftRight,
    dcRuler,
};

namespace ka {

constexpr TDocumentCursor DocumentCursorOf(TShapeCursor Cursor)
{
    return TDocumentCursor(int(Cursor));
}

} // namespace ka
