/*
 * Each helper first casts the object to a pencil stroke or a polygon and acts only when the cast
 * succeeds, so the document can pass objects of any kind. SetPencilEditable applies the stroke
 * editability to the strokes already in DT, the way PreparePointObject does for new ones.
 */
#include "document/PointObjects.h"

#include "document/ImageDraw.h"

#include "objects/ImageLines.h"
#include "objects/ImagePolygon.h"
#include "objects/PolygonShapes.h"
#include "objects/ShapeRows.h"

namespace ka {

void PreparePointObject(TImgShape& S, bool PencilEditable, bool PencilDebounce)
{
    auto* Stroke = dynamic_cast<TImgLines*>(&S);
    if (!Stroke)
        return;
    Stroke->SetFixed(!PencilEditable);
    // A stroke that is being loaded keeps its own thinning setting.
    if (Stroke->Creating() && !Stroke->Loading())
        Stroke->SetDebounce(PencilDebounce);
}

bool FollowCreatingMove(TImgShape& S, int X, int Y, bool Shift)
{
    if (auto* Stroke = dynamic_cast<TImgLines*>(&S)) {
        Stroke->AddNewPoint(X, Y);
        // The box follows the stroke, so that its paint is never cut off.
        Stroke->CalcRect();
        return true;
    }
    // Only polygons whose style is clicked corner by corner follow the mouse; other polygons are
    // dragged out as a box.
    if (auto* Polygon = dynamic_cast<TImgPolygon*>(&S); Polygon && IsClickedPolygonStyle(Polygon->StyleId())) {
        Polygon->MovePointTo(X, Y, Shift);
        return true;
    }
    return false;
}

void FinishPointObject(TImgShape& S)
{
    // Thinning runs only when the stroke's own flag is set.
    if (auto* Stroke = dynamic_cast<TImgLines*>(&S); Stroke && Stroke->Debounce())
        Stroke->VerifyPoints();
}

} // namespace ka

void TImageDraw::SetPencilEditable(bool Value)
{
    FPencilEditable = Value;
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (TImgShape* S = ShapeAt(i); S && S->ShapeType() == TShapeType::shLines)
            S->SetFixed(!Value);
}
