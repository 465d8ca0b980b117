#pragma once
// The "Styles" panel: tiles of the current tool's ready-made styles, paged
// a row at a time (up, down, or all of them in a drop-down that folds back
// once the pointer leaves). It reports the style clicked; the window decides
// what it touches.

#include "objects/ShapeType.h"

#include <QtWidgets/QWidget>

#include <vector>

class QGridLayout;
class QToolButton;
class TDataTable;
class TThumbPicker;

class TStylePanel : public QWidget {
    Q_OBJECT
public:
    // One row at a time keeps the narrow tool column short; "all" unfolds.
    static constexpr int PageRows = 1;

    explicit TStylePanel(QWidget* Parent = nullptr);

    // Shows Tool's styles with CurrentStyle marked (hidden without any).
    void Show(TShapeType Tool, const TDataTable* StyleDT, int CurrentStyle);
    int ColumnCount() const { return FColumns; }
    // The tiles on view, in order, with their style ids.
    std::vector<QToolButton*> VisibleTiles() const;
    int StyleOf(const QToolButton* Tile) const;
    QToolButton* PageButton(int Step) const { return Step < 0 ? FUp : FDown; }
    QToolButton* AllButton() const { return FAll; }
    // The drop-down of all tiles that the "all" button opens.
    TThumbPicker* AllStyles() const { return FAllStyles; }

Q_SIGNALS:
    void StyleChosen(int StyleId);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void MakeTiles(TShapeType Tool, const TDataTable* StyleDT);
    void Arrange();
    void ShowMarkedPage();
    void OpenAllStyles();
    void Choose(int Place);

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
    TThumbPicker* FAllStyles;
    int FColumns = 1;
    int FPage = 0;
    int FMarked = -1; // place of the marked tile
    TShapeType FTool = TShapeType::shNone;
    const TDataTable* FTable = nullptr;
};
