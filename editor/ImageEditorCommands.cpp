// Keys on the picture view and the editing commands: each works on the
// current document and ends with a redraw and one step of the history.

#include "editor/ImageEditorForm.h"

#include "editor/EditCommandState.h"
#include "editor/InPlaceText.h"
#include "editor/KeyRouting.h"
#include "editor/OperationTarget.h"
#include "editor/PictureFiles.h"
#include "editor/PictureView.h"
#include "editor/ToolPanels.h"

#include "settings/LangText.h"

#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"
#include "objects/RowCells.h"
#include "platform/Clipboard.h"
#include "common/Color32.h"

#include <QtCore/QTimer>

namespace {

// Shown when a selection command meets a selection that cannot be used.
constexpr TTextId SelectionUnusable{1, 125};

} // namespace

// Returns true when the command was handled. The commands before the second switch work without a
// picture. The ones after it need Document() and report false when there is no document, letting
// the key go elsewhere.
bool TfrmImageEditor::RunKeyCommand(ka::TKeyCommand Command, int Key)
{
    using enum ka::TKeyCommand;
    // The key is consumed even when saving is disabled.
    if (Command == kcSave) {
        if (actSave->isEnabled())
            SaveCommand();
        return true;
    }
    if (Command == kcZoomToggle) {
        FView->SetZoomPercent(ka::ZoomToggleTarget(FView->ZoomPercent()));
        return true;
    }
    if (Command == kcPasteAsNewPicture) {
        // The key is consumed whether or not the clipboard holds a bitmap.
        if (ka::ClipboardBitmapSize())
            FFiles->ActivatePicture(QString(), false, {TBitmap32(), TBitmap32(), true});
        return true;
    }
    switch (Command) {
    case kcNew:
        NewCommand();
        return true;
    case kcOpen:
        OpenCommand();
        return true;
    case kcClose:
        ClosePictureCommand();
        return true;
    case kcZoomIn:
        FView->ZoomIn();
        return true;
    case kcZoomOut:
        FView->ZoomOut();
        return true;
    case kcToolKey:
        // ClickToolOfKey's answer is passed through, so a key without a tool stays unhandled.
        return FToolPanels->ClickToolOfKey(Key);
    default:
        break;
    }
    TImageDraw* Doc = Document();
    if (!Doc)
        return false;
    switch (Command) {
    case kcEscape:
        EscapeCommand();
        break;
    case kcNudge:
        NudgeSelection(Key);
        break;
    case kcDelete:
        // While a multi-click shape other than a polygon click is being made, Delete removes the
        // shape's last point instead of deleting anything. FX and FY follow the new last point; if
        // no points are left, they keep their old values.
        if (MultiClickCreating() && !PolygonClicking()) {
            auto* Selection = static_cast<TImgSelection*>(Doc->Shape());
            Selection->DeleteLastPoint();
            if (!Selection->Points().empty()) {
                FX = Selection->Points().back().x();
                FY = Selection->Points().back().y();
            }
            Doc->Draw();
        } else {
            DeleteCommand();
        }
        break;
    case kcCrop:
        // Cropping runs only when a crop frame exists and is enabled.
        if (Doc->CropExists() && Doc->CropEnabled())
            CropCommand();
        break;
    case kcSelectAllObjects:
        SelectAllObjects();
        break;
    case kcCopyMerged:
        CopyMergedCommand();
        break;
    case kcCopy:
        CopyCommand();
        break;
    case kcCut:
        CutCommand();
        break;
    case kcPaste:
        PasteCommand();
        break;
    case kcDropSelection:
        // A step is saved and the view redrawn only when DeleteSelectionCropShape reports that it
        // removed something.
        if (Doc->SelectionExists() && Doc->DeleteSelectionCropShape(true)) {
            Doc->SaveUndo();
            Doc->Draw();
        }
        break;
    case kcFillSelection:
        FillSelectionCommand();
        break;
    case kcMerge:
        // Merging needs at least one selected shape.
        if (Doc->ShapeSelectedCount() > 0) {
            Doc->Flatten(false);
            AfterEdit();
        }
        break;
    case kcUndo:
        UndoCommand();
        break;
    case kcRedo:
        RedoCommand();
        break;
    default:
        // Commands not listed here stay unhandled.
        return false;
    }
    return true;
}

void TfrmImageEditor::FillSelectionCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->SelectionExists() || Doc->ShapeCreating())
        return;
    const TRow* Row = ToolRow(TShapeType::shFill);
    constexpr int FillColorCell = 15;
    // The colour comes from cell 15 of the fill tool's row. Without that row, table colour 0 is
    // used.
    Doc->Fill(0, 0, ka::TableColorToColor32(Row ? ka::ReadIntCell(*Row, FillColorCell, 0) : 0));
    Doc->SaveUndo();
    Doc->Draw();
    UpdateCommandState();
}

// Callers check for a document first, since this one does not. The picture is drawn before the
// step is saved.
void TfrmImageEditor::AfterEdit()
{
    TImageDraw* Doc = Document();
    Doc->Draw();
    Doc->SaveUndo();
    UpdateCommandState();
}

void TfrmImageEditor::UndoCommand()
{
    // Pending text edits are committed before the undo index is checked.
    CommitTextEdits();
    TImageDraw* Doc = Document();
    // An index of 0 means there is no earlier step to return to.
    if (!Doc || Doc->UndoIndex() <= 0)
        return;
    Doc->Undo();
    Doc->Draw();
    // Undo can change the picture's size, so the size label is refreshed.
    UpdateImageSizeLabel();
    UpdateCommandState();
}

void TfrmImageEditor::RedoCommand()
{
    CommitTextEdits();
    TImageDraw* Doc = Document();
    // Redo needs a later step. For example, with 5 steps and the index at 4, there is nothing to
    // redo.
    if (!Doc || Doc->UndoIndex() >= Doc->UndoCount() - 1)
        return;
    Doc->Redo();
    Doc->Draw();
    UpdateImageSizeLabel();
    UpdateCommandState();
}

void TfrmImageEditor::RestoreCommand()
{
    CommitTextEdits();
    EndEffectDrawing();
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    // The crop frame is dropped before the picture is restored.
    Doc->DeleteCropShape();
    Doc->ImageRestore();
    AfterEdit();
    UpdateImageSizeLabel();
}

// Ends effect drawing first in every case. Returns true when there is no region selection or when
// crop is enabled; otherwise it tells the user and returns false.
bool TfrmImageEditor::SelectionOpAllowed()
{
    EndEffectDrawing();
    const TImageDraw* Doc = Document();
    if (!Doc->SelectionExists() || Doc->CropEnabled())
        return true;
    Inform(LangText(SelectionUnusable));
    return false;
}

void TfrmImageEditor::DeleteCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc || !ka::CanDelete(ka::EditStateOf(*Doc)))
        return;
    // Without a selection, the selected objects are deleted. With a floating selection bitmap,
    // that bitmap is removed. Otherwise the selected region is cleared, if the selection is
    // usable.
    if (!Doc->SelectionExists())
        Doc->DeleteShapes(nullptr);
    else if (Doc->SelectionBitmapExists())
        Doc->DeleteSelectionCropShape(false);
    else if (SelectionOpAllowed())
        Doc->DeleteSelection();
    else
        return;
    AfterEdit();
}

void TfrmImageEditor::CutCommand()
{
    TImageDraw* Doc = Document();
    // With nothing to cut the clipboard keeps what it holds.
    if (!Doc || !ka::CanCut(ka::EditStateOf(*Doc)))
        return;
    if (Doc->SelectionExists()) {
        if (!SelectionOpAllowed())
            return;
        // The selection's content goes out first, then its shape is removed.
        Doc->CutSelection();
        Doc->DeleteSelectionCropShape(false);
    } else {
        Doc->CutShape();
    }
    AfterEdit();
}

void TfrmImageEditor::CopyCommand()
{
    TImageDraw* Doc = Document();
    // With nothing to copy the clipboard keeps what it holds.
    if (!Doc || !ka::CanCopy(ka::EditStateOf(*Doc)))
        return;
    if (!Doc->SelectionExists()) {
        // Copying makes no history step, so this command does not call AfterEdit.
        Doc->CopyShape();
        // A sticker's picture also goes to other programs.
        if (Doc->ShapeType() == TShapeType::shSmall)
            Doc->CopySmallToClipboard();
    } else if (SelectionOpAllowed())
        Doc->CopySelection(false);
}

void TfrmImageEditor::CopyMergedCommand()
{
    TImageDraw* Doc = Document();
    if (Doc && ka::CanCopyMerged(ka::EditStateOf(*Doc)) && SelectionOpAllowed())
        Doc->CopySelection(true);
}

void TfrmImageEditor::PasteCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->PasteEnabled())
        return;
    // Selections and objects are dropped before the paste.
    DropSelectionOrObjects(false);
    // At the mouse when it was last seen on the picture, else in the middle of the view.
    if (FX2 > 0 && FY2 > 0 && FX2 < Doc->Width() && FY2 < Doc->Height()) {
        Doc->Paste(FX2, FY2);
    } else {
        const QPoint Centre = ViewCenter();
        Doc->Paste(Centre.x(), Centre.y(), nullptr, false, true);
    }
    AfterEdit();
}

void TfrmImageEditor::SelectAllObjects()
{
    if (TImageDraw* Doc = Document()) {
        Doc->SelectShape(TSelectMode::selAll, -1);
        Doc->Draw();
    }
}

void TfrmImageEditor::NudgeSelection(int Key)
{
    TImageDraw* Doc = Document();
    if (!Doc || Doc->ObjectSelectedCount() == 0)
        return;
    // Move-selection mode is switched on only when the selection tool is in its move-selection
    // kind; in every other case it is switched off.
    if (TImgSelection* Selection = Doc->RegionSelection())
        Selection->SetUseMoveSelection(FShapeType == TShapeType::shSelection &&
                                       SelectionKind() == ka::skMoveSelection);
    Doc->MoveShapeByArrowKey(Key);
    AfterEdit();
}

void TfrmImageEditor::EscapeCommand()
{
    TImageDraw* Doc = Document();
    // An active in-place text editor is closed first, even when there is no document.
    if (FInPlace->Active()) {
        EndInPlaceText();
        return;
    }
    if (!Doc)
        return;
    // Checked in order, and only the first matching case runs.
    if (Doc->ShapeCreating() && (FMouseDownLeft || MultiClickCreating() || DrawnFreeShape())) {
        // The object being made is given up: no object, no step.
        Doc->CreateShapeOver(true);
        FCancelCreatingShape = true;
    } else if (FMouseDownLeft && FMouseDownLeftAndMoved) {
        // Moved or resized objects go back to where the current step has them.
        Doc->Godo(true);
        FCancelCreatingShape = true;
    } else if (FMouseDownLeft) {
        FCancelCreatingShape = true;
    } else if (DropCropFrame(*Doc)) {
        UpdateCommandState();
    } else if (Doc->ObjectSelectedCount() > 0) {
        Doc->SelectShape(TSelectMode::selNone, -1);
    } else {
        return;
    }
    // Reached only after one of the cases above acted; the final else returns before this point.
    FMouseDownLeft = false;
    FShapeMoved = false;
    FAutoScroll->stop();
    Doc->Draw();
    UpdateImageCursor();
}
