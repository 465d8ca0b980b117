// The main window's tool state: the current tool, its buttons, its
// default properties and its cursor.

#include "editor/ImageEditorForm.h"

#include "editor/Icons.h"
#include "editor/InPlaceText.h"
#include "editor/PictureView.h"
#include "editor/TextPanel.h"
#include "editor/ToolPanels.h"

#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeRows.h"

#include "storage/KaDataTable.h"

#include <QtGui/QCursor>

#include <map>

namespace {

// Cells of a tool's row of the default-property table.
constexpr int OpacityCell = 16;
constexpr int FillColorCell = 15;

// The cursor numbers of the tools and the document's answer "the tool's own".
constexpr int CursorZoom = 10;
constexpr int CursorPencil = 11;
constexpr int CursorHand = 14;
constexpr int CursorRotate = 20;
constexpr int CursorCross = 30;
constexpr int CursorLasso = 33;
constexpr int CursorPolyLasso = 36;
constexpr int CursorNodeLasso = 39;
constexpr int CursorMoveCut = 45;
constexpr int CursorMove = 46;
constexpr int CursorMoveCopy = 47;

QCursor DocumentCursor(TDocumentCursor C)
{
    switch (C) {
    case TDocumentCursor::dcSizeAll:
        return Qt::SizeAllCursor;
    case TDocumentCursor::dcSizeNWSE:
        return Qt::SizeFDiagCursor;
    case TDocumentCursor::dcSizeNESW:
        return Qt::SizeBDiagCursor;
    case TDocumentCursor::dcSizeNS:
    case TDocumentCursor::dcSplitUpDown:
        return Qt::SizeVerCursor;
    case TDocumentCursor::dcSizeWE:
    case TDocumentCursor::dcSplitLeftRight:
        return Qt::SizeHorCursor;
    case TDocumentCursor::dcRotate:
        return ToolCursor(CursorRotate);
    case TDocumentCursor::dcHand:
        return Qt::PointingHandCursor;
    case TDocumentCursor::dcRuler:
        return Qt::CrossCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

TImageDraw* TfrmImageEditor::Document() const
{
    return FFiles ? FFiles->Document() : nullptr;
}

int TfrmImageEditor::SelectionKind() const
{
    if (FPresets.PropDT && int(TShapeType::shSelection) < FPresets.PropDT->ItemCount())
        return ka::ReadClampedCell(*FPresets.PropDT->Items(int(TShapeType::shSelection)), TImgShape::StyleIdCell, 0, 0, 10);
    return 0;
}

void TfrmImageEditor::ShapeToolClicked(int Tag)
{
    CommitTextEdits();
    EndFreeShapeDrawing();
    EndEffectDrawing();
    TImageDraw* Doc = Document();
    if (Doc && !Doc->SelectionExists()) {
        Doc->SelectShape(TSelectMode::selNone, -1);
        Doc->Draw();
    }
    SelectTool(TShapeType(Tag));
    LoadToolStyle();
    SyncToolButtons();
}

void TfrmImageEditor::SelectionToolClicked(int Kind)
{
    CommitTextEdits();
    EndFreeShapeDrawing();
    EndEffectDrawing();
    TImageDraw* Doc = Document();
    if (Doc && !Doc->SelectionExists()) {
        Doc->SelectShape(TSelectMode::selNone, -1);
        Doc->Draw();
    }
    SelectTool(TShapeType::shSelection);
    if (FPresets.PropDT && int(TShapeType::shSelection) < FPresets.PropDT->ItemCount())
        FPresets.PropDT->Items(int(TShapeType::shSelection))->Items(TImgShape::StyleIdCell).SetValue(Kind);
    LoadToolStyle();
    SyncToolButtons();
}

void TfrmImageEditor::SelectTool(TShapeType Tool)
{
    FShapeType = Tool;
    if (Tool != TShapeType::shNone && Tool != TShapeType::shSmall)
        FShapeType_B = Tool;
    if (TImageDraw* Doc = Document()) {
        Doc->SetToolType(int(Tool));
        Doc->SetControlMode(TControlMode::cmObject);
        PrepareToolOnDocument(*Doc, Tool);
    }
}

void TfrmImageEditor::LoadToolStyle()
{
    const TDataTable* Props = FPresets.PropDT.get();
    if (Props && int(FShapeType) < Props->ItemCount()) {
        const TRow& Row = *Props->Items(int(FShapeType));
        FShapeStyleId = ka::ReadClampedCell(Row, TImgShape::StyleIdCell, 0, 0, 100);
        FShapeOpacity = ka::ReadClampedCell(Row, OpacityCell, 255, 0, 255);
        FShapeFillColor = ka::ReadClampedCell(Row, FillColorCell, 0, INT_MIN, INT_MAX);
    }
    // The text panel shows the selected text, else the tool's defaults.
    const TImageDraw* Doc = Document();
    const auto* Text = Doc ? dynamic_cast<const TImgText*>(Doc->Shape()) : nullptr;
    const bool TextTool = FShapeType == TShapeType::shText || FShapeType == TShapeType::shCallout;
    const bool TextSelected = Text && Text->Selected();
    FTextPanel->setVisible(TextSelected || TextTool);
    if (TextSelected) {
        FTextPanel->ShowAttributes(Text->ShapeType(), Text->StyleId(), Text->Attributes());
    } else if (TextTool && Props && int(FShapeType) < Props->ItemCount()) {
        // An object of the tool's row, never painted, reads the row's text columns.
        TBitmap32 Unused(1, 1);
        TImgText Defaults(nullptr, 0, &Unused);
        Defaults.SetShapeType(FShapeType);
        Defaults.ReadRow(*Props->Items(int(FShapeType)));
        FTextPanel->ShowAttributes(FShapeType, Defaults.StyleId(), Defaults.Attributes());
    }
    RefreshPropertyBar();
    SyncRulerReadout();
}

void TfrmImageEditor::TextPanelChanged(const QString& Name, const QString& Value, bool Step)
{
    // The columns of a text tool's row that the panel sets.
    static const std::map<QString, int> ToolColumns = {
        {QStringLiteral("StyleId"), TImgShape::StyleIdCell},    {QStringLiteral("FontName"), 40},
        {QStringLiteral("FontSize"), 41},            {QStringLiteral("FontBold"), 43},
        {QStringLiteral("FontItalic"), 44},          {QStringLiteral("FontUnderline"), 45},
        {QStringLiteral("DirectionVertical"), 48},   {QStringLiteral("Text"), 54},
        {QStringLiteral("Alignment"), 46},           {QStringLiteral("Layout"), 47},
        {QStringLiteral("FontStroke"), 49},          {QStringLiteral("FontStrokeEmpty"), 55},
        {QStringLiteral("FontStrokeWidth"), 56},
    };
    const bool TextTool = FShapeType == TShapeType::shText || FShapeType == TShapeType::shCallout;
    if (const auto Column = ToolColumns.find(Name);
        TextTool && Column != ToolColumns.end() && FPresets.PropDT && int(FShapeType) < FPresets.PropDT->ItemCount()) {
        TRow& Row = *FPresets.PropDT->Items(int(FShapeType));
        ka::EnsureCellCount(Row, Column->second + 1);
        const bool Escaped = Name == u"FontName" || Name == u"Text";
        Row.Items(Column->second).SetText(Escaped ? EscapeText(Value) : Value);
        FPresets.PropDT->SetDataChanged(true);
    }
    // A frame chosen for a text box without one is shown: else the choice
    // would change nothing to be seen.
    if (Name == u"StyleId" && FShapeType == TShapeType::shText)
        ShowTextBoxFrame();
    TImageDraw* Doc = Document();
    if (!Doc || Doc->ObjectSelectedCount() == 0)
        return;
    if (Name == u"Text" || Name == u"FontName")
        Doc->SetPropertyStr(Name, Value, true);
    else
        Doc->SetProperty(Name, Value.toInt(), true);
    if (Step)
        Doc->SaveUndo();
    // A caret in the object follows what the panel changed.
    FInPlace->Refresh();
}

void TfrmImageEditor::ShowTextBoxFrame()
{
    constexpr int IsOutlineCell = 20, IsFillCell = 21;
    if (FPresets.PropDT && int(TShapeType::shText) < FPresets.PropDT->ItemCount()) {
        TRow& Row = *FPresets.PropDT->Items(int(TShapeType::shText));
        if (!ka::ReadBoolCell(Row, IsOutlineCell, false) && !ka::ReadBoolCell(Row, IsFillCell, false)) {
            ka::EnsureCellCount(Row, IsOutlineCell + 1);
            Row.Items(IsOutlineCell).SetAsBool(true);
            FPresets.PropDT->SetDataChanged(true);
        }
    }
    TImageDraw* Doc = Document();
    const auto* Text = Doc ? dynamic_cast<const TImgText*>(Doc->Shape()) : nullptr;
    if (Text && Text->Selected() && !Text->FramePainted())
        Doc->SetProperty(QStringLiteral("IsOutline"), 1, false);
}

void TfrmImageEditor::SyncToolButtons()
{
    FToolPanels->SyncToolButtons(FShapeType, SelectionKind());
}

void TfrmImageEditor::UpdateImageCursor()
{
    TImageDraw* Doc = Document();
    if (!Doc || Doc->ControlMode() != TControlMode::cmObject)
        return;
    const int Kind = SelectionKind();
    if (FShapeType == TShapeType::shSelection && Doc->ShapeCreating() && FModifySelection == 0)
        return;
    QCursor Cursor;
    if (FShapeType == TShapeType::shSelection && Kind == ka::skMoveSelection) {
        const int N = !Doc->SelectionExists() ? CursorMove
                      : FPressAlt             ? CursorMoveCopy
                      : Doc->SelectionBitmapExists() ? CursorMove
                                                     : CursorMoveCut;
        Cursor = ToolCursor(N);
    } else {
        const bool ToolsOwn = FPressAlt || (FPressSht && FShapeType == TShapeType::shSelection && Kind != ka::skNodeLasso) ||
                              FModifySelection > 0;
        const TDocumentCursor C = ToolsOwn ? TDocumentCursor::dcTool : Doc->GetShapeCursor(FX2A, FY2A, FX2, FY2);
        if (C != TDocumentCursor::dcTool) {
            Cursor = DocumentCursor(C);
        } else if (FShapeType == TShapeType::shSelection) {
            // Plain, adding (Shift) or taking away (Alt) variants follow the base number.
            const int Variant = (FModifySelection & 2) || FPressAlt ? 2 : (FModifySelection & 1) || FPressSht ? 1 : 0;
            const int Base = Kind == ka::skPolygonLasso ? CursorPolyLasso : Kind == ka::skLasso ? CursorLasso : CursorCross;
            Cursor = ToolCursor(Kind == ka::skNodeLasso ? CursorNodeLasso : Base + Variant);
        } else if (FShapeType == TShapeType::shZoom) {
            Cursor = ToolCursor(CursorZoom);
        } else if (FShapeType == TShapeType::shLines) {
            Cursor = ToolCursor(CursorPencil);
        } else if (FShapeType == TShapeType::shHand) {
            Cursor = ToolCursor(CursorHand);
        } else if (FShapeType == TShapeType::shRuler) {
            Cursor = ToolCursor(CursorCross);
        } else {
            Cursor = Qt::ArrowCursor;
        }
    }
    FView->viewport()->setCursor(Cursor);
}

void TfrmImageEditor::DropSelectionOrObjects(bool SaveUndo)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    if (Doc->DeleteSelectionCropShape(true)) {
        if (SaveUndo)
            Doc->SaveUndo();
    } else {
        Doc->SelectShape(TSelectMode::selNone, -1);
    }
    Doc->Draw();
}

void TfrmImageEditor::CommitPendingUndo()
{
    TImageDraw* Doc = Document();
    if (FDeleteSelectionOrCopSuccess && Doc && !Doc->SaveUndoDone()) {
        Doc->SetModified(true);
        Doc->SaveUndo();
    }
    FDeleteSelectionOrCopSuccess = false;
}

QPoint TfrmImageEditor::ViewCenter() const
{
    const QPointF C = ViewCenterPoint();
    return {qRound(C.x()), qRound(C.y())};
}
