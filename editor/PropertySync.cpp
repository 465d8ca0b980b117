// Property changes from the panels onto the tool's defaults and the
// selected objects, and the live colour preview of the colour drop-downs.

#include "editor/PropertySync.h"

#include "document/ImageDraw.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeRows.h"
#include "storage/KaDataTable.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

TPropertySync::TPropertySync(TDataTable* PropDT, TImageDraw* Doc, TShapeType Tool)
    : FPropDT(PropDT), FDoc(Doc), FTool(Tool)
{
}

void TPropertySync::StoreInToolRow(std::initializer_list<TPropertyValue> Values)
{
    // Nothing is stored without a table, without a tool, or when the tool's row index lies past
    // the table. The row index is the tool's enum value.
    if (!FPropDT || FTool == TShapeType::shNone || int(FTool) >= FPropDT->ItemCount())
        return;
    TRow& Row = *FPropDT->Items(int(FTool));
    for (const TPropertyValue& V : Values) {
        // The row grows so that the property's column exists before it is written.
        ka::EnsureCellCount(Row, V.Property.Column + 1);
        Row.Items(V.Property.Column).SetValue(V.Value);
    }
    FPropDT->SetDataChanged(true);
}

void TPropertySync::Commit(std::initializer_list<TPropertyValue> Values)
{
    StoreInToolRow(Values);
    // The tool's defaults change even when nothing is selected; the document changes only when
    // something is.
    if (!FDoc || FDoc->ObjectSelectedCount() == 0)
        return;
    Send(Values);
    // The step compares with the last one, not with the moment before: a
    // value shown while a slider moved or a colour was hovered is a change.
    FDoc->SetModified(true);
    // The document is marked modified before the undo step is saved.
    FDoc->SaveUndo();
}

void TPropertySync::Preview(std::initializer_list<TPropertyValue> Values)
{
    // A preview touches neither the tool's row nor the undo history.
    if (FDoc && FDoc->ObjectSelectedCount() > 0)
        Send(Values);
}

void TPropertySync::Send(std::initializer_list<TPropertyValue> Values)
{
    // Values needs at least one entry, since Last is end() - 1. Only the last value gets true as
    // SetProperty's third argument.
    const auto* Last = Values.end() - 1;
    for (const TPropertyValue& V : Values)
        FDoc->SetProperty(QString::fromUtf16(V.Property.Name), V.Value, &V == Last);
}

namespace {

bool IsText(const TImgShape& S)
{
    return S.ShapeType() == TShapeType::shText || S.ShapeType() == TShapeType::shCallout;
}

// The colour of Target an object has, and its switch.
bool ReadColor(const TImgShape& S, TColorTarget Target, int& Color, bool& On)
{
    switch (Target) {
    case TColorTarget::Outline:
        Color = S.Color();
        On = S.IsOutline();
        return true;
    case TColorTarget::Fill:
        Color = S.FillColor();
        On = S.IsFill();
        return true;
    case TColorTarget::Font:
    case TColorTarget::FontStroke:
        // Font colours exist only on text and callout shapes that are TImgText. They have no
        // switch, so On is always true.
        if (const auto* Text = dynamic_cast<const TImgText*>(&S); Text && IsText(S)) {
            Color = Target == TColorTarget::Font ? Text->Attributes().FontColor : Text->Attributes().FontStrokeColor;
            On = true;
            return true;
        }
        return false;
    }
    return false;
}

void WriteColor(TImgShape& S, TColorTarget Target, int Color, bool On)
{
    switch (Target) {
    case TColorTarget::Outline:
        S.SetColor(Color);
        S.SetIsOutline(On);
        break;
    case TColorTarget::Fill:
        S.SetFillColor(Color);
        S.SetIsFill(On);
        break;
    case TColorTarget::Font:
    case TColorTarget::FontStroke:
        // Writing a font colour ignores On and does not check the shape type.
        if (auto* Text = dynamic_cast<TImgText*>(&S))
            (Target == TColorTarget::Font ? Text->EditAttributes().FontColor : Text->EditAttributes().FontStrokeColor) =
                Color;
        break;
    }
    // Every write sets the change flag, even when the write did nothing.
    S.SetChanged2(true);
}

} // namespace

TColorPreview::TColorPreview(TImageDraw& Doc, TColorTarget Target)
    : FDoc(Doc), FTarget(Target), FWasChanged(Doc.Changed()), FWasModified(Doc.Modified())
{
    // Captures the colour and switch of each selected shape that has the target. Only those shapes
    // are touched by Hover and Restore.
    for (int i = 0; i < Doc.DT().ItemCount(); ++i) {
        TImgShape* S = ka::ShapeOf(*Doc.DT().Items(i));
        TKept Kept{S, 0, false};
        if (S && S->Selected() && ReadColor(*S, FTarget, Kept.Color, Kept.On))
            FKept.push_back(Kept);
    }
}

void TColorPreview::Hover(std::optional<int> Color)
{
    if (FKept.empty())
        return;
    FHovered = true;
    // Only outline and fill have a switch. A null colour turns it off and keeps the stored colour.
    // On a font target, a null colour changes nothing, but the picture is still redrawn.
    const bool Switched = FTarget == TColorTarget::Outline || FTarget == TColorTarget::Fill;
    if (Color) {
        for (TKept& K : FKept)
            WriteColor(*K.Shape, FTarget, *Color, true);
    } else if (Switched) {
        for (TKept& K : FKept)
            WriteColor(*K.Shape, FTarget, K.Color, false);
    }
    FDoc.Draw();
}

void TColorPreview::Restore()
{
    // Without a hover, nothing was written and nothing is restored.
    if (!FHovered)
        return;
    FHovered = false;
    for (const TKept& K : FKept)
        WriteColor(*K.Shape, FTarget, K.Color, K.On);
    // The document's changed and modified flags go back to what they were when the preview began.
    if (!FWasChanged)
        FDoc.SetUnchanged();
    FDoc.SetModified(FWasModified);
    FDoc.Draw();
}

void TColorSession::Open(TImageDraw* Doc, TColorTarget Target)
{
    // An open preview is restored before a new one starts.
    Close();
    if (Doc)
        FPreview.emplace(*Doc, Target);
}

void TColorSession::Hover(std::optional<int> Color)
{
    if (FPreview)
        FPreview->Hover(Color);
}

void TColorSession::Choose(TPropertySync& Sync, std::initializer_list<TPropertyValue> Values)
{
    // Back to the colours before the drop-down, so the choice is one change
    // of the history from them, however long the pointer rested on it.
    Close();
    Sync.Commit(Values);
}

void TColorSession::Close()
{
    if (FPreview)
        FPreview->Restore();
    FPreview.reset();
}

namespace panels {

QString OpacityText(int Opacity)
{
    // 128 gives 128 / 255 * 100 = 50.2, which rounds to "50%".
    return QString::number(int(std::nearbyint(Opacity / 255.0 * 100))) + u'%';
}

int WidthPageOf(int Width)
{
    // Widths 1 to 5 give page 0, 6 to 10 page 1, 200 page 39. Widths of 0 or below give page 0.
    return std::max(0, (Width - 1) / 5);
}

QString WidthButtonCaption(int Page, int Tag)
{
    // The number is right-aligned in 3 characters, 2 for width 10: page 0, tag 3 gives "  3 px";
    // page 1, tag 5 gives "10 px".
    const int Digits = Page == 1 && Tag == 5 ? 2 : 3;
    return QStringLiteral("%1 px").arg(Page * 5 + Tag, Digits);
}

// Mode m above 0 names preset row m - 1, which is item m + 1: item 2 is
// the first preset, mode 1, never the custom mode 0.
int TextGradientMenuItem(int Mode)
{
    // -1 gives 0, 0 (custom) gives 1, 1 gives 2. Modes below -1 count as -1.
    return std::max(Mode, -1) + 1;
}

int TextGradientModeOfItem(int Item)
{
    // The inverse of TextGradientMenuItem: 0 gives -1, 1 gives 0, 2 gives 1. Negative items give
    // -1.
    return std::max(Item, 0) - 1;
}

int BrushIndex(int Stored, int BrushCount)
{
    // -1 when there are no brushes; otherwise the stored index is clamped into 0 to BrushCount -
    // 1.
    if (BrushCount <= 0)
        return -1;
    return std::clamp(Stored, 0, BrushCount - 1);
}

TPanelParts PanelPartsOf(TShapeType Tool)
{
    using enum TShapeType;
    const auto In = [Tool](std::initializer_list<TShapeType> Tools) {
        return std::find(Tools.begin(), Tools.end(), Tool) != Tools.end();
    };
    const int T = int(Tool);
    TPanelParts Parts;
    Parts.Width = !In({shNone, shCrop, shZoom, shSmall, shFill, shHLRect, shSelection, shBrush, shHand, shRuler,
                       shCloneStamp, shGradientFill});
    Parts.Opacity = !In({shNone, shCrop, shZoom, shEraser, shFill, shSelection, shHand, shRuler});
    // Pen style is only offered where width is.
    Parts.PenStyle = Parts.Width && !In({shLines, shEraser, shPencil, shBrush, shCloneStamp, shGradientFill});
    // The range check excludes every tool whose enum value lies from shPencil to shGradientFill.
    Parts.OutlineColor = !In({shNone, shCrop, shZoom, shEraser, shSmall, shFill, shHLRect, shSelection}) &&
                         !(T >= int(shPencil) && T <= int(shGradientFill));
    // Fill colour depends on enum order: the ranges shText to shCallout and shEllipse to shBrush,
    // plus shRectangle.
    Parts.FillColor = Tool == shRectangle || (T >= int(shText) && T <= int(shCallout)) ||
                      (T >= int(shEllipse) && T <= int(shBrush));
    Parts.Effects = In({shArrow, shRectangle, shLines, shLine, shText, shPolygon, shHLRect, shCallout, shEllipse,
                        shFreeShape});
    Parts.ArrowHeads = Tool == shArrow;
    return Parts;
}

} // namespace panels
