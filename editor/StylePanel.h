#pragma once
// The "Styles" panel: tiles of the current tool's ready-made styles, paged
// a few rows at a time (up, down, or all rows unfolded until the pointer
// leaves). It reports the style clicked; the window decides what it touches.

#include "editor/FoldBack.h"
#include "objects/ShapeType.h"

#include <QtWidgets/QWidget>

#include <vector>

class QGridLayout;
class QToolButton;
class TDataTable;

class TStylePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PageRows = 2;

    explicit TStylePanel(QWidget* Parent = nullptr);

    // Shows Tool's styles with CurrentStyle marked (hidden without any).
    void Show(TShapeType Tool, const TDataTable* StyleDT, int CurrentStyle);
    int ColumnCount() const { return FColumns; }
    bool Unfolded() const { return FUnfolded; }
    // The tiles on view, in order, with their style ids.
    std::vector<QToolButton*> VisibleTiles() const;
    int StyleOf(const QToolButton* Tile) const;
    QToolButton* PageButton(int Step) const { return Step < 0 ? FUp : FDown; }
    QToolButton* AllButton() const { return FAll; }
    TFoldBack& FoldBack() { return FFoldBack; }

Q_SIGNALS:
    void StyleChosen(int StyleId);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void MakeTiles(TShapeType Tool, const TDataTable* StyleDT);
    void Arrange();
    void ShowMarkedPage();
    void SetUnfolded(bool On);

    struct TTile {
        QToolButton* Button;
        int StyleId;
    };
    std::vector<TTile> FTiles;
    QWidget* FTileBox;
    QGridLayout* FGrid;
    QToolButton* FUp;
    QToolButton* FDown;
    QToolButton* FAll;
    TFoldBack FFoldBack;
    int FColumns = 1;
    int FPage = 0;
    int FMarked = -1; // place of the marked tile
    TShapeType FTool = TShapeType::shNone;
    const TDataTable* FTable = nullptr;
    bool FUnfolded = false;
};
