/*
 * Builds the main window's tool palette from constant tables: one spec per button, the pairs of
 * buttons that take turns in one grid cell, and the letter keys. The constructor lays out one
 * captioned grid per group with five buttons to a row, puts each hidden partner into its visible
 * partner's cell, and turns each group's idClicked into the panel's signals carrying the button's
 * tag. A left press held LongPressMs on a shared slot opens a menu that swaps which partner is
 * shown and clicks it. SyncToolButtons, called with the current tool, sets down states and the
 * shown partner without clicking anything. Buttons are found by group and tag through FButtons,
 * filled once in table order.
 */
#include "editor/ToolPanels.h"

#include "editor/EditorTexts.h"
#include "settings/LangBinding.h"
#include "editor/Icons.h"
#include "objects/ImageSelection.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace {

struct TToolSpec {
    TToolGroup Group;
    // Button id within its group's QButtonGroup: a TShapeType value in the vector and basic
    // groups, a selection kind or effect number in the others, so tags repeat across groups.
    int Tag;
    TTextId Hint;
    bool Visible;   // shown from the start
    bool Available; // this version offers it
    // A hidden button that takes turns with the visible one of this tag.
    int SharesSlotWith = -1;
};

using enum TShapeType;

// Turns a tool into the integer tag that the buttons and tables store.
constexpr int Tag(TShapeType T)
{
    return int(T);
}

// In the order the groups show them.
constexpr TToolSpec ToolSpecs[] = {
    {TToolGroup::tgShape, Tag(shArrow), tx::ToolArrow, true, true},
    {TToolGroup::tgShape, Tag(shRectangle), tx::ToolRectangle, true, true},
    {TToolGroup::tgShape, Tag(shEllipse), tx::ToolEllipse, true, true},
    {TToolGroup::tgShape, Tag(shPolygon), tx::ToolPolygon, true, true},
    {TToolGroup::tgShape, Tag(shFreeShape), tx::ToolFreeShape, true, true},
    {TToolGroup::tgShape, Tag(shLine), tx::ToolLine, true, true},
    {TToolGroup::tgShape, Tag(shHLRect), tx::ToolHighlightBox, true, true},
    {TToolGroup::tgShape, Tag(shCallout), tx::ToolCallout, true, true},
    {TToolGroup::tgShape, Tag(shLines), tx::ToolPolyline, true, true},
    {TToolGroup::tgShape, Tag(shText), tx::ToolText, true, true},
    {TToolGroup::tgTools, Tag(shGradientFill), tx::ToolGradientFill, true, true},
    {TToolGroup::tgTools, Tag(shFill), tx::ToolFill, true, true},
    {TToolGroup::tgTools, Tag(shCrop), tx::ToolCrop, true, true},
    {TToolGroup::tgTools, Tag(shZoom), tx::ToolZoom, true, true},
    {TToolGroup::tgTools, Tag(shPencil), tx::ToolPencil, true, true},
    {TToolGroup::tgTools, Tag(shBrush), tx::ToolBrush, true, true},
    {TToolGroup::tgTools, Tag(shEraser), tx::ToolEraser, true, true},
    {TToolGroup::tgTools, Tag(shHand), tx::ToolHand, true, true},
    {TToolGroup::tgTools, Tag(shRuler), tx::ToolRuler, false, true, Tag(shHand)},
    {TToolGroup::tgTools, Tag(shCloneStamp), tx::ToolCloneStamp, true, true},
    {TToolGroup::tgSelection, 0, tx::SelectRectangle, true, true},
    {TToolGroup::tgSelection, 2, tx::SelectPolygonLasso, true, true},
    {TToolGroup::tgSelection, 3, tx::SelectLasso, true, true},
    {TToolGroup::tgSelection, 7, tx::SelectMove, true, true},
    {TToolGroup::tgSelection, 9, tx::SelectSingleRow, true, true},
    {TToolGroup::tgSelection, 10, tx::SelectSingleColumn, true, true},
    {TToolGroup::tgSelection, ka::skRedact, tx::ToolRedact, true, true},
    {TToolGroup::tgSelection, 1, tx::SelectEllipse, false, true, 0},
    {TToolGroup::tgSelection, 4, tx::SelectNodeLasso, false, true, 3},
    {TToolGroup::tgSelection, 5, tx::SelectMagicWand, false, true, 2},
    {TToolGroup::tgMagic, 0, tx::MagicMosaic, true, true},
    {TToolGroup::tgMagic, 1, tx::MagicColorize, true, true},
    {TToolGroup::tgMagic, 2, tx::MagicColoring, true, true},
    {TToolGroup::tgMagic, 3, tx::MagicBokeh, true, true},
    {TToolGroup::tgMagic, 4, tx::MagicHighlighter, true, true},
    {TToolGroup::tgMagic, 5, tx::MagicZooming, true, true},
    {TToolGroup::tgMagic, 6, tx::MagicWarping, true, true},
    {TToolGroup::tgMagic, 7, tx::MagicTwirling, true, true},
    {TToolGroup::tgMagic, 8, tx::MagicRedEye, true, true},
    {TToolGroup::tgMagic, 9, tx::MagicBlurring, true, true},
    {TToolGroup::tgMagic, 10, tx::MagicColorDodge, true, true},
    {TToolGroup::tgMagic, 11, tx::MagicColorBurn, false, true, 10},
    {TToolGroup::tgMagic, 12, tx::MagicSharpening, false, true, 9},
    {TToolGroup::tgMagic, 13, tx::MagicSaturation, true, true},
};

// The slots whose buttons take turns, chosen by a long press: the group,
// and each alternative's tag with its menu text.
struct TSlotSpec {
    TToolGroup Group;
    // The two partners; Tags[i] goes with Texts[i], and the slot code finds the other partner as
    // index 1 - i.
    int Tags[2];
    TTextId Texts[2];
};
// Both tags of each pair must exist as buttons of that group: the constructor installs the
// long-press filter on each without a null test.
constexpr TSlotSpec SlotSpecs[] = {
    {TToolGroup::tgTools, {Tag(shHand), Tag(shRuler)}, {tx::ToolHand, tx::ToolRuler}},
    {TToolGroup::tgSelection, {0, 1}, {tx::SelectRectangle, tx::SelectEllipse}},
    {TToolGroup::tgSelection, {3, 4}, {tx::SelectLasso, tx::SelectNodeLasso}},
    {TToolGroup::tgSelection, {2, 5}, {tx::SelectPolygonLasso, tx::SelectMagicWand}},
    {TToolGroup::tgMagic, {9, 12}, {tx::MagicBlurring, tx::MagicSharpening}},
    {TToolGroup::tgMagic, {10, 11}, {tx::MagicColorDodge, tx::MagicColorBurn}},
};

// The letter that chooses a tool while the picture has the keyboard focus.
struct TToolKey {
    TToolGroup Group;
    int Tag;
    char Key;
};
// Only these tools have keys; ClickToolOfKey takes the first row with a given letter.
constexpr TToolKey ToolKeys[] = {
    {TToolGroup::tgShape, Tag(shArrow), 'A'},     {TToolGroup::tgShape, Tag(shRectangle), 'R'},
    {TToolGroup::tgShape, Tag(shEllipse), 'O'},   {TToolGroup::tgShape, Tag(shLine), 'L'},
    {TToolGroup::tgShape, Tag(shHLRect), 'H'},    {TToolGroup::tgShape, Tag(shCallout), 'K'},
    {TToolGroup::tgShape, Tag(shText), 'T'},      {TToolGroup::tgTools, Tag(shGradientFill), 'G'},
    {TToolGroup::tgTools, Tag(shCrop), 'C'},      {TToolGroup::tgTools, Tag(shZoom), 'Z'},
    {TToolGroup::tgTools, Tag(shPencil), 'P'},    {TToolGroup::tgTools, Tag(shBrush), 'B'},
    {TToolGroup::tgTools, Tag(shEraser), 'E'},    {TToolGroup::tgTools, Tag(shCloneStamp), 'S'},
    {TToolGroup::tgSelection, 0, 'M'},
};

// Returns 0 for a tool without a letter, which the tooltip takes as no key to show.
char KeyOf(TToolGroup Group, int Tag)
{
    for (const TToolKey& K : ToolKeys)
        if (K.Group == Group && K.Tag == Tag)
            return K.Key;
    return 0;
}

// Indexed by the enum value of TToolGroup, not by the order the groups appear on screen.
constexpr TTextId GroupCaption[] = {tx::GroupVectorTools, tx::GroupBasicTools, tx::GroupSelection, tx::GroupMagicTools};
constexpr int ButtonsPerRow = 5;
constexpr int ButtonSize = 30;

// Selection kinds and magic effects have icon sets of their own; the other two groups' tags are
// shape types.
QIcon IconOf(const TToolSpec& Spec)
{
    switch (Spec.Group) {
    case TToolGroup::tgSelection:
        return SelectionIcon(Spec.Tag);
    case TToolGroup::tgMagic:
        return MagicIcon(Spec.Tag);
    default:
        return ToolIcon(TShapeType(Spec.Tag));
    }
}

} // namespace

TToolPanels::TToolPanels(QWidget* Parent) : QWidget(Parent)
{
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    QGridLayout* Grids[4] = {};
    // The groups are stacked in this order on screen, while Grids and FGroups are indexed by the
    // enum value.
    for (TToolGroup Group : {TToolGroup::tgShape, TToolGroup::tgSelection, TToolGroup::tgTools, TToolGroup::tgMagic}) {
        QWidget* Box = AddGroup(Group);
        Layout->addWidget(Box);
        // Relies on AddGroup putting the caption first and the grid second in the box's column.
        Grids[int(Group)] = static_cast<QGridLayout*>(Box->layout()->itemAt(1)->layout());
    }
    Layout->addStretch();

    // Visible buttons placed so far per group: the n-th goes to row n / 5, column n % 5, so the
    // hand, the eighth visible basic tool at n = 7, sits in row 1, column 2.
    int Placed[4] = {};
    // Where each visible button sits, so that its slot partner can share the cell.
    std::map<std::pair<int, int>, std::pair<int, int>> Cells;
    for (const TToolSpec& Spec : ToolSpecs) {
        auto* Button = new QToolButton(this);
        Button->setCheckable(true);
        Button->setAutoRaise(true);
        Button->setFixedSize(ButtonSize, ButtonSize);
        Button->setIconSize(QSize(22, 22));
        Button->setIcon(IconOf(Spec));
        // A tooltip names the key in brackets, as "(B)" for the brush; a tool that is not offered
        // gets the not-yet-available text instead.
        BindText(Button, "toolTip", [Hint = Spec.Hint, Available = Spec.Available, Key = KeyOf(Spec.Group, Spec.Tag)] {
            if (!Available)
                return LangText(Hint) + u' ' + LangText(tx::ToolNotYetAvailable);
            return Key ? LangText(Hint) + QStringLiteral(" (%1)").arg(QChar::fromLatin1(Key)) : LangText(Hint);
        });
        // Screen readers, and the end-to-end tests, know an icon-only button by this name.
        BindText(Button, "accessibleName", Spec.Hint);
        Button->setEnabled(Spec.Available);
        const int G = int(Spec.Group);
        if (Spec.Visible) {
            const int n = Placed[G]++;
            // Keyed by group as well as tag because tags repeat across groups, such as selection
            // kind 0 and magic effect 0.
            Cells[{G, Spec.Tag}] = {n / ButtonsPerRow, n % ButtonsPerRow};
            Grids[G]->addWidget(Button, n / ButtonsPerRow, n % ButtonsPerRow);
        } else {
            // A slot partner waits in its partner's cell; the others wait for a menu.
            if (const auto Cell = Cells.find({G, Spec.SharesSlotWith}); Cell != Cells.end())
                Grids[G]->addWidget(Button, Cell->second.first, Cell->second.second);
            Button->hide();
        }
        // The group id is the tag, so idClicked hands the tag straight to the signals.
        FGroups[int(Spec.Group)]->addButton(Button, Spec.Tag);
        FButtons.push_back({Spec.Group, Spec.Tag, Button});
    }

    // One timer serves all slots; FPressedSlot records which slot it was started for.
    FLongPress = new QTimer(this);
    FLongPress->setSingleShot(true);
    FLongPress->setInterval(LongPressMs);
    connect(FLongPress, &QTimer::timeout, this, [this] { OpenSlotMenu(FPressedSlot); });
    // Both partners get the filter, whichever of them is shown at the moment.
    for (const TSlotSpec& Slot : SlotSpecs)
        for (int Tag : Slot.Tags)
            ButtonOf(Slot.Group, Tag)->installEventFilter(this);

    // Vector and basic tools share one signal, since both kinds of tag are shape types.
    connect(FGroups[int(TToolGroup::tgShape)], &QButtonGroup::idClicked, this, &TToolPanels::ShapeToolClicked);
    connect(FGroups[int(TToolGroup::tgTools)], &QButtonGroup::idClicked, this, &TToolPanels::ShapeToolClicked);
    connect(FGroups[int(TToolGroup::tgSelection)], &QButtonGroup::idClicked, this,
            &TToolPanels::SelectionToolClicked);
    // The magic group is not exclusive, so the button's checked state after the click tells
    // whether the effect was switched on or off.
    connect(FGroups[int(TToolGroup::tgMagic)], &QButtonGroup::idClicked, this,
            [this](int Tag) { Q_EMIT MagicToolClicked(Tag, ButtonOf(TToolGroup::tgMagic, Tag)->isChecked()); });
}

QWidget* TToolPanels::AddGroup(TToolGroup Group)
{
    auto* Box = new QWidget(this);
    auto* Column = new QVBoxLayout(Box);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(2);
    auto* Caption = new QLabel(Box);
    BindText(Caption, "text", GroupCaption[int(Group)]);
    Caption->setObjectName(QStringLiteral("GroupCaption"));
    Column->addWidget(Caption);
    auto* Grid = new QGridLayout;
    Grid->setSpacing(1);
    Column->addLayout(Grid);
    // The buttons keep their place when the column widens or narrows (a
    // scroll bar coming and going with the text panel).
    Column->setAlignment(Grid, Qt::AlignLeft);
    // The group is stored here; the constructor adds the buttons to it afterwards.
    FGroups[int(Group)] = new QButtonGroup(this);
    // The magic tools toggle: clicking the active one again ends it.
    FGroups[int(Group)]->setExclusive(Group != TToolGroup::tgMagic);
    return Box;
}

// Searches the keys in table order; the key of a missing or disabled tool ends the search with
// false.
bool TToolPanels::ClickToolOfKey(int Key)
{
    for (const TToolKey& K : ToolKeys)
        if (K.Key == Key) {
            QToolButton* Button = ButtonOf(K.Group, K.Tag);
            if (!Button || !Button->isEnabled())
                return false;
            // A tool sharing its slot comes forward first.
            for (const TSlotSpec& Slot : SlotSpecs)
                for (int i = 0; i < 2; ++i)
                    if (Slot.Group == K.Group && Slot.Tags[i] == K.Tag && !Button->isVisibleTo(this)) {
                        ChooseSlotButton(K.Group, K.Tag, Slot.Tags[1 - i]);
                        return true;
                    }
            // A visible button is clicked as the user would click it, so the group's idClicked
            // reports it.
            Button->click();
            return true;
        }
    return false;
}

QToolButton* TToolPanels::ButtonOf(TToolGroup Group, int Tag) const
{
    for (const TButton& B : FButtons)
        if (B.Group == Group && B.Tag == Tag)
            return B.Button;
    return nullptr;
}

void TToolPanels::SyncToolButtons(TShapeType Tool, int SelectionKind)
{
    // The slots of the basic tools show the button of the current tool.
    const auto ShowInSlot = [this](TShapeType Shown, TShapeType Hidden) {
        ButtonOf(TToolGroup::tgTools, int(Shown))->setVisible(true);
        ButtonOf(TToolGroup::tgTools, int(Hidden))->setVisible(false);
    };
    // The hand and ruler slot shows whichever of the two is the current tool; any other tool
    // leaves it as it is.
    if (Tool == TShapeType::shRuler)
        ShowInSlot(TShapeType::shRuler, TShapeType::shHand);
    else if (Tool == TShapeType::shHand)
        ShowInSlot(TShapeType::shHand, TShapeType::shRuler);

    const bool NoToolButton = Tool == TShapeType::shNone || Tool == TShapeType::shSmall ||
                              Tool == TShapeType::shSelection;
    // Exclusivity is lifted while the states are set, because an exclusive QButtonGroup will not
    // leave every button unchecked, which shNone and the tools without a button need.
    for (QButtonGroup* Group : {FGroups[int(TToolGroup::tgShape)], FGroups[int(TToolGroup::tgTools)]}) {
        Group->setExclusive(false);
        for (QAbstractButton* B : Group->buttons())
            B->setChecked(!NoToolButton && Group->id(B) == int(Tool) && B->isVisibleTo(this));
        Group->setExclusive(true);
    }
    // A selection kind sharing its slot shows its own button there.
    for (const TSlotSpec& Slot : SlotSpecs)
        for (int i = 0; i < 2; ++i)
            if (Slot.Group == TToolGroup::tgSelection && Slot.Tags[i] == SelectionKind &&
                Tool == TShapeType::shSelection) {
                ButtonOf(Slot.Group, Slot.Tags[1 - i])->setVisible(false);
                ButtonOf(Slot.Group, Slot.Tags[i])->setVisible(true);
            }
    QButtonGroup* Selection = FGroups[int(TToolGroup::tgSelection)];
    Selection->setExclusive(false);
    // A kind's button is down only while the tool is shSelection; for any other tool every
    // selection button is released.
    for (QAbstractButton* B : Selection->buttons())
        B->setChecked(Tool == TShapeType::shSelection && Selection->id(B) == SelectionKind);
    Selection->setExclusive(true);
}

// setChecked is not a click, so MagicToolClicked is not emitted; an unknown tag is ignored.
void TToolPanels::ReleaseMagicTool(int Tag)
{
    if (QToolButton* B = ButtonOf(TToolGroup::tgMagic, Tag))
        B->setChecked(false);
}

// Finds the slot by comparing button pointers for both tags of every slot.
int TToolPanels::SlotOf(const QObject* Button) const
{
    for (int i = 0; i < int(std::size(SlotSpecs)); ++i)
        for (int Tag : SlotSpecs[i].Tags)
            if (ButtonOf(SlotSpecs[i].Group, Tag) == Button)
                return i;
    return -1;
}

bool TToolPanels::eventFilter(QObject* Watched, QEvent* Event)
{
    // A press held on a shared slot opens its menu; letting go before stops it.
    if (Event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        FPressedSlot = SlotOf(Watched);
        if (FPressedSlot >= 0)
            FLongPress->start();
    } else if (Event->type() == QEvent::MouseButtonRelease) {
        // Any release stops the timer, so the menu opens only when the press outlasts LongPressMs.
        FLongPress->stop();
    }
    return QWidget::eventFilter(Watched, Event);
}

void TToolPanels::OpenSlotMenu(int Slot)
{
    // FPressedSlot is -1 when the press was not on a slot button.
    if (Slot < 0 || Slot >= int(std::size(SlotSpecs)))
        return;
    const TSlotSpec& Spec = SlotSpecs[Slot];
    QToolButton* Shown = nullptr;
    // The menu is placed beside whichever partner is visible; with neither visible there is
    // nothing to place it beside.
    for (int Tag : Spec.Tags)
        if (QToolButton* B = ButtonOf(Spec.Group, Tag); B->isVisibleTo(this))
            Shown = B;
    if (!Shown)
        return;
    // The menu takes the mouse from here: the button is not clicked.
    Shown->setDown(false);
    auto* Menu = new QMenu(this);
    // The menu deletes itself once closed, which turns the QPointer FSlotMenu back to null.
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < 2; ++i) {
        QToolButton* B = ButtonOf(Spec.Group, Spec.Tags[i]);
        QAction* Item = Menu->addAction(B->icon(), LangText(Spec.Texts[i]));
        Item->setCheckable(true);
        // Marks the partner now shown; choosing that one again still clicks it through
        // ChooseSlotButton.
        Item->setChecked(B == Shown);
        connect(Item, &QAction::triggered, this, [this, Group = Spec.Group, Tag = Spec.Tags[i], Other = Spec.Tags[1 - i]] {
            ChooseSlotButton(Group, Tag, Other);
        });
    }
    FSlotMenu = Menu;
    // Beside the button, not over it; the window goes on meanwhile.
    Menu->popup(Shown->mapToGlobal(QPoint(Shown->width(), 0)));
}

void TToolPanels::ChooseSlotButton(TToolGroup Group, int Tag, int Other)
{
    QToolButton* Chosen = ButtonOf(Group, Tag);
    // Selection and magic partners swap their visibility here.
    if (Group == TToolGroup::tgMagic || Group == TToolGroup::tgSelection) {
        // A magic button already shown and down is left alone, since clicking it in the
        // non-exclusive group would switch the effect off.
        if (Group == TToolGroup::tgMagic && Chosen->isVisibleTo(this) && Chosen->isChecked())
            return;
        ButtonOf(Group, Other)->hide();
        Chosen->show();
        // Unchecked first so that the click after it toggles the button down rather than up.
        Chosen->setChecked(false);
    }
    // A click as the user's: the tool buttons' own handlers do the rest
    // (the basic tools' slot shows the chosen button when the tool is synced).
    Chosen->click();
}
