/*
 * Builds a side panel of tool buttons that starts hidden. Three exclusive mode buttons have the
 * shape control modes as their group ids. Seven node command buttons each forward their click or
 * toggle as a signal. ShowState sets visibility, ticks and enabled states from the selected shape.
 * ReleaseAddNode unticks the add-node button without sending AddNodeToggled.
 */
#include "editor/FreeShapePanel.h"

#include "editor/EditorTexts.h"
#include "settings/LangBinding.h"

#include "objects/ImageFreeShape.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Maps button position to control mode; used as the group id, so idClicked sends the mode itself,
// and ShowState compares against it.
constexpr int ModeOf[3] = {ka::cmBoxHandles, ka::cmPointEditing, ka::cmSkew};

} // namespace

TFreeShapePanel::TFreeShapePanel(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FreeShapePanel"));
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(4, 4, 4, 4);
    auto* Caption = new QLabel(this);
    BindText(Caption, "text", tx::FreeShapeCaption);
    Column->addWidget(Caption);
    auto* Grid = new QGridLayout();
    Grid->setSpacing(2);
    Column->addLayout(Grid);

    // Text and tooltip follow the same text id; the Ignored horizontal policy lets buttons shrink
    // to the column's width.
    const auto Button = [this](TTextId Text, const char* Name) {
        auto* B = new QToolButton(this);
        BindText(B, "text", Text);
        BindText(B, "toolTip", Text);
        B->setObjectName(QString::fromLatin1(Name));
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return B;
    };
    auto* Modes = new QButtonGroup(this);
    const TTextId ModeTexts[3] = {tx::FreeShapeTransform, tx::FreeShapeEditNodes, tx::FreeShapeSkew};
    const char* ModeNames[3] = {"sbFreeShapeTransform", "sbFreeShapeEditNodes", "sbFreeShapeSkew"};
    for (int i = 0; i < 3; ++i) {
        FModes[i] = Button(ModeTexts[i], ModeNames[i]);
        FModes[i]->setCheckable(true);
        // The group keeps the three modes exclusive; the id is the mode, not the position.
        Modes->addButton(FModes[i], ModeOf[i]);
        // Transform and node editing share row 0, and skew takes row 1, column 0.
        Grid->addWidget(FModes[i], i / 2, i % 2);
    }
    connect(Modes, &QButtonGroup::idClicked, this, &TFreeShapePanel::ControlModeClicked);

    FAddNode = Button(tx::FreeShapeAddNode, "sbFreeShapeAddNode");
    FAddNode->setCheckable(true);
    FDeleteNode = Button(tx::FreeShapeDeleteNode, "sbFreeShapeDeleteNode");
    FSmooth = Button(tx::FreeShapeSmoothNode, "sbFreeShapeSetCommonTangent");
    FCorner = Button(tx::FreeShapeCornerNode, "sbFreeShapeSetSingleTangent");
    FHideTangent = Button(tx::FreeShapeRetractTangents, "sbFreeShapeHideTangent");
    FClose = Button(tx::FreeShapeClosePath, "sbFreeShapeCloseShape");
    FBreak = Button(tx::FreeShapeBreakNode, "sbFreeShapeBreakNode");
    // Two to a row: the side column is as narrow as the tool groups.
    QToolButton* const InOrder[] = {FAddNode, FDeleteNode, FSmooth, FCorner, FHideTangent, FClose, FBreak};
    // Starting at cell 3 puts add-node beside skew (row 1, column 1); break-node then lands at
    // cell 9, which is row 4, column 1.
    int Cell = 3;
    for (QToolButton* B : InOrder) {
        Grid->addWidget(B, Cell / 2, Cell % 2);
        ++Cell;
    }
    connect(FAddNode, &QToolButton::toggled, this, &TFreeShapePanel::AddNodeToggled);
    connect(FDeleteNode, &QToolButton::clicked, this, &TFreeShapePanel::DeleteNodeClicked);
    // Smooth and corner share one signal, told apart by true and false.
    connect(FSmooth, &QToolButton::clicked, this, [this] { Q_EMIT CommonTangentClicked(true); });
    connect(FCorner, &QToolButton::clicked, this, [this] { Q_EMIT CommonTangentClicked(false); });
    connect(FHideTangent, &QToolButton::clicked, this, &TFreeShapePanel::HideTangentClicked);
    connect(FClose, &QToolButton::clicked, this, &TFreeShapePanel::CloseShapeClicked);
    connect(FBreak, &QToolButton::clicked, this, &TFreeShapePanel::BreakNodeClicked);
    // Stays hidden until ShowState is given a shape.
    setVisible(false);
}

void TFreeShapePanel::ShowState(const TImgFreeShape* Shape)
{
    setVisible(Shape != nullptr);
    if (!Shape)
        return;
    const bool Nodes = Shape->ControlMode() == ka::cmPointEditing;
    // A node counts as chosen only in point editing with a selected point index of 0 or more.
    const bool NodeChosen = Nodes && Shape->SelectPointIndex() >= 0;
    for (int i = 0; i < 3; ++i)
        FModes[i]->setChecked(Shape->ControlMode() == ModeOf[i]);
    FAddNode->setEnabled(Nodes);
    // Unticked whenever the shape is out of node mode or not adding points; while adding, the tick
    // is left as it is.
    if (!Nodes || !Shape->PointAdding()) {
        // Blocked so the untick does not send AddNodeToggled(false) back to the owner.
        const QSignalBlocker Quiet(FAddNode);
        FAddNode->setChecked(false);
    }
    FDeleteNode->setEnabled(NodeChosen);
    FSmooth->setEnabled(NodeChosen);
    FCorner->setEnabled(NodeChosen);
    FHideTangent->setEnabled(NodeChosen);
    // Closing is offered only for an open path in node mode.
    FClose->setEnabled(Nodes && !Shape->Closed());
    // Breaking needs a closed path with exactly one selected point.
    FBreak->setEnabled(Nodes && Shape->Closed() && Shape->SelectPointCount() == 1);
}

void TFreeShapePanel::ReleaseAddNode()
{
    const QSignalBlocker Quiet(FAddNode);
    FAddNode->setChecked(false);
}
