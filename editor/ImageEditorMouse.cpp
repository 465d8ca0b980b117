// The mouse on the picture view: a press decides what the interaction does
// (select, move, resize, create, a tool's own action), moves carry it on,
// the release ends it with one step of the history.

#include "editor/ImageEditorForm.h"

#include "editor/Icons.h"
#include "editor/InPlaceText.h"
#include "editor/KeyRouting.h"
#include "editor/PictureView.h"
#include "editor/SelectionOptions.h"
#include "editor/ZoomSteps.h"

#include "settings/Global.h"
#include "document/CanvasHandles.h"
#include "document/ImageDraw.h"
#include "objects/ImageLines.h"
#include "objects/ImageSelection.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>

namespace {

// Holds no fewer than minus one hundred thousand, and no use of it appears among these functions.
constexpr int NoGradient = -100000;
// Config row 1: what the wheel does over the picture, and whether the
// status line shows the pixel under the mouse.
constexpr int WheelModeCell = 35;
constexpr int ShowPixelCell = 47;
// View pixels scrolled for each wheel event, whatever the size of its delta.
constexpr int WheelScrollStep = 50;

// These two selection kinds are built one clicked corner at a time rather than by a single drag.
bool IsMultiClickSelection(int Kind)
{
    return Kind == ka::skPolygonLasso || Kind == ka::skNodeLasso;
}

const TRow* EditorConfig()
{
    // Row 1 exists only when the table has more than one row; without it callers fall back to a
    // pixel readout that is shown and to wheel mode 0.
    return ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
}

} // namespace

// True while polygon corners are being clicked or while a polygon or node lasso selection is being
// created; press, move, release and double click all branch on it.
bool TfrmImageEditor::MultiClickCreating() const
{
    const TImageDraw* Doc = Document();
    return PolygonClicking() || (Doc && Doc->ShapeCreating() && FShapeType == TShapeType::shSelection &&
                                 IsMultiClickSelection(SelectionKind()));
}

void TfrmImageEditor::SetModifierKey(Qt::KeyboardModifiers Held)
{
    // Ctrl+Shift does what Alt does: the desktop may keep Alt+drag for itself.
    const Qt::KeyboardModifiers Modifiers = ka::ToolModifiers(Held);
    FPressCtl = Modifiers & Qt::ControlModifier;
    FPressSht = Modifiers & Qt::ShiftModifier;
    // AltChanged is taken before FPressAlt is overwritten, so the clone-stamp redraw and
    // FreeShapeAltChanged run only when Alt actually flips.
    const bool AltChanged = FPressAlt != bool(Modifiers & Qt::AltModifier);
    FPressAlt = Modifiers & Qt::AltModifier;
    if (TImageDraw* Doc = Document()) {
        Doc->SetPressSht(FPressSht);
        Doc->SetPressCtl(FPressCtl);
        Doc->SetPressAlt(FPressAlt);
    }
    if (AltChanged && FShapeType == TShapeType::shCloneStamp) {
        // The source's marker shows while Alt is held.
        if (TImageDraw* Doc = Document())
            Doc->Draw();
    }
    if (AltChanged)
        FreeShapeAltChanged(FPressAlt);
}

void TfrmImageEditor::ImageMouseDown(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    // FDblClick stays set from the double click until the next release, so a press arriving in
    // between is ignored.
    if (FDblClick || !Doc)
        return;
    FView->setFocus();
    SetModifierKey(E.Modifiers);
    const bool Left = E.Button == Qt::LeftButton;
    // Priority: an effect brush, then in-place typing, then the zoom tool, then an object still
    // being created take the press before any other tool.
    if (EffectToolPress(E))
        return;
    if (FInPlace->Active()) {
        // A click in the object being typed into moves the caret; any
        // other press ends the typing and goes on as usual.
        const QPoint P = FView->PicturePoint(E.Pos);
        FPressPlacedCaret = Left && FInPlace->PlaceCaret(P);
        if (FPressPlacedCaret)
            return;
        EndInPlaceText();
    }
    Doc->SetLeftMouseDown(Left);
    if (FShapeType == TShapeType::shZoom)
        return;
    // A drag-created object ignores further presses; multi-click ones take them.
    if (Doc->ShapeCreating() && !MultiClickCreating() && !DrawnFreeShape())
        return;

    // FXA and FYA keep the press in view pixels, FX and FY in picture pixels; moves compare
    // against both.
    FXA = E.Pos.x();
    FYA = E.Pos.y();
    const QPoint P = FView->PicturePoint(E.Pos);
    FX = P.x();
    FY = P.y();
    FCancelCreatingShape = false;
    FMouseDownLeftAndMoved = false;
    Doc->SetRulerCreating(false);
    Doc->SetTimeString(QString());
    if (PaintToolPress(E)) {
        Doc->SetBusing(true);
        return;
    }

    if (FreeShapePress(E))
        return;
    if (FShapeType == TShapeType::shSelection)
        TakeSelectionAntialiasing(*Doc);
    bool MenuAllowed = true;
    // Each guide index is -1 when none is picked, so a sum above -2 means one is: horizontal -1
    // and vertical 3 give 2.
    const bool GuidePicked = Doc->HorzGuidesIndex() + Doc->VertGuidesIndex() > -2;
    if (FShapeType == TShapeType::shHand) {
        // Index 0 counts as no canvas handle, since the drag and the release act only on an index
        // above 0.
        Doc->SetCanvasCtrIndex(0);
        MenuAllowed = false;
    } else if (GuidePicked || Doc->CanvasCtrIndex() > 0) {
        MenuAllowed = false;
    } else if (Doc->RulerPickMode() >= 0) {
        Doc->BackupRulerPosition();
        MenuAllowed = false;
    } else if (FShapeType == TShapeType::shRuler) {
        Doc->SetRulerCreating(true);
        MenuAllowed = false;
    } else if (FShapeType == TShapeType::shSelection && SelectionKind() == ka::skMoveSelection) {
        TImgSelection* Selection = Doc->RegionSelection();
        // With no region selection to move, the press returns before FMouseDownLeft is set, so the
        // drag that follows does nothing.
        if (!Selection)
            return;
        Selection->SetUseMoveSelection(true);
        Doc->ClickShape(TSelectMode::selOne, Selection->Id());
        Doc->MovePrepare();
        MenuAllowed = false;
    } else if (PolygonClicking()) {
        PolygonCornerPress(Left);
        return;
    } else if (MultiClickCreating()) {
        // Polygon clicking was handled just above, so here MultiClickCreating means a selection is
        // being created and the cast holds.
        auto* Selection = static_cast<TImgSelection*>(Doc->Shape());
        if (!Left) {
            // A right press gives the unfinished selection up.
            Doc->CreateShapeOver(true);
            Doc->Draw();
            FMouseDownLeft = false;
            FCancelCreatingShape = true;
        } else {
            // When the moving corner holds a position, the new corner is added there rather than
            // at the press point.
            if (Selection->PointMoved().x() != TImgShape::NoAnchor) {
                FX = Selection->PointMoved().x();
                FY = Selection->PointMoved().y();
            }
            Selection->AddNewPoint(FX, FY);
        }
        return;
    } else if (!PressOnObjects(E, MenuAllowed)) {
        PressCreates(E);
    }

    // The autoscroll timer runs for every left drag except the hand tool, which scrolls the view
    // itself.
    if (Left) {
        FMouseDownLeft = true;
        if (FShapeType != TShapeType::shHand)
            FAutoScroll->start();
        PointObjectStarted();
        if (Doc->ShapeCreating() && FShapeType == TShapeType::shSelection) {
            auto* Selection = static_cast<TImgSelection*>(Doc->Shape());
            const int Kind = SelectionKind();
            // A multi-click selection's first corner is added at the press; the wand computes its
            // whole region from this one point.
            if (IsMultiClickSelection(Kind))
                Selection->AddNewPoint(FX, FY);
            else if (Kind == ka::skMagicWand)
                WandClick();
            else if (Kind == ka::skSingleRow || Kind == ka::skSingleColumn) {
                Selection->SetPointMoved({FX, FY});
                Doc->SetChanged(true);
            }
        }
    } else if (MenuAllowed) {
        // The menu takes the release; the picture (its marching ants) goes on meanwhile.
        ShowEditMenu(FView->viewport()->mapToGlobal(E.Pos));
        return;
    }
    // A right press that opens the menu returns above, so busy is not set for it.
    Doc->SetBusing(true);
}

void TfrmImageEditor::WandClick()
{
    // Tolerance and continuity are read from the presets at each click, so a changed option
    // applies to the next click.
    const selopt::TSelectionOptions Wand = selopt::Read(FPresets.SelectionDT.get(), ka::skMagicWand);
    Document()->CalcSelectionWandPoints(FX, FY, Wand.Tolerance, Wand.Continuous);
}

// Returns false to let PressCreates run: when Alt is held, when the press combines with the
// existing selection, or when no object lies under the point. FModifySelection takes bit 1 for
// Shift, which also expands the selection, and bit 2 for Alt; with both it is 3. Combining needs
// the selection tool, and neither the move-selection kind nor a node lasso, new or existing.
bool TfrmImageEditor::PressOnObjects(const TViewMouseEvent& E, bool& MenuAllowed)
{
    TImageDraw* Doc = Document();
    FModifySelection = 0;
    Doc->SetSelectionExpanding(false);
    if (TImgSelection* Existing = Doc->RegionSelection()) {
        const int Kind = SelectionKind();
        const bool Combining = FShapeType == TShapeType::shSelection && Kind != ka::skMoveSelection &&
                               Kind != ka::skNodeLasso && Existing->StyleId() != ka::skNodeLasso;
        if (Combining && (FPressSht || FPressAlt)) {
            if (FPressSht) {
                FModifySelection |= 1;
                Doc->SetSelectionExpanding(true);
            }
            if (FPressAlt)
                FModifySelection |= 2;
        }
        Existing->SetUseMoveSelection(false);
    }
    if (FPressAlt || FModifySelection != 0 || !Doc->LocateShape(E.Pos.x(), E.Pos.y(), FX, FY))
        return false;

    TImgShape* Hit = Doc->Shape();
    const int Id = Doc->ShapeId();
    // A hit on an ordinary object first removes any region selection or crop frame, saving an undo
    // step when one was removed.
    if (Hit->ShapeType() != TShapeType::shCrop && Hit->ShapeType() != TShapeType::shSelection &&
        Doc->DeleteSelectionCropShape(true))
        Doc->SaveUndo();
    // A right press keeps an existing multi-selection so the menu acts on all of it; only an
    // unselected object is selected, and Ctrl adds it.
    if (E.Button != Qt::LeftButton) {
        if (!Doc->IsSelected(Id))
            Doc->ClickShape(FPressCtl ? TSelectMode::selMulti : TSelectMode::selOne, Id);
    } else if (Hit->CurrentCtrIndex() == -1) {
        if (FPressCtl)
            Doc->ClickShape(TSelectMode::selOneInvert, Id);
        else if (!Doc->IsSelected(Id))
            Doc->ClickShape(TSelectMode::selOne, Id);
        Doc->MovePrepare();
    } else {
        Doc->ClickShape(TSelectMode::selOne, Id);
    }
    Doc->Draw();
    MenuAllowed = true;
    return true;
}

// The tools in MayCreate's list never make objects. A selection or crop frame is removed unless
// the press modifies it, and selected objects are deselected; with none selected, the tool's style
// is loaded instead. Only a left press creates, and FX2 = FX starts the new shape at zero size.
void TfrmImageEditor::PressCreates(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    const bool MayCreate = FShapeType != TShapeType::shNone && FShapeType != TShapeType::shSmall &&
                           FShapeType != TShapeType::shZoom && FShapeType != TShapeType::shHand &&
                           FShapeType != TShapeType::shRuler;
    // With one object selected, a press of the free-shape tool beside it
    // only ends the selection (unless it continues an open end); a path
    // starts on the picture only.
    const bool OnPicture = FX >= 0 && FY >= 0 && FX < Doc->Width() && FY < Doc->Height();
    const bool FreeShapeWaits = FShapeType == TShapeType::shFreeShape &&
                                ((Doc->ObjectSelectedCount() == 1 && !FShapeAppending) || !OnPicture);
    if (FModifySelection == 0 && Doc->DeleteSelectionCropShape(true)) {
        FDeleteSelectionOrCopSuccess = true;
        Doc->SetSaveUndoDone(false);
    }
    if (Doc->ObjectSelectedCount() > 0)
        Doc->SelectShape(TSelectMode::selNone, -1);
    else
        LoadToolStyle();
    Doc->Draw();
    if (E.Button == Qt::LeftButton && MayCreate && !FreeShapeWaits) {
        Doc->CreateShape(FShapeType);
        if (FShapeType == TShapeType::shSelection && Doc->Shape())
            Doc->Shape()->SetStyleId(SelectionKind());
        FreeShapeStarted();
        FX2 = FX;
        FY2 = FY;
    }
}

void TfrmImageEditor::ImageMouseMove(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    Doc->SetPointerInView(true);
    FX2A = E.Pos.x();
    FY2A = E.Pos.y();
    const QPoint P = FView->PicturePoint(E.Pos);
    FX2 = P.x();
    FY2 = P.y();
    // The position is shown in picture pixels and may be negative or past the edge.
    lblXY->setText(QStringLiteral("%1, %2").arg(FX2).arg(FY2));
    const TRow* Config = EditorConfig();
    if (!Config || Config->Items(ShowPixelCell).AsBool()) {
        const bool Inside = FX2 >= 0 && FY2 >= 0 && FX2 < Doc->Width() && FY2 < Doc->Height();
        if (Inside && FShapeType != TShapeType::shHand) {
            const TColor32 C = Doc->Bitmap().Pixel(FX2, FY2);
            // The four bytes of the pixel from high to low, so 0x40FF8000 shows as "64, 255, 128,
            // 0".
            lblARGB->setText(QStringLiteral("%1, %2, %3, %4").arg(C >> 24).arg((C >> 16) & 255).arg((C >> 8) & 255).arg(C & 255));
        } else {
            lblARGB->clear();
        }
    }
    Doc->SetMovedX(FX2);
    Doc->SetMovedY(FY2);
    if (EffectToolMove(E))
        return;

    if (FShapeType == TShapeType::shHand) {
        FView->viewport()->setCursor(ToolCursor(14));
        if (FMouseDownLeft) {
            // The view scrolls by the pointer's travel, and the anchor then moves to the pointer:
            // a drag from x 100 to x 130 scrolls by -30.
            FView->ScrollBy(FXA - FX2A, FYA - FY2A);
            FXA = FX2A;
            FYA = FY2A;
        }
        return;
    }
    if (PaintToolMove(E))
        return;
    if (FreeShapeMove())
        return;
    if (PolygonClicking()) {
        // The next corner follows the mouse until it is clicked; Shift
        // held now straightens it.
        SetModifierKey(E.Modifiers);
        Doc->DrawShape(FX, FY, FX2, FY2);
        return;
    }
    if (MultiClickCreating()) {
        // The next corner follows the mouse until it is clicked.
        static_cast<TImgSelection*>(Doc->Shape())->SetPointMoved({FX2, FY2});
        Doc->Draw();
        return;
    }
    // Without a left drag, a move only updates the cursor for what lies under the pointer.
    if (!FMouseDownLeft) {
        UpdateImageCursor();
        return;
    }
    const bool ViewMoved = FShapeType == TShapeType::shSelection && SelectionKind() == ka::skRectangle;
    // The rectangle selection counts moves in view pixels, so at 800% a three-pixel drag that
    // stays inside one picture pixel still starts it.
    const bool Moved = ViewMoved ? (FX2A != FXA || FY2A != FYA) : (FX2 != FX || FY2 != FY);
    // Once a drag has moved, every later move passes, even one back at the starting point.
    if (!Moved && !FMouseDownLeftAndMoved)
        return;
    FMouseDownLeftAndMoved = true;
    DragMoves(E);
}

// The branches follow the same priority as the press: ruler, guides, canvas handle, moved
// selection, object drag, shape creation or handle, then moving the one picked object. The last
// three branches return before the final Draw.
void TfrmImageEditor::DragMoves(const TViewMouseEvent& /*E*/)
{
    TImageDraw* Doc = Document();
    const bool GuidePicked = Doc->HorzGuidesIndex() + Doc->VertGuidesIndex() > -2;
    if (Doc->RulerCreating()) {
        Doc->CreateRuler(FX, FY, FX2, FY2);
    } else if (Doc->RulerPickMode() >= 0) {
        Doc->SetRulerPosition(FX, FY, FX2, FY2);
    } else if (GuidePicked) {
        Doc->SetGuidesPosition(FX2, FY2);
    } else if (Doc->CanvasCtrIndex() > 0) {
        // The overlay shows the new canvas as view pixels; the picture's
        // size follows the picture pixels.
        Doc->SetCanvasCtrDx(FX2A - FXA);
        Doc->SetCanvasCtrDy(FY2A - FYA);
        Doc->SetCanvasDx(FX2 - FX);
        Doc->SetCanvasDy(FY2 - FY);
    } else if (FShapeType == TShapeType::shSelection && SelectionKind() == ka::skMoveSelection) {
        Doc->MoveSelection(FX, FY, FX2, FY2);
        FShapeMoved = true;
    } else if (FShapeType == TShapeType::shNone) {
        Doc->MoveShapes(FX, FY, FX2, FY2);
        FShapeMoved = true;
        return;
    } else if (Doc->ShapeCreating() || (Doc->Shape() && Doc->Shape()->CurrentCtrIndex() != -1)) {
        // A freehand lasso gains a point at every move, while the other selection kinds only move
        // their current corner.
        if (FShapeType == TShapeType::shSelection && Doc->ShapeCreating()) {
            auto* Selection = static_cast<TImgSelection*>(Doc->Shape());
            Selection->SetPointMoved({FX2, FY2});
            if (SelectionKind() == ka::skLasso)
                Selection->AddNewPoint(FX2, FY2);
        }
        Doc->DrawShape(FX, FY, FX2, FY2);
        return;
    } else {
        Doc->MoveShape(FX, FY, FX2, FY2);
        FShapeMoved = true;
        return;
    }
    Doc->Draw();
}

// Decides whether the object just dragged out is too small to keep: for most tools a move under 3
// pixels on both axes, so a drag from (10, 10) to (12, 11) is a click. A pencil stroke with style
// 2 or higher needs at least two points, a lasso three, a wand some points, and an ellipse 2
// pixels on each axis.
bool TfrmImageEditor::CreationInvalid() const
{
    const TImageDraw* Doc = Document();
    // A click of the pencil is a dot, except for the nibs, which draw none.
    if (const auto* Stroke = dynamic_cast<const TImgLines*>(Doc->Shape()); Stroke && FShapeType == TShapeType::shLines)
        return Stroke->StyleId() >= 2 && Stroke->PointsCount() < 2;
    if (FShapeType != TShapeType::shSelection)
        return std::abs(FX2 - FX) < 3 && std::abs(FY2 - FY) < 3;
    const auto* Selection = static_cast<const TImgSelection*>(Doc->Shape());
    switch (SelectionKind()) {
    case ka::skRectangle:
        return !FMouseDownLeftAndMoved;
    case ka::skEllipse:
        return std::abs(FX2 - FX) < 2 || std::abs(FY2 - FY) < 2;
    case ka::skPolygonLasso:
    case ka::skLasso:
    case ka::skNodeLasso:
        return Selection->Points().size() < 3;
    case ka::skMagicWand:
        return Selection->Points().empty();
    default:
        return false;
    }
}

void TfrmImageEditor::ImageMouseUp(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    if (FDblClick || FPressPlacedCaret) {
        // The typing goes on: its step comes when it ends.
        FDblClick = false;
        FPressPlacedCaret = false;
        return;
    }
    if (!Doc)
        return;
    Doc->SetBusing(false);
    Doc->SetLeftMouseDown(false);
    if (EffectToolRelease())
        return;
    // A right press already gave up the selection, so only the modifier state and the pending undo
    // remain to settle.
    if (FCancelCreatingShape) {
        FAutoScroll->stop();
        FModifySelection = 0;
        Doc->SetSelectionExpanding(false);
        CommitPendingUndo();
        return;
    }
    if (FShapeType == TShapeType::shZoom) {
        ZoomToolRelease(E);
        return;
    }
    // Multi-click creation and free shapes end on their own clicks, so these releases save no
    // history step.
    if (MultiClickCreating() || FreeShapeRelease())
        return;
    FAutoScroll->stop();
    if (FMouseDownLeft) {
        ReleaseEnds(E);
        RedactDraggedRectangle();
    }
    FMouseDownLeft = false;
    FShapeMoved = false;
    FModifySelection = 0;
    Doc->SetSelectionExpanding(false);
    // Every release reaching this point saves an undo step, even one that ended no drag.
    Doc->SaveUndo();
    CommitPendingUndo();
    UpdateImageCursor();
}

// Hand, ruler and guide drags leave nothing more to finish. A canvas handle extends the canvas and
// refreshes the size label; otherwise the order is a paint tool, then finishing a new shape,
// moving by the whole offset, or a plain click that selects one object.
void TfrmImageEditor::ReleaseEnds(const TViewMouseEvent& /*E*/)
{
    TImageDraw* Doc = Document();
    const bool GuidePicked = Doc->HorzGuidesIndex() + Doc->VertGuidesIndex() > -2;
    if (FShapeType == TShapeType::shHand || Doc->RulerCreating() || Doc->RulerPickMode() >= 0 || GuidePicked)
        return;
    if (Doc->CanvasCtrIndex() > 0) {
        ka::ExtendCanvasByHandle(*Doc);
        UpdateImageSizeLabel();
        return;
    }
    if (PaintToolRelease())
        return;
    if (Doc->ShapeCreating()) {
        const bool Invalid = CreationInvalid();
        if (FShapeType == TShapeType::shSelection && !Invalid)
            Doc->CreateSelectionOver();
        else
            Doc->CreateShapeOver(Invalid);
        // A new text box is at least as large as the letters it starts with.
        if (auto* Text = dynamic_cast<TImgText*>(Doc->Shape()); Text && !Invalid && Text->GrowToFitText())
            ShapeModified();
    } else if (FShapeMoved) {
        Doc->MoveShapesOver(FX2 - FX, FY2 - FY);
    } else if (FShapeType == TShapeType::shNone && !FPressCtl) {
        Doc->ClickShape(TSelectMode::selOne, Doc->ShapeId());
    } else if (FX2 != FX || FY2 != FY) {
        Doc->AdjustShapeOver();
    }
    Doc->Draw();
}

// FDblClick is set before anything else so that the release which follows is ignored. Outside
// multi-click creation, a left double click on a text object opens typing in it. A selection with
// fewer than three corners is given up, otherwise it is finished, and both end with one undo step.
void TfrmImageEditor::ImageDblClick(const TViewMouseEvent& E)
{
    FDblClick = true;
    TImageDraw* Doc = Document();
    if (!Doc || FreeShapeDoubleClick())
        return;
    if (!MultiClickCreating()) {
        // A double click on a text or callout puts a caret in it.
        const QPoint P = FView->PicturePoint(E.Pos);
        if (!FInPlace->Active() && E.Button == Qt::LeftButton && Doc->LocateShape(E.Pos.x(), E.Pos.y(), P.x(), P.y()) &&
            dynamic_cast<const TImgText*>(Doc->Shape()))
            BeginInPlaceText(Doc->ShapeId(), P);
        return;
    }
    if (PolygonClicking()) {
        PolygonDoubleClicked();
    } else {
        const auto* Selection = static_cast<const TImgSelection*>(Doc->Shape());
        if (Selection->Points().size() < 3)
            Doc->CreateShapeOver(true);
        else
            Doc->CreateSelectionOver();
    }
    Doc->Draw();
    FAutoScroll->stop();
    FMouseDownLeft = false;
    FModifySelection = 0;
    Doc->SetSelectionExpanding(false);
    Doc->SaveUndo();
    CommitPendingUndo();
}

void TfrmImageEditor::ImageMouseLeave()
{
    lblXY->clear();
    lblARGB->clear();
    // -1 marks the pointer as outside the view.
    FX2A = -1;
    FY2A = -1;
    // The brush outline goes with the pointer.
    if (TImageDraw* Doc = Document(); Doc && Doc->PointerInView()) {
        Doc->SetPointerInView(false);
        FView->viewport()->update();
    }
}

void TfrmImageEditor::ZoomToolRelease(const TViewMouseEvent& E)
{
    // At most one zoom step per 300 ms.
    if (FZoomCount->isActive())
        return;
    TImageDraw* Doc = Document();
    const ka::TViewPlacement Place = FView->Placement();
    const QRect Picture(Place.Offset, QSize(Doc->ScaleWidth(), Doc->ScaleHeight()));
    // Clicks outside the scaled picture on screen do nothing.
    if (!Picture.contains(E.Pos))
        return;
    // The picture point is taken before zooming so the view can center the same pixel afterwards.
    const QPoint Point = FView->PicturePoint(E.Pos);
    if (E.Button == Qt::RightButton)
        FView->ZoomOut();
    else
        FView->ZoomIn();
    FView->CenterOn(Point);
    FZoomCount->start();
}

void TfrmImageEditor::ImageWheel(QPoint /*Pos*/, QPoint AngleDelta, Qt::KeyboardModifiers /*Modifiers*/)
{
    TImageDraw* Doc = Document();
    if (!Doc || AngleDelta.y() == 0)
        return;
    const bool Down = AngleDelta.y() < 0;
    const TRow* Config = EditorConfig();
    // Mode 0 zooms while the whole scaled picture height fits in the viewport and scrolls
    // otherwise, mode 1 always scrolls, mode 2 always zooms, and any other value does nothing.
    // With a 600-pixel viewport and a 500-pixel picture, mode 0 zooms.
    const int Mode = Config ? Config->Items(WheelModeCell).Value() : 0;
    const bool Fits = FView->viewport()->height() >= Doc->ScaleHeight();
    const bool Zoom = Mode == 2 || (Mode == 0 && Fits);
    if (Mode < 0 || Mode > 2)
        return;
    if (Zoom)
        Down ? FView->ZoomOut() : FView->ZoomIn();
    else
        FView->ScrollBy(0, Down ? WheelScrollStep : -WheelScrollStep);
}

void TfrmImageEditor::AutoScrollTick()
{
    // While a button is held beyond an edge of the view, the view follows.
    const QRect Client = FView->viewport()->rect();
    const QPoint Pos = FView->viewport()->mapFromGlobal(QCursor::pos());
    constexpr int Step = 20;
    // Only one direction is scrolled per tick, vertical first, 20 view pixels at a time; a pointer
    // inside the view does nothing.
    if (Pos.y() < Client.top())
        FView->ScrollBy(0, -Step);
    else if (Pos.y() > Client.bottom())
        FView->ScrollBy(0, Step);
    else if (Pos.x() < Client.left())
        FView->ScrollBy(-Step, 0);
    else if (Pos.x() > Client.right())
        FView->ScrollBy(Step, 0);
    else
        return;
    // A synthetic move with the left button held carries the drag on at the new scroll position.
    ImageMouseMove({Pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier});
}
