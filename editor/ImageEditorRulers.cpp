// The rulers around the picture view, their unit, and the read-out of the
// measuring ruler.

#include "editor/ImageEditorForm.h"

#include "editor/PictureView.h"
#include "editor/RulerBar.h"
#include "editor/RulerLayout.h"

#include "document/ImageDraw.h"
#include "objects/RowCells.h"
#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include <QtWidgets/QGridLayout>

namespace {

// Cells of the configuration's row 1.
constexpr int ShowRulersCell = 17;
constexpr int RulerUnitCell = 18;

// Same lookup of configuration row 1 as elsewhere; if it returns null, the ruler settings are
// neither read nor stored.
TRow* ConfigRow()
{
    return ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
}

} // namespace

// Puts the top ruler across both grid columns, with the left ruler and the view beneath it; only
// the view's row and column stretch. The ruler unit and visibility are then restored from the
// configuration.
QWidget* TfrmImageEditor::CreateRulers(QWidget* Parent)
{
    auto* Box = new QWidget(Parent);
    auto* Grid = new QGridLayout(Box);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setSpacing(0);
    FView->setParent(Box);
    FTopRuler = new TRulerBar(Qt::Horizontal, FView, Box);
    auto* Left = FLeftRuler = new TRulerBar(Qt::Vertical, FView, Box);
    Grid->addWidget(FTopRuler, 0, 0, 1, 2);
    Grid->addWidget(Left, 1, 0);
    Grid->addWidget(FView, 1, 1);
    Grid->setRowStretch(1, 1);
    Grid->setColumnStretch(1, 1);
    for (TRulerBar* Ruler : {FTopRuler, Left}) {
        // Horizontal is captured once per ruler and is true only for the top ruler, so a guide
        // dragged from it is horizontal.
        connect(Ruler, &TRulerBar::GuideDropped, this, [this, Horizontal = Ruler == FTopRuler](QPoint Global) {
            Guarded([&] { DropGuide(Global, Horizontal); });
        });
        // A unit chosen on either ruler is stored and then set on both rulers, so the two always
        // agree.
        connect(Ruler, &TRulerBar::UnitChosen, this, [this](int Unit) {
            if (TRow* Row = ConfigRow()) {
                ka::EnsureCellCount(*Row, RulerUnitCell + 1);
                Row->Items(RulerUnitCell).SetValue(Unit);
                ConfigDT->SetDataChanged(true);
            }
            FTopRuler->SetUnit(Unit);
            FLeftRuler->SetUnit(Unit);
        });
    }
    connect(FView, &TPictureView::MouseMove, this, [this, Left](const TViewMouseEvent& E) {
        FTopRuler->SetMouseMark(E.Pos.x());
        Left->SetMouseMark(E.Pos.y());
    });
    connect(FView, &TPictureView::MouseLeave, this, [this, Left] {
        // A mark of -1 clears the mouse position on both rulers when the pointer leaves the view.
        FTopRuler->SetMouseMark(-1);
        Left->SetMouseMark(-1);
    });

    // The read-out is a child of the view and stays hidden until SyncRulerReadout shows it for the
    // ruler tool.
    FRulerReadout = new TRulerReadout(FView);
    FRulerReadout->hide();
    connect(FRulerReadout, &TRulerReadout::ClearClicked, this, [this] {
        Guarded([this] {
            if (TImageDraw* Doc = Document()) {
                Doc->ClearRuler();
                Doc->Draw();
            }
        });
    });

    const TRow* Row = ConfigRow();
    // With no configuration row, or an invalid unit cell, the unit falls back to 0.
    const int Unit = Row ? ka::ReadChoiceCell(*Row, RulerUnitCell, 0, 0, 2) : 0;
    FTopRuler->SetUnit(Unit);
    Left->SetUnit(Unit);
    // ShowRulers also writes the choice back to the configuration, so restoring it here stores the
    // value again.
    ShowRulers(Row && ka::ReadBoolCell(*Row, ShowRulersCell, false));
    return Box;
}

void TfrmImageEditor::ShowRulers(bool Show)
{
    if (TRow* Row = ConfigRow()) {
        ka::EnsureCellCount(*Row, ShowRulersCell + 1);
        Row->Items(ShowRulersCell).SetAsBool(Show);
        ConfigDT->SetDataChanged(true);
    }
    FTopRuler->setVisible(Show);
    FLeftRuler->setVisible(Show);
}

void TfrmImageEditor::UpdateRulerReadout(int X1, int Y1, int X2, int Y2)
{
    if (!FRulerReadout)
        return;
    const TImageDraw* Doc = Document();
    FRulerReadout->ShowValues(RulerReadout(Doc && Doc->RulerEnabled(), X1, Y1, X2, Y2));
}

void TfrmImageEditor::SyncRulerReadout()
{
    if (!FRulerReadout)
        return;
    const bool Measuring = FShapeType == TShapeType::shRuler;
    // The read-out is filled from the document's ruler points only when it becomes visible, so it
    // does not show values left over from before. Without a document both points are (0,0).
    if (Measuring && !FRulerReadout->isVisible()) {
        const TImageDraw* Doc = Document();
        const QPoint P1 = Doc ? Doc->RulerP1() : QPoint(), P2 = Doc ? Doc->RulerP2() : QPoint();
        UpdateRulerReadout(P1.x(), P1.y(), P2.x(), P2.y());
    }
    FRulerReadout->setVisible(Measuring);
    FTopRuler->update();
    FLeftRuler->update();
}

void TfrmImageEditor::DropGuide(QPoint Global, bool Horizontal)
{
    TImageDraw* Doc = Document();
    const QPoint At = FView->viewport()->mapFromGlobal(Global);
    // Let go over the ruler or outside the view: no guide.
    if (!Doc || !FView->viewport()->rect().contains(At) || Doc->LockGuides())
        return;
    const QPoint P = FView->PicturePoint(At);
    // The drop point must lie inside the source bitmap. For example, in an 800×600 picture, (800,
    // 10) is outside, because the rectangle covers x from 0 to 799.
    if (!QRect(0, 0, Doc->SrcBmp().Width(), Doc->SrcBmp().Height()).contains(P))
        return;
    Doc->CreateGuides(P.x(), P.y(), Horizontal);
    Doc->Draw();
}
