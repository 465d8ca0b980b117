#pragma once
// The kinds of objects and tools, and the small enumerations every object
// kind shares. Ordinals of TShapeType are stored in property rows and carried
// as tool-button tags: append, never reorder.

enum class TShapeType {
    shNone,
    shCrop,
    shArrow,
    shRectangle,
    shLines,
    shLine,
    shZoom,
    shEraser,
    shSmall,
    shText,
    shPolygon,
    shFill,
    shHLRect,
    shCallout,
    shSelection,
    shEllipse,
    shFreeShape,
    shPencil,
    shBrush,
    shHand,
    shRuler,
    shCloneStamp,
    shGradientFill,
    shCustomStyle,
};

// The cursor an object asks for after a hit test; the editor maps it to
// its cursor images (crRotate is its own rotation cursor; crHand is shown
// over the style handles of rectangles and ellipses).
enum class TShapeCursor { crDefault, crSizeAll, crSizeNWSE, crSizeNESW, crSizeNS, crSizeWE, crRotate, crHand };

namespace ka {

// Bits of TImgShape::ControlMode: which handles an object offers.
constexpr int cmBoxHandles = 1;   // resize on handles 1..8, rotate on 0
constexpr int cmPointEditing = 2; // the kind edits its own points
constexpr int cmSkew = 4;         // the free shape's skew handles

} // namespace ka
