#pragma once
// The document owns the object of each row of its object table through the
// row's shared data slot: removing or replacing the row frees the object.

#include <memory>

class TImgShape;
class TRow;

namespace ka {

void HangShape(TRow& Row, std::shared_ptr<TImgShape> Shape);
// The object hung on Row, or null.
TImgShape* ShapeOf(const TRow& Row);

} // namespace ka
