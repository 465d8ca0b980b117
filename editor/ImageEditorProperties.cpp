// The property panels of the main window: what they show follows the tool
// and the selection; what the user changes goes to the tool's defaults and
// the selected objects through TPropertySync, one step per finished change.

#include "editor/ImageEditorForm.h"

#include "editor/ColorButton.h"
#include "editor/ListThumbs.h"
#include "editor/PropertyBar.h"
#include "editor/ScreenColorPicker.h"
#include "editor/ToolOptionsPanel.h"
#include "editor/TextPanel.h"

#include "dialogs/GradientValues.h"
#include "document/ImageDraw.h"
#include "objects/ImageLine.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"
#include "raster/BrushTip.h"
#include "settings/Global.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtCore/QScopedValueRollback>

namespace {

// Returns zero when the preset table is absent, so the property bar then lists no presets instead
// of reading through a null table.
int PresetCount(const std::unique_ptr<TDataTable>& Table)
{
    return Table ? Table->ItemCount() : 0;
}

// The brush tip chosen last: cell 22 of the configuration's row 1.
constexpr int BrushTipCell = 22;

// Row 1 of the configuration table, or null when the table is missing or has fewer than two rows;
// the brush tip is then neither stored nor read, and index 0 is used.
TRow* ConfigRow()
{
    return ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
}

// Turns an on/off flag and a colour into what the panels show: with the flag off the panel shows
// no colour. For example, IsOutline 0 with Color 0xFF0000 shows as empty, while the colour itself
// stays in the object or row.
std::optional<int> SwitchedColor(bool On, int Color)
{
    return On ? std::optional<int>(Color) : std::nullopt;
}

} // namespace

// Builds the property bar and the tool options panel, then routes each of their int signals
// through Guarded to a handler. It reads FTextPanel, so the text panel must already exist when
// this runs.
void TfrmImageEditor::CreatePropertyBar(QWidget* Parent)
{
    FPropertyBar = new TPropertyBar(Parent);
    // Connects one property bar signal. The inner lambda holds its own copy of Action, so it still
    // works after this function returns.
    const auto On = [this](auto Signal, std::function<void(int)> Action) {
        connect(FPropertyBar, Signal, this, [this, Action](int Value) { Guarded([&] { Action(Value); }); });
    };
    // The width goes to the tool defaults and the selected objects as one step. It is also set as
    // the document's process width, so the next stroke uses it.
    On(&TPropertyBar::WidthChosen, [this](int Width) {
        PropertySync().Commit({{prop::OutWidth, Width}});
        if (TImageDraw* Doc = Document())
            Doc->SetProcessWidth(Width);
        UpdateCommandState();
    });
    On(&TPropertyBar::PenStyleChosen, [this](int Style) {
        PropertySync().Commit({{prop::PenStyle, Style}});
        UpdateCommandState();
    });
    // While the slider moves, the opacity is only previewed. OpacityChanged then commits the
    // finished value as a single step.
    On(&TPropertyBar::OpacityMoving, [this](int Opacity) { PropertySync().Preview({{prop::Opacity, Opacity}}); });
    On(&TPropertyBar::OpacityChanged, [this](int Opacity) {
        // FShapeOpacity keeps the last committed opacity on the form, apart from the tool row.
        FShapeOpacity = Opacity;
        PropertySync().Commit({{prop::Opacity, Opacity}});
        UpdateCommandState();
    });
    // Shadow and reflection share one handler, which tells them apart by the property column it is
    // passed.
    On(&TPropertyBar::ShadowChosen, [this](int Mode) { ShadowOrReflectChosen(prop::ShadowMode, Mode); });
    On(&TPropertyBar::ReflectChosen, [this](int Mode) { ShadowOrReflectChosen(prop::ReflectMode, Mode); });
    On(&TPropertyBar::GradientChosen, [this](int Mode) { GradientChosen(Mode); });
    On(&TPropertyBar::ArrowTypeChosen, [this](int Type) {
        PropertySync().Commit({{prop::ArrowType, Type}});
        UpdateCommandState();
    });
    // The four colour targets all go through ConnectColorButton. Outline and fill come from the
    // property bar, and font and font stroke come from the text panel.
    ConnectColorButton(FPropertyBar->ColorButton(TColorTarget::Outline), TColorTarget::Outline);
    ConnectColorButton(FPropertyBar->ColorButton(TColorTarget::Fill), TColorTarget::Fill);
    ConnectColorButton(FTextPanel->FontColorButton(), TColorTarget::Font);
    ConnectColorButton(FTextPanel->StrokeColorButton(), TColorTarget::FontStroke);
    connect(FTextPanel, &TTextPanel::TextGradientChosen, this,
            [this](int Mode) { Guarded([&] { TextGradientChosen(Mode); }); });

    FToolOptions = new TToolOptionsPanel(Parent);
    const auto Option = [this](auto Signal, std::function<void(int)> Action) {
        connect(FToolOptions, Signal, this, [this, Action](int Value) { Guarded([&] { Action(Value); }); });
    };
    // Brush options are stored only in the current tool's row and never applied to selected
    // objects. Size and flow also reach the document at once, so the next stroke uses them.
    Option(&TToolOptionsPanel::BrushSizeChanged, [this](int Size) {
        PropertySync().StoreInToolRow({{prop::OutWidth, Size}});
        if (TImageDraw* Doc = Document())
            Doc->SetProcessWidth(Size);
    });
    Option(&TToolOptionsPanel::BrushFlowChanged, [this](int Flow) {
        PropertySync().StoreInToolRow({{prop::BrushFlow, Flow}});
        if (TImageDraw* Doc = Document())
            Doc->SetProcessBrushFlow(Flow);
    });
    Option(&TToolOptionsPanel::ToleranceChanged,
           [this](int Tolerance) { PropertySync().StoreInToolRow({{prop::FillTolerance, Tolerance}}); });
    // The tip index is kept in configuration row 1. The row is first grown to at least 23 cells so
    // cell 22 exists, and the table is marked changed so the choice is saved.
    Option(&TToolOptionsPanel::BrushTipChosen, [](int Index) {
        if (TRow* Row = ConfigRow()) {
            ka::EnsureCellCount(*Row, BrushTipCell + 1);
            Row->Items(BrushTipCell).SetValue(Index);
            ConfigDT->SetDataChanged(true);
        }
    });
}

// Opening starts a colour session for this target on the current document. Hovered and Closed feed
// that session while the menu is open, and Chosen ends in PropertyColorChosen.
void TfrmImageEditor::ConnectColorButton(TColorButton* Button, TColorTarget Target)
{
    connect(Button, &TColorButton::Opening, this,
            [this, Target] { Guarded([&] { FColorSession.Open(Document(), Target); }); });
    connect(Button, &TColorButton::Hovered, this,
            [this](std::optional<int> Color) { Guarded([&] { FColorSession.Hover(Color); }); });
    connect(Button, &TColorButton::Closed, this, [this] { Guarded([&] { FColorSession.Close(); }); });
    connect(Button, &TColorButton::Chosen, this,
            [this, Target](std::optional<int> Color) { Guarded([&] { PropertyColorChosen(Target, Color); }); });
    // A colour picked from the screen is handed to Button->Choose, so it takes the same path as a
    // choice made in the button's menu.
    connect(Button, &TColorButton::PickFromScreen, this, [this, Button] {
        Guarded([&] {
            if (const std::optional<int> Color = TScreenColorPicker::Pick())
                Button->Choose(*Color);
        });
    });
}

// A new sync object is built on every call from the preset table, the current document and the
// current shape type, so it always matches the active tool; nothing of it is kept between calls.
TPropertySync TfrmImageEditor::PropertySync()
{
    return TPropertySync(FPresets.PropDT.get(), Document(), FShapeType);
}

void TfrmImageEditor::PropertyColorChosen(TColorTarget Target, std::optional<int> Color)
{
    TPropertySync Sync = PropertySync();
    const int On = Color ? 1 : 0;
    switch (Target) {
    case TColorTarget::Outline:
        // The colour goes only with the outline on, so "no colour" keeps the last one.
        if (Color)
            FColorSession.Choose(Sync, {{prop::Color, *Color}, {prop::IsOutline, 1}});
        else
            FColorSession.Choose(Sync, {{prop::IsOutline, 0}});
        break;
    // The fill colour is also kept in FShapeFillColor. Choosing no colour only switches the fill
    // off, and the stored fill colour stays as it was.
    case TColorTarget::Fill:
        if (Color) {
            FShapeFillColor = *Color;
            FColorSession.Choose(Sync, {{prop::FillColor, *Color}, {prop::IsFill, On}});
        } else {
            FColorSession.Choose(Sync, {{prop::IsFill, 0}});
        }
        break;
    // Font and stroke colours have no on/off switch, so choosing no colour for them changes
    // nothing.
    case TColorTarget::Font:
        if (Color)
            FColorSession.Choose(Sync, {{prop::FontColor, *Color}});
        break;
    case TColorTarget::FontStroke:
        if (Color)
            FColorSession.Choose(Sync, {{prop::FontStrokeColor, *Color}});
        break;
    }
    UpdateCommandState();
}

// Mode 0 is the custom entry; every other mode is committed directly and counts as one change.
void TfrmImageEditor::ShadowOrReflectChosen(const TPropertyColumn& Property, int Mode)
{
    // The custom entry: its dialog, whose Cancel leaves the mode as it was.
    if (Mode == 0) {
        // The bar is refreshed after the dialog closes, whether it was accepted or cancelled, so
        // it shows the mode actually in effect.
        Property.Column == prop::ShadowMode.Column ? EditCustomShadow() : EditCustomReflection();
        RefreshPropertyBar();
        return;
    }
    PropertySync().Commit({{Property, Mode}});
    UpdateCommandState();
}

void TfrmImageEditor::GradientChosen(int Mode)
{
    if (Mode == 0) {
        EditCustomGradient();
        RefreshPropertyBar();
        return;
    }
    PropertySync().Commit({{prop::GradientMode, Mode}});
    UpdateCommandState();
}

// Modes work as follows: 0 opens the custom dialog, any negative value is committed as -1 to turn
// the gradient off, and positive values are preset numbers counted from 1.
void TfrmImageEditor::TextGradientChosen(int Mode)
{
    if (Mode == 0) {
        EditCustomTextGradient();
        LoadToolStyle();
        return;
    }
    if (Mode < 0) {
        PropertySync().Commit({{prop::TextGradientMode, -1}});
        LoadToolStyle();
        UpdateCommandState();
        return;
    }
    // A preset brings its stops and fill along: letters paint from their own lists.
    const TDataTable* Presets = FPresets.ObjGradientDT.get();
    // Presets are counted from 1. For example, with 5 presets, Mode 5 reads Items(4) and Mode 6 is
    // ignored.
    if (!Presets || Mode > Presets->ItemCount())
        return;
    const auto Values = TTextGradientValues::OfPreset(*Presets->Items(Mode - 1), Mode);
    // Only the text and callout tools keep the preset in their row as the default for new objects.
    if (TRow* Row = CurrentToolRow(); Row && (FShapeType == TShapeType::shText || FShapeType == TShapeType::shCallout))
        Values.StoreIn(*Row);
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    bool Any = false;
    // The preset is applied to every selected shape that is a TImgText; other selected objects are
    // left untouched.
    for (int i = 0; i < Doc->DT().ItemCount(); ++i)
        if (TImgShape* S = ka::ShapeOf(*Doc->DT().Items(i)); S && S->Selected() && dynamic_cast<TImgText*>(S)) {
            Values.ApplyTo(*S);
            Any = true;
        }
    // The document is marked changed and AfterEdit runs only if at least one text object changed,
    // so no empty step is recorded.
    if (Any) {
        Doc->SetChanged(true);
        AfterEdit();
    }
    LoadToolStyle();
}

// Refills the property bar and the tool options from the selection or from the tool's row.
// FRefreshingPanels blocks re-entry when Show emits signals that lead back here, and the rollback
// clears the flag on every exit, including exceptions.
void TfrmImageEditor::RefreshPropertyBar()
{
    if (!FPropertyBar || FRefreshingPanels)
        return;
    const QScopedValueRollback Refreshing(FRefreshingPanels, true);
    TImageDraw* Doc = Document();
    const TImgShape* Current = Doc ? Doc->Shape() : nullptr;
    const bool AnySelected = Doc && Doc->ObjectSelectedCount() > 0;
    // Several objects selected: the panel of the current one's kind changes them all.
    const TShapeType Kind = PanelKind();
    TPropertyState S;
    S.Parts = panels::PanelPartsOf(Kind);
    // Values come from the current shape only when it is itself selected; otherwise they come from
    // the tool's default row.
    if (Current && AnySelected && Current->Selected()) {
        S.OutWidth = Current->OutWidth();
        S.PenStyle = Current->PenStyle();
        S.Opacity = Current->Opacity();
        S.Color = SwitchedColor(Current->IsOutline(), Current->Color());
        S.FillColor = SwitchedColor(Current->IsFill(), Current->FillColor());
        S.ShadowMode = Current->ShadowMode();
        S.ReflectMode = Current->ReflectMode();
        S.GradientMode = Current->GradientMode();
        if (const auto* Line = dynamic_cast<const TImgLine*>(Current))
            S.ArrowType = Line->ArrowType();
    } else if (const TRow* Row = ToolRow(FShapeType)) {
        using namespace ka;
        // Row cells are read with a default and bounds. For example, a width cell holding 500
        // shows as 200, and a missing cell shows as 1.
        S.OutWidth = ReadClampedCell(*Row, prop::OutWidth.Column, 1, 1, 200);
        S.PenStyle = ReadClampedCell(*Row, prop::PenStyle.Column, 0, 0, 4);
        S.Opacity = ReadClampedCell(*Row, prop::Opacity.Column, 255, 0, 255);
        S.Color = SwitchedColor(ReadBoolCell(*Row, prop::IsOutline.Column, true), ReadIntCell(*Row, prop::Color.Column, 0));
        S.FillColor = SwitchedColor(ReadBoolCell(*Row, prop::IsFill.Column, false),
                                    ReadIntCell(*Row, prop::FillColor.Column, 0xFFFFFF));
        S.ShadowMode = ReadIntCell(*Row, prop::ShadowMode.Column, -1);
        S.ReflectMode = ReadIntCell(*Row, prop::ReflectMode.Column, -1);
        S.GradientMode = ReadIntCell(*Row, prop::GradientMode.Column, -1);
        S.ArrowType = ReadClampedCell(*Row, prop::ArrowType.Column, 0, 0, 2);
    }
    S.ShadowPresets = PresetCount(FPresets.ShadowDT);
    S.ReflectPresets = PresetCount(FPresets.ReflectDT);
    S.GradientPresets = PresetCount(FPresets.ObjGradientDT);
    S.Thumbs = &ListThumbs();
    FPropertyBar->Show(S);
    RefreshStylePanel();
    FTextPanel->SetTextGradientPresets(S.GradientPresets);

    TToolOptions Options;
    if (const TRow* Row = ToolRow(FShapeType)) {
        // Tool options always come from the tool row, never from a selected object. A stored brush
        // size of 2, for example, shows as 4.
        Options.BrushSize = ka::ReadClampedCell(*Row, prop::OutWidth.Column, 20, 4, 1000);
        Options.BrushFlow = ka::ReadClampedCell(*Row, prop::BrushFlow.Column, 100, 1, 100);
        Options.Tolerance = ka::ReadClampedCell(*Row, prop::FillTolerance.Column, 32, 0, 255);
    }
    const TRow* Config = ConfigRow();
    // The brush table's rows, or the built-in tips when it has none.
    Options.BrushPictures = &ListThumbs().Brush;
    // When the brush table has no pictures, the count of built-in tips is used instead, so the
    // stored index is fitted to the list that is actually shown.
    const int Brushes = Options.BrushPictures->empty() ? int(ka::BuiltInBrushStyles().size())
                                                       : int(Options.BrushPictures->size());
    Options.BrushTip = panels::BrushIndex(Config ? ka::ReadIntCell(*Config, BrushTipCell, 0) : 0, Brushes);
    FToolOptions->Show(FShapeType, Options);
    RefreshOptionPanels();
}
