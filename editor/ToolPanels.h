#pragma once
// The tool groups of the main window: vector tools, basic tools, region
// selection kinds and magic tools. Every button carries its tool (or
// selection kind, or effect) in its tag; the buttons of one group are one
// radio group. Tools this version does not offer yet are shown disabled.

#include "objects/ShapeType.h"

#include <QtWidgets/QWidget>

#include <vector>

class QButtonGroup;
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

Q_SIGNALS:
    // A vector or basic tool button was clicked: Tag is its TShapeType.
    void ShapeToolClicked(int Tag);
    void SelectionToolClicked(int Kind);
    // A magic tool button was clicked; Down tells whether it is now down.
    void MagicToolClicked(int Tag, bool Down);

private:
    struct TButton {
        TToolGroup Group;
        int Tag;
        QToolButton* Button;
    };

    QWidget* AddGroup(TToolGroup Group);

    std::vector<TButton> FButtons;
    QButtonGroup* FGroups[4] = {};
};
