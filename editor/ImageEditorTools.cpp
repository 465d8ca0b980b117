// The main window's tool state: the current tool, its buttons, its
// default properties and its cursor.

#include "editor/ImageEditorForm.h"

#include "editor/Icons.h"
#include "editor/InPlaceText.h"
#include "editor/OperationTarget.h"
#include "editor/PictureView.h"
#include "editor/TextPanel.h"
#include "editor/ToolCursors.h"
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
// Column indexes of a tool's row. LoadToolStyle reads them, clamping opacity to 0..255 and falling
// back to 255 when the cell is absent.
constexpr int FillColorCell = 15;

// The rotation handles' cursor.
constexpr int CursorRotate = 20;

// Maps the document's cursor kinds to Qt cursors. The split kinds share the resize cursors,
// rotation uses a tool cursor, and any kind not listed falls back to the arrow.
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

// Null when no file list exists or the list has no document, so callers must check the result.
TImageDraw* TfrmImageEditor::Document() const
{
    return FFiles ? FFiles->Document() : nullptr;
}

// The selection kind is kept in the StyleId cell of the shSelection row and clamped to 0..10. When
// the table or that row is missing, the result is 0.
int TfrmImageEditor::SelectionKind() const
{
    if (FPresets.PropDT && int(TShapeType::shSelection) < FPresets.PropDT->ItemCount())
        return ka::ReadClampedCell(*FPresets.PropDT->Items(int(TShapeType::shSelection)), TImgShape::StyleIdCell, 0, 0, 10);
    return 0;
}

// Tag is cast straight to TShapeType. Text, free-shape and effect drawing are ended before the
// tool changes, so none of them carries on under the new tool.
void TfrmImageEditor::ShapeToolClicked(int Tag)
{
    FRedacting = false;
    CommitTextEdits();
    EndFreeShapeDrawing();
    EndEffectDrawing();
    TImageDraw* Doc = Document();
    // The crop frame belongs to the crop tool: it would go on darkening
    // what another tool paints outside it.
    if (Doc && TShapeType(Tag) != TShapeType::shCrop)
        DropCropFrame(*Doc);
    // Objects are deselected only when there is no region selection, so an existing selection
    // survives the tool change.
    if (Doc && !Doc->SelectionExists()) {
        Doc->SelectShape(TSelectMode::selNone, -1);
        Doc->Draw();
    }
    SelectTool(TShapeType(Tag));
    LoadToolStyle();
    SyncToolButtons();
}

// SelectionKind reads back the Kind stored here. The redact kind is never stored: a rectangle is
// stored instead, and FRedacting remembers the difference.
void TfrmImageEditor::SelectionToolClicked(int Kind)
{
    // The redact tool drags rectangle selections that are covered at once.
    FRedacting = Kind == ka::skRedact;
    if (FRedacting)
        Kind = ka::skRectangle;
    CommitTextEdits();
    EndFreeShapeDrawing();
    EndEffectDrawing();
    TImageDraw* Doc = Document();
    if (Doc)
        DropCropFrame(*Doc);
    // As with shape tools, an existing region selection is kept, and otherwise the objects are
    // deselected.
    if (Doc && !Doc->SelectionExists()) {
        Doc->SelectShape(TSelectMode::selNone, -1);
        Doc->Draw();
    }
    SelectTool(TShapeType::shSelection);
    // Writes the kind into the shSelection row. If that row is absent, the kind is not kept and
    // SelectionKind returns 0.
    if (FPresets.PropDT && int(TShapeType::shSelection) < FPresets.PropDT->ItemCount())
        FPresets.PropDT->Items(int(TShapeType::shSelection))->Items(TImgShape::StyleIdCell).SetValue(Kind);
    LoadToolStyle();
    SyncToolButtons();
}

void TfrmImageEditor::SelectTool(TShapeType Tool)
{
    FShapeType = Tool;
    // FShapeType_B keeps the last real tool, because shNone and shSmall never overwrite it.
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
        // Each value is clamped to its range. For example, a stored opacity of 300 reads as 255, a
        // missing StyleId reads as 0, and a style of 150 reads as 100.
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
        // The 1×1 bitmap only gives the object a target. Its attributes come from the row alone.
        TImgText Defaults(nullptr, 0, &Unused);
        Defaults.SetShapeType(FShapeType);
        Defaults.ReadRow(*Props->Items(int(FShapeType)));
        FTextPanel->ShowAttributes(FShapeType, Defaults.StyleId(), Defaults.Attributes());
    }
    RefreshPropertyBar();
    SyncRulerReadout();
}

// When Step is false, the document changes without an undo step. Typed text arrives this way, and
// its step comes when the text is committed.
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
        // The row is grown so that the column exists. For example, Text at column 54 needs 55
        // cells.
        ka::EnsureCellCount(Row, Column->second + 1);
        // Only the two free-text values are escaped, while the others are stored as number text.
        const bool Escaped = Name == u"FontName" || Name == u"Text";
        Row.Items(Column->second).SetText(Escaped ? EscapeText(Value) : Value);
        FPresets.PropDT->SetDataChanged(true);
    }
    // A frame chosen for a text box without one is shown: else the choice
    // would change nothing to be seen.
    if (Name == u"StyleId" && FShapeType == TShapeType::shText)
        ShowTextBoxFrame();
    TImageDraw* Doc = Document();
    // The tool's row is updated even when nothing is selected, but the document changes only when
    // objects are selected.
    if (!Doc || Doc->ObjectSelectedCount() == 0)
        return;
    // Values other than Text and FontName are parsed with toInt, so text that is not a number
    // becomes 0.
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
        // Outline is switched on only when the row has neither outline nor fill, so an existing
        // fill-only setting is left alone.
        if (!ka::ReadBoolCell(Row, IsOutlineCell, false) && !ka::ReadBoolCell(Row, IsFillCell, false)) {
            ka::EnsureCellCount(Row, IsOutlineCell + 1);
            Row.Items(IsOutlineCell).SetAsBool(true);
            FPresets.PropDT->SetDataChanged(true);
        }
    }
    TImageDraw* Doc = Document();
    const auto* Text = Doc ? dynamic_cast<const TImgText*>(Doc->Shape()) : nullptr;
    // Applies only to a selected text object whose frame is not painted yet.
    if (Text && Text->Selected() && !Text->FramePainted())
        Doc->SetProperty(QStringLiteral("IsOutline"), 1, false);
}

void TfrmImageEditor::SyncToolButtons()
{
    // Redact gets its own button, although the stored selection kind is rectangle.
    FToolPanels->SyncToolButtons(FShapeType, FRedacting ? ka::skRedact : SelectionKind());
}

void TfrmImageEditor::UpdateImageCursor()
{
    TImageDraw* Doc = Document();
    // Painting tools and brushes draw their own outline; during a drag the
    // cursor and what the press picked stay as they are.
    if (!Doc || Doc->ControlMode() != TControlMode::cmObject || FMouseDownLeft)
        return;
    const int Kind = SelectionKind();
    // While a selection is being dragged out without a modify key, the cursor is left as it is.
    if (FShapeType == TShapeType::shSelection && Doc->ShapeCreating() && FModifySelection == 0)
        return;
    ka::TCursorQuery Q;
    Q.Tool = FShapeType;
    Q.SelectionKind = Kind;
    Q.Alt = FPressAlt;
    Q.Shift = FPressSht;
    Q.ModifySelection = FModifySelection;
    Q.SelectionExists = Doc->SelectionExists();
    Q.SelectionLifted = Q.SelectionExists && Doc->SelectionBitmapExists();
    Q.Document = Doc->GetShapeCursor(FX2A, FY2A, FX2, FY2);
    // ToolCursorNumber chooses among three cases: CursorOfDocument uses the document's own cursor
    // map, CursorArrow gives the arrow, and any other number is a tool cursor.
    const int N = ka::ToolCursorNumber(Q);
    const QCursor Cursor = N == ka::CursorOfDocument ? DocumentCursor(Q.Document)
                           : N == ka::CursorArrow    ? QCursor(Qt::ArrowCursor)
                                                     : ToolCursor(N);
    FView->viewport()->setCursor(Cursor);
}

void TfrmImageEditor::DropSelectionOrObjects(bool SaveUndo)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // Deleting a region selection or crop shape can make an undo step. If there was nothing to
    // delete, the objects are only deselected, and no step is made.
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
    // The step is saved only after a successful delete, and only if none was saved since. The flag
    // is cleared either way, so a second call does nothing.
    if (FDeleteSelectionOrCopSuccess && Doc && !Doc->SaveUndoDone()) {
        Doc->SetModified(true);
        Doc->SaveUndo();
    }
    FDeleteSelectionOrCopSuccess = false;
}

QPoint TfrmImageEditor::ViewCenter() const
{
    // Rounds to the nearest pixel. For example, the point (10.5, 3.4) becomes (11, 3).
    const QPointF C = ViewCenterPoint();
    return {qRound(C.x()), qRound(C.y())};
}
