#include "objects/ShapeRows.h"

#include "objects/ImgShape.h"

#include "storage/KaDataTable.h"

namespace ka {

void HangShape(TRow& Row, std::shared_ptr<TImgShape> Shape)
{
    // Stored as the base type, so that ShapeOf reads back the same address.
    Row.SetIData(std::static_pointer_cast<void>(std::move(Shape)));
}

TImgShape* ShapeOf(const TRow& Row)
{
    return static_cast<TImgShape*>(Row.IData().get());
}

} // namespace ka
