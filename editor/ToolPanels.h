#pragma once
// The tool groups of the main window: vector tools, basic tools, region
// selection kinds and magic tools. Every button carries its tool (or
// selection kind, or effect) in its tag; the buttons of one group are one
// radio group. Tools this version does not offer yet are shown disabled.

#include "objects/ShapeType.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <vector>

class QButtonGroup;
class QTimer;
class QToolButton;

enum class TToolGroup { tgShape, tgTools, tgSelection, tgMagic };

class TToolPanels : public QWidget {
    Q_OBJECT
public:
    explicit TToolPanels(QWidget* Parent = nullptr);

    // Down states for the current tool: in the vector and basic groups the
    // button of Tool (none for shNone, shSmall and shSelection); in the
    // selection group the kind's button while the tool is shSelection.
    void SyncToolButtons(TShapeType Tool, int SelectionKind);
    // The magic tool of Tag released, as when its effect drawing ends.
    void ReleaseMagicTool(int Tag);

    QToolButton* ButtonOf(TToolGroup Group, int Tag) const;
    // Chooses the tool of a letter key (its tip names the letter), as a
    // click does; false when no tool has that key.
    bool ClickToolOfKey(int Key);

    // How long a press on a shared slot is held before its menu opens.
    static constexpr int LongPressMs = 400;
    // The open menu of a shared slot, or null.
    QMenu* SlotMenu() const { return FSlotMenu; }

Q_SIGNALS:
    // A vector or basic tool button was clicked: Tag is its TShapeType.
    void ShapeToolClicked(int Tag);
    void SelectionToolClicked(int Kind);
    // A magic tool button was clicked; Down tells whether it is now down.
    void MagicToolClicked(int Tag, bool Down);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The slot (index of the shared slots) of Button, or -1.
    int SlotOf(const QObject* Button) const;
    void OpenSlotMenu(int Slot);
    // The slot's alternative Tag takes the place of Other and is clicked.
    void ChooseSlotButton(TToolGroup Group, int Tag, int Other);

    struct TButton {
        TToolGroup Group;
        int Tag;
        QToolButton* Button;
    };

    QWidget* AddGroup(TToolGroup Group);

    std::vector<TButton> FButtons;
    QButtonGroup* FGroups[4] = {};
    QTimer* FLongPress = nullptr;
    int FPressedSlot = -1;
    QPointer<QMenu> FSlotMenu;
};
