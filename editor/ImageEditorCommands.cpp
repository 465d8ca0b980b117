// Keys on the picture view and the editing commands: each works on the
// current document and ends with a redraw and one step of the history.

#include "editor/ImageEditorForm.h"

#include "editor/InPlaceText.h"
#include "editor/PictureView.h"

#include "settings/LangText.h"

#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>

namespace {

// Shown when a selection command meets a selection that cannot be used.
constexpr TTextId SelectionUnusable{1, 125};

} // namespace

bool TfrmImageEditor::ViewKeyPress(QKeyEvent* Event)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return false;
    const bool Ctrl = Event->modifiers() & Qt::ControlModifier;
    const bool Shift = Event->modifiers() & Qt::ShiftModifier;
    if (FInPlace->Active() && Event->key() != Qt::Key_Escape && FInPlace->KeyPress(*Event))
        return true;
    switch (Event->key()) {
    case Qt::Key_Escape:
        EscapeCommand();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        NudgeSelection(Event->key());
        return true;
    case Qt::Key_Delete:
        if (MultiClickCreating()) {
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
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!Doc->CropExists())
            return false;
        CropCommand();
        return true;
    case Qt::Key_F3:
        FView->SetZoomPercent(FView->ZoomPercent() == 100 ? 1600 : 100);
        return true;
    default:
        break;
    }
    if (!Ctrl)
        return false;
    switch (Event->key()) {
    case Qt::Key_A:
        SelectAllObjects();
        return true;
    case Qt::Key_C:
        CopyCommand();
        return true;
    case Qt::Key_X:
        CutCommand();
        return true;
    case Qt::Key_V:
        PasteCommand();
        return true;
    case Qt::Key_D:
        if (Doc->SelectionExists() && Doc->DeleteSelectionCropShape(true)) {
            Doc->SaveUndo();
            Doc->Draw();
        }
        return true;
    case Qt::Key_M:
        if (Doc->ObjectSelectedCount() > 0) {
            Doc->Flatten(false);
            AfterEdit();
        }
        return true;
    case Qt::Key_Z:
        Shift ? RedoCommand() : UndoCommand();
        return true;
    default:
        return false;
    }
}

void TfrmImageEditor::AfterEdit()
{
    TImageDraw* Doc = Document();
    Doc->Draw();
    Doc->SaveUndo();
    UpdateCommandState();
}

void TfrmImageEditor::UndoCommand()
{
    CommitTextEdits();
    TImageDraw* Doc = Document();
    if (!Doc || Doc->UndoIndex() <= 0)
        return;
    Doc->Undo();
    Doc->Draw();
    UpdateImageSizeLabel();
    UpdateCommandState();
}

void TfrmImageEditor::RedoCommand()
{
    CommitTextEdits();
    TImageDraw* Doc = Document();
    if (!Doc || Doc->UndoIndex() >= Doc->UndoCount() - 1)
        return;
    Doc->Redo();
    Doc->Draw();
    UpdateImageSizeLabel();
    UpdateCommandState();
}

void TfrmImageEditor::RestoreCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    Doc->DeleteCropShape();
    Doc->ImageRestore();
    AfterEdit();
    UpdateImageSizeLabel();
}

bool TfrmImageEditor::SelectionOpAllowed()
{
    const TImageDraw* Doc = Document();
    if (!Doc->SelectionExists() || Doc->CropEnabled())
        return true;
    Inform(LangText(SelectionUnusable));
    return false;
}

void TfrmImageEditor::DeleteCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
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
    if (!Doc)
        return;
    if (Doc->SelectionExists()) {
        if (!SelectionOpAllowed())
            return;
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
    if (!Doc)
        return;
    if (!Doc->SelectionExists()) {
        Doc->CopyShape();
        // A sticker's picture also goes to other programs.
        if (Doc->ShapeType() == TShapeType::shSmall)
            Doc->CopySmallToClipboard();
    } else if (SelectionOpAllowed())
        Doc->CopySelection(false);
}

void TfrmImageEditor::PasteCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->PasteEnabled())
        return;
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
    if (TImgSelection* Selection = Doc->RegionSelection())
        Selection->SetUseMoveSelection(FShapeType == TShapeType::shSelection &&
                                       SelectionKind() == ka::skMoveSelection);
    Doc->MoveShapeByArrowKey(Key);
    AfterEdit();
}

void TfrmImageEditor::EscapeCommand()
{
    TImageDraw* Doc = Document();
    if (FInPlace->Active()) {
        EndInPlaceText();
        return;
    }
    if (!Doc)
        return;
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
    } else if (Doc->ObjectSelectedCount() > 0) {
        Doc->SelectShape(TSelectMode::selNone, -1);
    } else {
        return;
    }
    FMouseDownLeft = false;
    FShapeMoved = false;
    FAutoScroll->stop();
    Doc->Draw();
    UpdateImageCursor();
}
