#include "objects/ShapeFactory.h"

#include "objects/ImageEllipse.h"
#include "objects/ImageHLRect.h"
#include "objects/ImageRectangle.h"
#include "objects/RowCells.h"

#include "storage/KaDataTable.h"

namespace {

constexpr int ShapeTypeColumn = 1;

} // namespace

namespace ka {

std::optional<TShapeType> StoredShapeType(const TRow& Row)
{
    constexpr int NotAKind = -1;
    const int Type = ReadChoiceCell(Row, ShapeTypeColumn, NotAKind, int(TShapeType::shNone),
                                    int(TShapeType::shCustomStyle));
    if (Type == NotAKind)
        return std::nullopt;
    return TShapeType(Type);
}

std::unique_ptr<TImgShape> CreateShapeOfType(TShapeType Type, TShapeHost* Owner, int ShapeId)
{
    switch (Type) {
    case TShapeType::shRectangle:
        return std::make_unique<TImgRectangle>(Owner, ShapeId);
    case TShapeType::shEllipse:
        return std::make_unique<TimgEllipse>(Owner, ShapeId);
    case TShapeType::shHLRect:
        return std::make_unique<TImgHLRect>(Owner, ShapeId);
    // Arrows and lines share one class (TImgLine) that keeps the kind it
    // was made as; they join here once that class exists.
    case TShapeType::shArrow:
    case TShapeType::shLine:
    default:
        return nullptr;
    }
}

} // namespace ka
