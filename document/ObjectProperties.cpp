// Copying the properties of one object of TImageDraw onto the selected
// objects, all at once or one group at a time.

#include "document/ImageDraw.h"

#include "objects/ImgShape.h"
#include "objects/ShapeFactory.h"

#include <vector>

namespace {

enum TPropertyGroup {
    pgAll,
    pgOutlineColor,
    pgOutlineWidth,
    pgPenStyle,
    pgFill,
    pgOpacity,
    pgShadow,
    pgReflection,
    pgGradient,
    pgCount
};

struct TColumnRange {
    int First;
    int Last;
};

// The columns of a group; effect columns only as far as the copied row
// holds them (a 70-cell row has none).
std::vector<TColumnRange> GroupColumns(int Group, int CopiedCells)
{
    switch (Group) {
    case pgOutlineColor:
        return {{14, 14}, {20, 20}};
    case pgOutlineWidth:
        return {{18, 18}};
    case pgPenStyle:
        return {{22, 22}};
    case pgFill:
        return {{15, 15}, {21, 21}};
    case pgOpacity:
        return {{16, 16}};
    case pgShadow:
        if (CopiedCells > 70)
            return {{27, 27}, {70, 75}};
        return {{27, 27}};
    case pgReflection:
        if (CopiedCells > 80)
            return {{28, 28}, {81, 81}, {83, 83}, {85, 86}};
        return {{28, 28}};
    case pgGradient:
        if (CopiedCells > 90)
            return {{29, 29}, {87, 92}, {95, 99}};
        return {{29, 29}};
    default:
        return {};
    }
}

bool HasTextAttributes(TShapeType Type)
{
    return Type == TShapeType::shText || Type == TShapeType::shCallout;
}

// The text's look without the text itself.
const std::vector<TColumnRange> TextAttributeColumns = {{40, 50}, {55, 56}, {59, 67}};

void CopyColumns(const TRow& From, TRow& To, const std::vector<TColumnRange>& Ranges)
{
    for (const TColumnRange& Range : Ranges)
        for (int Col = Range.First; Col <= Range.Last; ++Col)
            // A shorter row on either side keeps its length: a 70-cell
            // object does not grow effect columns it never reads.
            if (Col < From.ItemCount() && Col < To.ItemCount())
                To.Items(Col).SetText(From.Items(Col).Text());
}

} // namespace

void TImageDraw::CopyProperty()
{
    const int Index = IndexOfShapeId(FShapeId);
    if (Index < 0)
        return;
    ShapeAt(Index)->WriteRow(*FDT.Items(Index));
    FCopyProp.CopyFrom(*FDT.Items(Index));
    FCopyProp.SetTag(int(FObjectType));
}

bool TImageDraw::PastePropEnabled() const
{
    const TShapeType Kind = GetSelectedKind();
    return FCopyProp.ItemCount() > 0 && Kind != TShapeType::shNone && FCopyProp.Tag() == int(Kind);
}

void TImageDraw::PasteProperty(int Mode)
{
    if (Mode < pgAll || Mode >= pgCount || FCopyProp.ItemCount() == 0)
        return;
    const TShapeType CopiedKind = TShapeType(FCopyProp.Tag());
    std::vector<TColumnRange> Columns;
    if (Mode == pgAll) {
        for (int Group = pgAll + 1; Group < pgCount; ++Group)
            for (const TColumnRange& Range : GroupColumns(Group, FCopyProp.ItemCount()))
                Columns.push_back(Range);
    } else {
        Columns = GroupColumns(Mode, FCopyProp.ItemCount());
    }
    // Text attributes go from a text to a text only: other kinds keep
    // their own points in those columns.
    const bool WithText = Mode == pgAll && HasTextAttributes(CopiedKind);
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        TImgShape* S = ShapeAt(i);
        if (!S || !S->Selected())
            continue;
        TRow& Row = *FDT.Items(i);
        S->WriteRow(Row);
        CopyColumns(FCopyProp, Row, Columns);
        if (WithText && HasTextAttributes(S->ShapeType()))
            CopyColumns(FCopyProp, Row, TextAttributeColumns);
        // The copied cells are read like any stored row: checked and kept in range.
        S->ReadRow(Row);
        S->SetChanged2(true);
    }
    SetChanged(true);
}
