// The free-shape tool in the main window: placing nodes with clicks,
// pulling tangents with drags, ending with a double click, a right click
// or a click on the first node, continuing an open end held with Alt,
// inserting nodes on the path, and the commands of the free-shape panel.

#include "editor/ImageEditorForm.h"

#include "editor/FreeShapePanel.h"
#include "editor/PictureView.h"

#include "document/ImageDraw.h"
#include "objects/ImageFreeShape.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>

namespace {

// While being drawn, the shape has a row per placed node; fewer than two
// (a single node) make no path.
bool TooShort(const TImgFreeShape& Shape)
{
    // FreeShapeEnd passes this to CreateShapeOver, so a shape ended after a single click is
    // reported there as too short.
    return Shape.BezierCount() < 2;
}

} // namespace

// Non-null only while the document is creating a shape and its current free shape is itself still
// being created. The press, move, release and double-click handlers use this to tell drawing a
// shape from editing one.
TImgFreeShape* TfrmImageEditor::DrawnFreeShape() const
{
    const TImageDraw* Doc = Document();
    TImgFreeShape* Free = Doc && Doc->ShapeCreating() ? Doc->CurrentFreeShape() : nullptr;
    return Free && Free->Creating() ? Free : nullptr;
}

void TfrmImageEditor::ConnectFreeShapePanel()
{
    // Each panel command runs guarded and does nothing without a current free shape. It commits
    // typed text first. It redraws and saves an undo step only when Run reports a change, and it
    // refreshes the panel either way.
    const auto Command = [this](const std::function<bool(TImageDraw&)>& Run) {
        Guarded([this, Run] {
            TImageDraw* Doc = Document();
            if (!Doc || !Doc->CurrentFreeShape())
                return;
            CommitTextEdits();
            if (Run(*Doc)) {
                Doc->Draw();
                Doc->SaveUndo();
            }
            RefreshFreeShapePanel();
        });
    };
    connect(FFreeShapePanel, &TFreeShapePanel::ControlModeClicked, this,
            [Command](int Mode) { Command([Mode](TImageDraw& Doc) { return Doc.FreeShapeSetControlMode(Mode); }); });
    // The toggle only arms or disarms node adding on the shape, with no redraw or undo; the
    // insertion itself happens in FreeShapePress.
    connect(FFreeShapePanel, &TFreeShapePanel::AddNodeToggled, this, [this](bool Down) {
        Guarded([this, Down] {
            if (TImgFreeShape* Free = Document() ? Document()->CurrentFreeShape() : nullptr)
                Free->SetPointAdding(Down);
        });
    });
    connect(FFreeShapePanel, &TFreeShapePanel::DeleteNodeClicked, this, [Command] {
        Command([](TImageDraw& Doc) {
            Doc.FreeShapeDeleteNode();
            return true;
        });
    });
    connect(FFreeShapePanel, &TFreeShapePanel::CommonTangentClicked, this, [Command](bool Common) {
        Command([Common](TImageDraw& Doc) { return Doc.FreeShapeSetCommonTangent(Common); });
    });
    connect(FFreeShapePanel, &TFreeShapePanel::HideTangentClicked, this,
            [Command] { Command([](TImageDraw& Doc) { return Doc.FreeShapeHideTangent(); }); });
    connect(FFreeShapePanel, &TFreeShapePanel::CloseShapeClicked, this, [Command] {
        Command([](TImageDraw& Doc) {
            Doc.FreeShapeCloseShape();
            return true;
        });
    });
    connect(FFreeShapePanel, &TFreeShapePanel::BreakNodeClicked, this, [Command] {
        Command([](TImageDraw& Doc) {
            Doc.FreeShapeBreakNode();
            return true;
        });
    });
}

void TfrmImageEditor::RefreshFreeShapePanel()
{
    const TImageDraw* Doc = Document();
    // The panel gets a shape only when exactly one object is selected and the current free shape
    // is that selected object; otherwise it gets null.
    const TImgFreeShape* Free = Doc && Doc->ObjectSelectedCount() == 1 ? Doc->CurrentFreeShape() : nullptr;
    FFreeShapePanel->ShowState(Free && Free->Selected() ? Free : nullptr);
}

bool TfrmImageEditor::FreeShapePress(const TViewMouseEvent& E)
{
    TImageDraw* Doc = Document();
    if (TImgFreeShape* Drawn = DrawnFreeShape()) {
        if (E.Button != Qt::LeftButton) {
            // A right press ends the path where it is.
            Drawn->SetTerminateCreate(true);
            return true;
        }
        // The rubber point jumps to the press. If the path already has more than one node and the
        // press lands on the first node, the shape is marked to close, unless an open end is being
        // continued.
        Drawn->SetPointMoved({FX, FY});
        if (Drawn->BezierCount() > 1 && Drawn->PtInFirstPoint({FX, FY}) && !FShapeAppending)
            Drawn->SetFinalPointAdding(true);
        Drawn->AddNewPoint(FX, FY);
        // With this set, later moves pull the tangent of the node just placed until the button is
        // released.
        FMouseDownLeft = true;
        Doc->Draw();
        return true;
    }
    TImgFreeShape* Free = Doc->CurrentFreeShape();
    // With node adding armed, every press is consumed, even a miss, so the caller handles none of
    // them further.
    if (FShapeType != TShapeType::shFreeShape || !Free || !Free->PointAdding())
        return false;
    // Node insertion: only a left press on the path inserts.
    if (E.Button == Qt::LeftButton && Free->PtInPath(FX, FY)) {
        Free->AddNodePoint();
        // Adding is one-shot: after one insertion it is disarmed and the panel's toggle is
        // released.
        Free->SetPointAdding(false);
        FFreeShapePanel->ReleaseAddNode();
        Doc->SetChanged(true);
        Doc->Draw();
        Doc->SaveUndo();
        RefreshFreeShapePanel();
    }
    return true;
}

void TfrmImageEditor::FreeShapeStarted()
{
    TImgFreeShape* Drawn = DrawnFreeShape();
    if (!Drawn)
        return;
    // The Alt append state chosen before the press goes into the new shape with its first node.
    Drawn->SetAppending(FShapeAppending);
    Drawn->SetPointMoved({FX, FY});
    Drawn->AddNewPoint(FX, FY);
}

bool TfrmImageEditor::FreeShapeMove()
{
    TImageDraw* Doc = Document();
    if (TImgFreeShape* Drawn = DrawnFreeShape()) {
        // The moving point follows the pointer; with the left button held it also sets the control
        // point of the node just placed.
        Drawn->SetPointMoved({FX2, FY2});
        if (FMouseDownLeft)
            Drawn->SetControlPoint(FX2, FY2);
        Drawn->SetChanged2(true);
        Doc->Draw();
        return true;
    }
    // During a left drag outside drawing, or with another tool, moves are left to the caller.
    if (FShapeType != TShapeType::shFreeShape || FMouseDownLeft)
        return false;
    // A held Alt is rechecked on each move so that the open end under the pointer is found.
    if (FPressAlt)
        FreeShapeAltChanged(true);
    if (TImgFreeShape* Free = Doc->CurrentFreeShape(); Free && Free->PointAdding()) {
        FView->viewport()->setCursor(Free->PtInPath(FX2, FY2) ? Qt::PointingHandCursor : Qt::CrossCursor);
        return true;
    }
    return false;
}

bool TfrmImageEditor::FreeShapeRelease()
{
    TImgFreeShape* Drawn = DrawnFreeShape();
    if (!Drawn)
        return false;
    TImageDraw* Doc = Document();
    Drawn->SetButtonDown(false);
    FMouseDownLeft = false;
    FAutoScroll->stop();
    // A press on the first node or a right press only flags the shape; the shape ends here, on
    // release.
    if (Drawn->FinalPointAdding() || Drawn->TerminateCreate())
        FreeShapeEnd(*Drawn);
    else
        Doc->Draw();
    return true;
}

bool TfrmImageEditor::FreeShapeDoubleClick()
{
    TImgFreeShape* Drawn = DrawnFreeShape();
    if (!Drawn)
        return false;
    FreeShapeEnd(*Drawn);
    return true;
}

void TfrmImageEditor::FreeShapeEnd(TImgFreeShape& Drawn)
{
    TImageDraw* Doc = Document();
    // After the shape is created, the Alt append state and auto-scroll are reset. The result is
    // saved as one undo step.
    Doc->CreateShapeOver(TooShort(Drawn));
    FMouseDownLeft = false;
    FShapeAppending = false;
    FAutoScroll->stop();
    Doc->Draw();
    Doc->SaveUndo();
    CommitPendingUndo();
    RefreshFreeShapePanel();
    UpdateImageCursor();
}

void TfrmImageEditor::EndFreeShapeDrawing()
{
    if (TImgFreeShape* Drawn = DrawnFreeShape())
        FreeShapeEnd(*Drawn);
}

void TfrmImageEditor::FreeShapeAltChanged(bool Down)
{
    TImageDraw* Doc = Document();
    // Alt is ignored while a shape is being drawn, so continuing an open end must be chosen before
    // the first press.
    if (!Doc || Doc->ShapeCreating())
        return;
    if (!Down) {
        const bool WasAppending = FShapeAppending;
        FShapeAppending = false;
        Doc->FreeShapeClearAppendState();
        // Redraws only if an append mark was showing.
        if (WasAppending)
            Doc->Draw();
        return;
    }
    // Alt over an open end of a free shape marks it to be continued.
    bool Appending = false;
    // FreeShapeCheckAppendState reports through Appending whether an open end is to be continued;
    // the view is redrawn only when it returns true.
    if (FShapeType == TShapeType::shFreeShape && !FMouseDownLeft && Doc->FreeShapeCheckAppendState(Appending)) {
        FShapeAppending = Appending;
        Doc->Draw();
    }
}
