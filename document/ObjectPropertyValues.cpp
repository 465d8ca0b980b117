// Setting one named property on every selected object of TImageDraw, as
// the property panel sends them.

#include "document/ImageDraw.h"

#include "objects/ImageLine.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/ShapeFactory.h"

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A text key, the int field it sets, and the range its value is clamped to.
struct TTextIntProperty {
    const char16_t* Name;
    int TTextAttributes::*Field;
    int Min, Max;
};

// A text key and the flag it sets; any non-zero value turns the flag on.
struct TTextFlagProperty {
    const char16_t* Name;
    bool TTextAttributes::*Field;
};

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int MaxStrokeWidth = 4096;

// Colors take any int, alignment and layout take 0..2, and the gradient mode starts at -1.
const std::array TextIntProperties{
    TTextIntProperty{u"FontSize", &TTextAttributes::FontSize, 1, TImgText::MaxFontSize},
    TTextIntProperty{u"FontColor", &TTextAttributes::FontColor, IntMin, IntMax},
    TTextIntProperty{u"Alignment", &TTextAttributes::Alignment, 0, 2},
    TTextIntProperty{u"Layout", &TTextAttributes::Layout, 0, 2},
    TTextIntProperty{u"FontStrokeColor", &TTextAttributes::FontStrokeColor, IntMin, IntMax},
    TTextIntProperty{u"FontStrokeWidth", &TTextAttributes::FontStrokeWidth, 0, MaxStrokeWidth},
    TTextIntProperty{u"TextGradientMode", &TTextAttributes::TextGradientMode, -1, IntMax},
};

const std::array TextFlagProperties{
    TTextFlagProperty{u"DirectionVertical", &TTextAttributes::DirectionVertical},
    TTextFlagProperty{u"FontBold", &TTextAttributes::FontBold},
    TTextFlagProperty{u"FontItalic", &TTextAttributes::FontItalic},
    TTextFlagProperty{u"FontUnderline", &TTextAttributes::FontUnderline},
};

// The text keys; other names leave A as it is.
void SetTextProperty(TTextAttributes& A, const QString& AName, int V)
{
    for (const TTextIntProperty& P : TextIntProperties)
        if (AName == P.Name) {
            // Values are clamped: Alignment 5 is stored as 2, and FontSize 0 is stored as 1.
            A.*P.Field = std::clamp(V, P.Min, P.Max);
            return;
        }
    for (const TTextFlagProperty& P : TextFlagProperties)
        if (AName == P.Name) {
            A.*P.Field = V != 0;
            return;
        }
    // Outlined and hollow letters exclude each other.
    if (AName == u"FontStroke") {
        A.FontStroke = V != 0;
        // Setting FontStroke to 1 clears FontStrokeEmpty, while setting it to 0 leaves
        // FontStrokeEmpty as it was.
        A.FontStrokeEmpty = A.FontStrokeEmpty && !A.FontStroke;
        return;
    }
    if (AName == u"FontStrokeEmpty") {
        A.FontStrokeEmpty = V != 0;
        // This mirrors FontStroke: turning hollow letters on clears the outline.
        A.FontStroke = A.FontStroke && !A.FontStrokeEmpty;
    }
}

// What a stored row of S would say: compared before and after a change, so
// that a value sent again changes nothing and makes no step.
QStringList CellsOf(const TImgShape& S)
{
    // A fresh row is used, so only the cells WriteRow fills are compared.
    TRow Row;
    S.WriteRow(Row);
    QStringList Cells;
    Cells.reserve(Row.ItemCount());
    for (int i = 0; i < Row.ItemCount(); ++i)
        Cells.append(Row.Items(i).Text());
    return Cells;
}

// Properties that change how much room the letters take.
bool ChangesTextRoom(const QString& AName)
{
    static const QStringList Names = {u"Text"_s,       u"FontName"_s,      u"FontSize"_s,
                                      u"FontBold"_s,   u"FontItalic"_s,    u"FontUnderline"_s,
                                      u"DirectionVertical"_s};
    // Colors and stroke are not in this list, so changing them leaves the box size as it is.
    return Names.contains(AName);
}

} // namespace

void TImageDraw::SetProperty(const QString& AName, int V, bool IsDraw)
{
    // Any records whether at least one selected object really changed, for AfterPropertiesSet.
    bool Any = false;
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        TImgShape* S = ShapeAt(i);
        if (!S || !S->Selected())
            continue;
        // This takes a snapshot before the change. An object counts as changed only if its cells
        // differ afterwards, so a clamped value that stores the same cells counts as no change.
        const QStringList Before = CellsOf(*S);
        if (AName == u"Color")
            S->SetColor(V);
        else if (AName == u"IsOutline")
            S->SetIsOutline(V != 0);
        else if (AName == u"IsFill")
            S->SetIsFill(V != 0);
        else if (AName == u"FillColor")
            S->SetFillColor(V);
        else if (AName == u"OutWidth")
            S->SetOutWidth(V);
        else if (AName == u"Opacity")
            S->SetOpacity(V);
        else if (AName == u"ShadowMode" || AName == u"ReflectMode" || AName == u"GradientMode") {
            if (AName == u"ShadowMode")
                S->SetShadowMode(V);
            else if (AName == u"ReflectMode")
                S->SetReflectMode(V);
            else
                S->SetGradientMode(V);
            // A mode naming a preset takes the preset's settings.
            S->ApplyEffectPresets(FShadowDT, FReflectDT, FObjGradientDT);
        } else if (AName == u"Angle")
            S->SetAngle(float(V));
        else if (AName == u"PenStyle")
            S->SetPenStyle(V);
        else if (AName == u"StyleId") {
            // Arrow styles come in groups of three sharing one point layout.
            const bool SameLineGroup = ka::IsLineKind(FObjectType) && S->StyleId() / 3 == V / 3;
            S->SetStyleId(V);
            if (!SameLineGroup) {
                S->InitPoints(false);
                S->CalcPoints(true);
            }
            // The box and centre follow the new style in either case.
            S->CalcRect();
            S->CalcCenterPoint();
        } else if (AName == u"ArrowType") {
            // The value is clamped to 0..atChevron, and objects that are not lines ignore it.
            if (auto* Line = dynamic_cast<TImgLine*>(S))
                Line->SetArrowType(std::clamp(V, 0, int(TArrowType::atChevron)));
        } else if (auto* Text = dynamic_cast<TImgText*>(S)) {
            // Any other name is passed to a text object's attributes, and non-text objects ignore
            // it.
            SetTextProperty(Text->EditAttributes(), AName, V);
            if (ChangesTextRoom(AName))
                Text->GrowToFitText();
        }
        if (CellsOf(*S) != Before) {
            S->SetChanged2(true);
            Any = true;
        }
    }
    AfterPropertiesSet(Any, IsDraw);
}

void TImageDraw::SetPropertyStr(const QString& AName, const QString& V, bool IsDraw)
{
    bool Any = false;
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        auto* Text = dynamic_cast<TImgText*>(ShapeAt(i));
        // Only text objects take string properties, and only for Text and FontName; every other
        // name skips every object.
        if (!Text || !Text->Selected() || (AName != u"Text" && AName != u"FontName"))
            continue;
        QString& Field = AName == u"Text" ? Text->EditAttributes().Text : Text->EditAttributes().FontName;
        // The same string sent again changes nothing and does not grow the box.
        if (Field == V)
            continue;
        Field = V;
        Text->GrowToFitText();
        Text->SetChanged2(true);
        Any = true;
    }
    AfterPropertiesSet(Any, IsDraw);
}

void TImageDraw::AfterPropertiesSet(bool AnyChanged, bool IsDraw)
{
    // The changed mark is set only when some object changed, but IsDraw redraws either way.
    if (AnyChanged)
        SetChanged(true);
    if (IsDraw)
        Draw();
    // A text box may have grown with its text.
    if (AnyChanged && ObjectSelectedCount() == 1 && OnShapeModified)
        OnShapeModified(this);
}
