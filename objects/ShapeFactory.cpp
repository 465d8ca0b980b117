/*
 * Turns an object kind into a new shape object, and reads which kind a property row stores.
 * StoredShapeType checks column 1 against the whole range of TShapeType. CreateShapeOfType then
 * picks the one class that draws that kind. Arrows and lines share a class, as do text and
 * callouts, and each object is told which kind it is right after it is made.
 */
#include "objects/ShapeFactory.h"

#include "objects/ImageCrop.h"
#include "objects/ImageEllipse.h"
#include "objects/ImageFreeShape.h"
#include "objects/ImageHLRect.h"
#include "objects/ImageLine.h"
#include "objects/ImageLines.h"
#include "objects/ImagePolygon.h"
#include "objects/ImageRectangle.h"
#include "objects/ImageSelection.h"
#include "objects/ImageSmall.h"
#include "objects/ImageText.h"
#include "objects/RowCells.h"

#include "storage/KaDataTable.h"

namespace {

// Each object row keeps the ordinal of its kind in this column.
constexpr int ShapeTypeColumn = 1;

} // namespace

namespace ka {

std::optional<TShapeType> StoredShapeType(const TRow& Row)
{
    // -1 lies below shNone's ordinal 0, so it can never be mistaken for a real kind.
    constexpr int NotAKind = -1;
    // shNone and shCustomStyle are the first and last kinds, so every stored ordinal 0..23 is
    // accepted, tool kinds included; a stored 24 or -3 gives nothing.
    const int Type = ReadChoiceCell(Row, ShapeTypeColumn, NotAKind, int(TShapeType::shNone),
                                    int(TShapeType::shCustomStyle));
    if (Type == NotAKind)
        return std::nullopt;
    return TShapeType(Type);
}

std::unique_ptr<TImgShape> CreateShapeOfType(TShapeType Type, TShapeHost* Owner, int ShapeId, TBitmap32* Bitmap)
{
    switch (Type) {
    case TShapeType::shRectangle:
        return std::make_unique<TImgRectangle>(Owner, ShapeId, Bitmap);
    case TShapeType::shEllipse:
        return std::make_unique<TimgEllipse>(Owner, ShapeId, Bitmap);
    case TShapeType::shHLRect:
        return std::make_unique<TImgHLRect>(Owner, ShapeId, Bitmap);
    case TShapeType::shSelection:
        return std::make_unique<TImgSelection>(Owner, ShapeId, Bitmap);
    case TShapeType::shArrow:
    case TShapeType::shLine: {
        // One class for both; the kind decides the end decorations.
        auto line = std::make_unique<TImgLine>(Owner, ShapeId, Bitmap);
        line->SetShapeType(Type);
        return line;
    }
    case TShapeType::shText:
    case TShapeType::shCallout: {
        // One class for both; the kind decides between box and balloon.
        auto text = std::make_unique<TImgText>(Owner, ShapeId, Bitmap);
        text->SetShapeType(Type);
        return text;
    }
    case TShapeType::shLines:
        return std::make_unique<TImgLines>(Owner, ShapeId, Bitmap);
    case TShapeType::shPolygon:
        return std::make_unique<TImgPolygon>(Owner, ShapeId, Bitmap);
    case TShapeType::shSmall:
        return std::make_unique<TImgSmall>(Owner, ShapeId, Bitmap);
    case TShapeType::shCrop:
        return std::make_unique<TImgCrop>(Owner, ShapeId, Bitmap);
    case TShapeType::shFreeShape:
        return std::make_unique<TImgFreeShape>(Owner, ShapeId, Bitmap);
    // shNone, the zoom, eraser, fill, pencil, brush, hand, ruler, clone stamp, gradient fill and
    // custom style all end here. They give null, so a caller has to check the result before using
    // it.
    default:
        return nullptr;
    }
}

} // namespace ka
