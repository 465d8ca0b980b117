#pragma once
// What a change in the property panels touches: the current tool's row of
// the default properties (so the next object of that kind gets it) and the
// selected objects of the document, with one step of the history per
// finished change. Free of widgets, so the rules are tested against a real
// document.

#include "objects/ShapeType.h"

#include <QtCore/QString>

#include <initializer_list>
#include <optional>
#include <vector>

class TDataTable;
class TImageDraw;
class TImgShape;

// A column of a tool's row and the name the document knows it by.
struct TPropertyColumn {
    int Column;
    const char16_t* Name;
};

namespace prop {
inline constexpr TPropertyColumn Color{14, u"Color"};
inline constexpr TPropertyColumn FillColor{15, u"FillColor"};
inline constexpr TPropertyColumn Opacity{16, u"Opacity"};
inline constexpr TPropertyColumn OutWidth{18, u"OutWidth"};
inline constexpr TPropertyColumn IsOutline{20, u"IsOutline"};
inline constexpr TPropertyColumn IsFill{21, u"IsFill"};
inline constexpr TPropertyColumn PenStyle{22, u"PenStyle"};
inline constexpr TPropertyColumn StyleId{24, u"StyleId"};
inline constexpr TPropertyColumn ShadowMode{27, u"ShadowMode"};
inline constexpr TPropertyColumn ReflectMode{28, u"ReflectMode"};
inline constexpr TPropertyColumn GradientMode{29, u"GradientMode"};
inline constexpr TPropertyColumn FontColor{42, u"FontColor"};
// Settings of the painting tools, kept in their rows only.
inline constexpr TPropertyColumn FillTolerance{14, u""};
inline constexpr TPropertyColumn BrushFlow{40, u""};
inline constexpr TPropertyColumn ArrowType{50, u"ArrowType"};
inline constexpr TPropertyColumn FontStrokeColor{50, u"FontStrokeColor"};
inline constexpr TPropertyColumn TextGradientMode{59, u"TextGradientMode"};
} // namespace prop

struct TPropertyValue {
    TPropertyColumn Property;
    int Value;
};

class TPropertySync {
public:
    // Either may be null: no tool defaults, or no picture open.
    TPropertySync(TDataTable* PropDT, TImageDraw* Doc, TShapeType Tool);

    // A finished change: into the tool's row (not for shNone), onto the
    // selected objects, and one step of the history when they differ from
    // the last step (previews since then included).
    void Commit(std::initializer_list<TPropertyValue> Values);
    // A change still in progress (a slider being dragged): the selected
    // objects only, without a step.
    void Preview(std::initializer_list<TPropertyValue> Values);
    // A setting of the tool alone (brush size, flow, tolerance): its row only.
    void StoreInToolRow(std::initializer_list<TPropertyValue> Values);

private:
    void Send(std::initializer_list<TPropertyValue> Values);

    TDataTable* FPropDT;
    TImageDraw* FDoc;
    TShapeType FTool;
};

// Which colour of the selected objects a colour button's drop-down shows.
enum class TColorTarget { Outline, Fill, Font, FontStroke };

// Colours hovered in an open colour drop-down recolour the selected objects
// live. Restore puts every object's own colour (and outline or fill switch)
// back, with no step of the history and the picture's changed state as it
// was.
class TColorPreview {
public:
    TColorPreview(TImageDraw& Doc, TColorTarget Target);
    // A colour under the pointer (0x00BBGGRR), or nullopt for the cell that
    // means "no colour" (outline and fill only: switches them off).
    void Hover(std::optional<int> Color);
    void Restore();

private:
    struct TKept {
        TImgShape* Shape;
        int Color;
        bool On;
    };
    TImageDraw& FDoc;
    TColorTarget FTarget;
    std::vector<TKept> FKept;
    bool FWasChanged;
    bool FWasModified;
    bool FHovered = false;
};

// One opening of a colour drop-down: hovering previews; a choice replaces
// the preview by one committed change; closing without a choice restores.
class TColorSession {
public:
    // Doc may be null (no picture).
    void Open(TImageDraw* Doc, TColorTarget Target);
    void Hover(std::optional<int> Color);
    void Choose(TPropertySync& Sync, std::initializer_list<TPropertyValue> Values);
    void Close();
    bool IsOpen() const { return FPreview.has_value(); }

private:
    std::optional<TColorPreview> FPreview;
};

// The numbers the panels show and choose from.
namespace panels {

// The opacity label: 0..255 as a whole per cent, "39%" for 100.
QString OpacityText(int Opacity);
// Width buttons come five to a page: the page that holds Width.
int WidthPageOf(int Width);
// The caption of width button Tag (1..5) on Page.
QString WidthButtonCaption(int Page, int Tag);

// The text gradient menu: item 0 "no gradient" (mode -1), item 1
// "Custom..." (mode 0), then the presets in order (modes 1, 2, ...).
int TextGradientMenuItem(int Mode);
int TextGradientModeOfItem(int Item);

// The brush to show from the stored index: lowered to the last brush when
// past the end, -1 when there are no brushes.
int BrushIndex(int Stored, int BrushCount);

// Which parts of the property bar the tool shows.
struct TPanelParts {
    bool Width = false;
    bool Opacity = false;
    bool PenStyle = false;
    bool OutlineColor = false;
    bool FillColor = false;
    bool Effects = false; // shadow, reflection and fill gradient
    bool ArrowHeads = false;
};
TPanelParts PanelPartsOf(TShapeType Tool);

} // namespace panels
