#pragma once
// Making the object of a kind, and reading the kind a property row stores,
// so that neither the document nor the clipboard needs to know the classes.

#include "objects/ShapeType.h"

#include <memory>
#include <optional>

class TBitmap32;
class TImgShape;
class TRow;
class TShapeHost;

namespace ka {

// The kind in column 1 of Row; nothing when the cell is missing, not a
// number or not one of the kinds (a damaged row).
std::optional<TShapeType> StoredShapeType(const TRow& Row);

// A new object of Type living in Owner with id ShapeId, in its creation
// state; null for a kind that has no object class (tools such as the
// zoom or the eraser, and kinds not made yet). Without an owner, Bitmap is
// where a style preview paints.
std::unique_ptr<TImgShape> CreateShapeOfType(TShapeType Type, TShapeHost* Owner, int ShapeId,
                                             TBitmap32* Bitmap = nullptr);

// A crop frame or region selection: one at most, always the last row.
constexpr bool IsFrameKind(TShapeType Type)
{
    return Type == TShapeType::shCrop || Type == TShapeType::shSelection;
}

// Arrows and lines: one class, kept apart by the kind.
constexpr bool IsLineKind(TShapeType Type)
{
    return Type == TShapeType::shArrow || Type == TShapeType::shLine;
}

} // namespace ka
