// Region selections kept under a name in the document's SelectionDT, one
// row each: name (found ignoring case), region rectangles, anti-aliasing,
// feather amount.

#include "document/ImageDraw.h"

#include "objects/ImageSelection.h"
#include "objects/RowCells.h"

namespace {

enum TNamedSelectionCell { nsName, nsRegion, nsAntialias, nsFeather, nsCellCount = 8 };

} // namespace

TRow* TImageDraw::FindNamedSelection(const QString& Name) const
{
    for (int i = 0; i < FSelectionDT.ItemCount(); ++i)
        if (TRow* Row = FSelectionDT.Items(i);
            Row->ItemCount() > nsName && Row->Items(nsName).Text().compare(Name, Qt::CaseInsensitive) == 0)
            return Row;
    return nullptr;
}

bool TImageDraw::SaveSelection(const QString& Name)
{
    const auto* Selection = dynamic_cast<const TImgSelection*>(Shape());
    if (!Selection || Name.isEmpty())
        return false;
    TRow* Row = FindNamedSelection(Name);
    if (!Row) {
        Row = FSelectionDT.AddItem(std::make_unique<TRow>());
        ka::EnsureCellCount(*Row, nsCellCount);
        Row->Items(nsName).SetText(Name);
    }
    ka::EnsureCellCount(*Row, nsCellCount);
    Row->Items(nsRegion).SetText(Selection->GetRegionString());
    Row->Items(nsAntialias).SetAsBool(FAntialiasing);
    Row->Items(nsFeather).SetValue(Selection->FeatherAmount());
    return true;
}

bool TImageDraw::LoadSelection(const QString& Name)
{
    const TRow* Row = FindNamedSelection(Name);
    if (!Row)
        return false;
    // The row comes from a file: a region that does not read is refused.
    const std::optional<std::vector<QRect>> Rects = ka::ParseRegionString(ka::ReadTextCell(*Row, nsRegion));
    if (!Rects || Rects->empty())
        return false;
    const bool Antialias = ka::ReadBoolCell(*Row, nsAntialias, true);
    const int Feather = ka::ReadClampedCell(*Row, nsFeather, 0, 0, TImgSelection::MaxFeather);
    // A document holds one selection, and no crop frame beside it.
    DeleteSelectionCropShape(false);
    CreateShape(TShapeType::shSelection);
    auto* Selection = dynamic_cast<TImgSelection*>(Shape());
    if (!Selection)
        return false;
    if (!Selection->CreateRegionFromRects(Antialias, *Rects)) {
        CreateShapeOver(true);
        return false;
    }
    Selection->SetFeatherAmount(Feather);
    Selection->CalcRegionRects(FScale);
    FAntialiasing = Antialias;
    CreateShapeOver(false);
    SelectShape(TSelectMode::selOne, Selection->Id());
    ShapeSelectStateChanged(true);
    SetModified(true);
    return true;
}
