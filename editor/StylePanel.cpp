/*
 * Shows a tool's style rows as checkable tile buttons in a grid, one page at a time, beside up,
 * down and "all" buttons. Show rebuilds the tiles only when the tool or table changes, then marks
 * the current style and turns to its page. A resize recomputes the column count, and with it the
 * page size. Choose, reached from a tile click or a pick in the drop-down, marks a tile and emits
 * its style id. Arrange clamps FPage and lays out the tiles of that page.
 */
#include "editor/StylePanel.h"

#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"
#include "editor/StyleTiles.h"
#include "editor/ThumbPicker.h"

#include "settings/LangBinding.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// A tile is 8 pixels taller than its icon: 48 for the 40-pixel icon.
constexpr int TileHeight = styles::TileIconHeight + 8;
constexpr int Margin = 2;

QToolButton* PageButton(QWidget* Parent, Qt::ArrowType Arrow, TTextId Tip)
{
    auto* B = new QToolButton(Parent);
    B->setAutoRaise(true);
    B->setArrowType(Arrow);
    // Tab focus only, so clicking a page button does not take the keyboard focus.
    B->setFocusPolicy(Qt::TabFocus);
    BindText(B, "toolTip", Tip);
    return B;
}

} // namespace

TStylePanel::TStylePanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(Margin, 0, Margin, 4);
    Column->setSpacing(2);
    auto* Caption = new QLabel(this);
    Caption->setObjectName(QStringLiteral("GroupCaption"));
    BindText(Caption, "text", tx::GroupStyles);
    Column->addWidget(Caption);

    auto* Row = new QHBoxLayout;
    Row->setSpacing(1);
    FTileBox = new QWidget(this);
    FGrid = new QGridLayout(FTileBox);
    FGrid->setContentsMargins(0, 0, 0, 0);
    FGrid->setSpacing(1);
    FGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FTileBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Row->addWidget(FTileBox, 1);
    auto* Buttons = new QVBoxLayout;
    Buttons->setSpacing(0);
    FUp = ::PageButton(this, Qt::UpArrow, tx::StylePageUp);
    FDown = ::PageButton(this, Qt::DownArrow, tx::StylePageDown);
    FAll = ::PageButton(this, Qt::NoArrow, tx::StyleShowAll);
    // With no arrow, the button shows this ellipsis as its text.
    FAll->setText(QStringLiteral("…"));
    for (QToolButton* B : {FUp, FDown, FAll})
        Buttons->addWidget(B);
    Buttons->addStretch();
    Row->addLayout(Buttons);
    Column->addLayout(Row);

    connect(FUp, &QToolButton::clicked, this, [this] {
        // FPage may step out of range here; Arrange pulls it back through PageOf.
        --FPage;
        Arrange();
    });
    connect(FDown, &QToolButton::clicked, this, [this] {
        ++FPage;
        Arrange();
    });
    FAllStyles = new TThumbPicker(this);
    connect(FAll, &QToolButton::clicked, this, &TStylePanel::OpenAllStyles);
    // The picker reports an entry's place, which OpenAllStyles sets to the tile index, so Choose
    // serves both paths.
    connect(FAllStyles, &TThumbPicker::Chosen, this, &TStylePanel::Choose);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TStylePanel::Show(TShapeType Tool, const TDataTable* StyleDT, int CurrentStyle)
{
    // The tiles are drawn again only for another tool: the panel is
    // refilled after every change and click.
    if (Tool != FTool || StyleDT != FTable)
        MakeTiles(Tool, StyleDT);
    // If ids repeat, only the first matching tile is marked. With no match, FMarked stays -1 and
    // page 0 is shown.
    FMarked = -1;
    for (size_t i = 0; i < FTiles.size(); ++i) {
        const bool Marked = FTiles[i].StyleId == CurrentStyle && FMarked < 0;
        FTiles[i].Button->setChecked(Marked);
        if (Marked)
            FMarked = int(i);
    }
    ShowMarkedPage();
    setVisible(!FTiles.empty());
}

void TStylePanel::MakeTiles(TShapeType Tool, const TDataTable* StyleDT)
{
    FTool = Tool;
    FTable = StyleDT;
    // Later: a tile's own click may lead here.
    for (const TTile& T : FTiles) {
        // Taken out of the grid and hidden at once, so the old tiles vanish from the layout before
        // their deferred deletion.
        FGrid->removeWidget(T.Button);
        T.Button->hide();
        T.Button->deleteLater();
    }
    FTiles.clear();
    for (const styles::TStyleTile& S : styles::TilesOf(StyleDT, Tool)) {
        auto* B = new QToolButton(FTileBox);
        B->setAutoRaise(true);
        B->setCheckable(true);
        B->setIcon(styles::TileIcon(Tool, *S.Row));
        B->setIconSize(QSize(styles::TileIconWidth, styles::TileIconHeight));
        B->setFixedSize(styles::TileWidth - 1, TileHeight);
        // Tooltips number the tiles from 1 in table order.
        B->setToolTip(LangText(tx::PanelPresetNumber).arg(int(FTiles.size()) + 1));
        const int Id = S.StyleId;
        const int Place = int(FTiles.size());
        // The lambda captures the place; Choose looks the style id up in FTiles.
        connect(B, &QToolButton::clicked, this, [this, Place] { Choose(Place); });
        FTiles.push_back({B, S.StyleId});
    }
}

void TStylePanel::ShowMarkedPage()
{
    // With 3 columns and one row per page, marked tile 7 is on page 7 / 3 = 2.
    FPage = FMarked < 0 ? 0 : FMarked / (FColumns * PageRows);
    Arrange();
}

void TStylePanel::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Room leaves out both margins, the width of the button column and 1 pixel of spacing. A
    // 240-pixel panel with a 20-pixel button leaves 240 - 4 - 20 - 1 = 215, which ColumnCount
    // turns into 3 columns.
    const int Room = width() - 2 * Margin - FAll->sizeHint().width() - 1;
    const int Columns = styles::ColumnCount(Room);
    // Only a changed column count turns back to the marked tile's page. Other resizes keep the
    // page the user paged to.
    if (Columns != FColumns) {
        FColumns = Columns;
        ShowMarkedPage();
    }
}

void TStylePanel::Choose(int Place)
{
    // An out-of-range place, for example one reported after the tiles were rebuilt, is ignored.
    if (Place < 0 || Place >= int(FTiles.size()))
        return;
    FMarked = Place;
    for (size_t i = 0; i < FTiles.size(); ++i)
        FTiles[i].Button->setChecked(int(i) == Place);
    ShowMarkedPage();
    Q_EMIT StyleChosen(FTiles[size_t(Place)].StyleId);
}

// Every tile at once, beside the column rather than in it, so the column
// keeps its size.
void TStylePanel::OpenAllStyles()
{
    std::vector<TThumbEntry> Entries;
    for (size_t i = 0; i < FTiles.size(); ++i)
        Entries.push_back({FTiles[i].Button->icon(), FTiles[i].Button->toolTip(), int(i), {}});
    // Aims at about three rows: 10 tiles give (10 + 2) / 3 = 4 columns, kept between 1 and
    // MaxColumns.
    const int Columns = std::min(styles::MaxColumns, std::max(1, int(FTiles.size() + 2) / 3));
    FAllStyles->Open(FAll, Entries, FMarked, Columns, QSize(styles::TileIconWidth, styles::TileIconHeight));
}

void TStylePanel::Arrange()
{
    // PageOf clamps the requested page, and FPage takes the clamped value so later up and down
    // steps start from a real page.
    const styles::TTilePage Page = styles::PageOf(int(FTiles.size()), FColumns, PageRows, FPage);
    FPage = Page.Page;
    // Only tiles that come or go are shown or hidden: each change under the
    // pointer sends enter and leave events.
    const auto OnPage = [&Page](int t) { return t >= Page.First && t < Page.First + Page.Count; };
    for (int t = 0; t < int(FTiles.size()); ++t)
        if (!OnPage(t)) {
            FGrid->removeWidget(FTiles[size_t(t)].Button);
            FTiles[size_t(t)].Button->hide();
        }
    for (int i = 0; i < Page.Count; ++i) {
        QToolButton* B = FTiles[size_t(Page.First + i)].Button;
        int Row = -1, Column = -1, Rows = 0, Columns = 0;
        // A button not in the grid gives index -1; its position then stays at -1, so it is always
        // added.
        if (const int At = FGrid->indexOf(B); At >= 0)
            FGrid->getItemPosition(At, &Row, &Column, &Rows, &Columns);
        if (Row != i / FColumns || Column != i % FColumns) {
            FGrid->removeWidget(B);
            FGrid->addWidget(B, i / FColumns, i % FColumns);
        }
        B->show();
    }
    const bool Paged = Page.PageCount > 1;
    FUp->setEnabled(Paged && Page.Page > 0);
    FDown->setEnabled(Paged && Page.Page + 1 < Page.PageCount);
    // "All" is enabled only when there is more than one page, the same condition the up and down
    // buttons use.
    FAll->setEnabled(Paged);
    const int ShownRows = std::max(1, (Page.Count + FColumns - 1) / FColumns);
    // The height fits the rows this page shows, at least one, at tile height plus 1 pixel of
    // spacing each: one row gives 49.
    FTileBox->setFixedHeight(ShownRows * (TileHeight + 1));
}

std::vector<QToolButton*> TStylePanel::VisibleTiles() const
{
    std::vector<QToolButton*> Shown;
    for (const TTile& T : FTiles)
        if (!T.Button->isHidden())
            Shown.push_back(T.Button);
    return Shown;
}

int TStylePanel::StyleOf(const QToolButton* Tile) const
{
    for (const TTile& T : FTiles)
        if (T.Button == Tile)
            return T.StyleId;
    // -1 for a button that is not one of the tiles.
    return -1;
}
