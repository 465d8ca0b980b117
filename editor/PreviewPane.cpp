/*
 * Shows catalogue previews as a tab bar over a scroll area that holds a two-column grid of boxes.
 * SetItems splits the entries into queue items and captions with matching indexes, rebuilds the
 * tabs without signals and hands the items to TPreviewQueue. The queue's PreviewReady repaints the
 * box of that item. The grid reads the pane's queue, captions, thumb height and caption flag
 * directly, and passes a left click to ClickItem with the item's queue index. The free functions
 * turn catalogue rows and properties into entries, tab names and the caption flag.
 */
#include "editor/PreviewPane.h"

#include "raster/KaPackages.h"
#include "storage/KaDataTable.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int CaptionHeight = 20;

int CellValue(const TRow& Row, int Cell)
{
    // A missing cell, or one without a value, counts as 0.
    return Row.ItemCount() > Cell ? Row.Items(Cell).TryValue().value_or(0) : 0;
}

QString CellText(const TRow& Row, int Cell)
{
    return Row.ItemCount() > Cell ? Row.Items(Cell).Text().trimmed() : QString();
}

} // namespace

// The boxes of the shown tab, two to a row; the one under the mouse is
// framed.
class TPreviewGrid : public QWidget {
public:
    explicit TPreviewGrid(TPreviewPane& Pane) : QWidget(&Pane), FPane(Pane) { setMouseTracking(true); }

    int BoxWidth() const { return TPreviewPane::ThumbWidth + 6; }
    // With a thumb height of 60 and captions shown, a box is 85 high and a cell 87, leaving 2
    // pixels between rows.
    int BoxHeight() const { return FPane.FThumbHeight + (FPane.FShowCaptions ? CaptionHeight : 0) + 5; }
    int CellWidth() const { return TPreviewPane::ThumbWidth + 8; }
    int CellHeight() const { return BoxHeight() + 2; }

    // Queue indexes of the shown tab's items, in catalogue order.
    void Collect()
    {
        FShown.clear();
        const TPreviewQueue& Q = FPane.FQueue;
        for (int i = 0; i < Q.Count(); ++i)
            if (Q.Item(i).Tab == FPane.ShownTab())
                FShown.push_back(i);
        FHover = -1;
        // Rounded up: 5 items in 2 columns need 3 rows.
        const int Rows = (int(FShown.size()) + TPreviewPane::ColumnCount - 1) / TPreviewPane::ColumnCount;
        // A fixed size, so the scroll area scrolls over the whole grid.
        setFixedSize(TPreviewPane::ColumnCount * CellWidth() + 6, Rows * CellHeight() + 6);
        update();
    }

    QRect BoxRect(int Slot) const
    {
        // Slot 3 is column 1, row 1: x = CellWidth + 4, y = CellHeight + 3.
        return {(Slot % TPreviewPane::ColumnCount) * CellWidth() + 4, (Slot / TPreviewPane::ColumnCount) * CellHeight() + 3,
                BoxWidth(), BoxHeight()};
    }

    void ItemReady(int Index)
    {
        // Index is a queue index; only an item of the shown tab has a box to repaint.
        for (std::size_t s = 0; s < FShown.size(); ++s)
            if (FShown[s] == Index)
                update(BoxRect(int(s)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter P(this);
        P.fillRect(rect(), Qt::white);
        for (std::size_t s = 0; s < FShown.size(); ++s)
            PaintBox(P, int(s));
    }

    void mouseMoveEvent(QMouseEvent* E) override
    {
        const int Slot = SlotAt(E->position().toPoint());
        if (Slot != FHover) {
            if (FHover >= 0)
                update(BoxRect(FHover));
            FHover = Slot;
            if (FHover >= 0)
                update(BoxRect(FHover));
        }
    }

    void leaveEvent(QEvent*) override
    {
        if (FHover >= 0)
            update(BoxRect(FHover));
        FHover = -1;
    }

    void mouseReleaseEvent(QMouseEvent* E) override
    {
        const int Slot = SlotAt(E->position().toPoint());
        // A click counts on release, for the box under the release point; the gaps between boxes
        // give −1 and do nothing.
        if (E->button() == Qt::LeftButton && Slot >= 0)
            FPane.ClickItem(FShown[Slot]);
    }

private:
    int SlotAt(QPoint Pos) const
    {
        for (std::size_t s = 0; s < FShown.size(); ++s)
            if (BoxRect(int(s)).contains(Pos))
                return int(s);
        return -1;
    }

    void PaintBox(QPainter& P, int Slot)
    {
        const QRect Box = BoxRect(Slot);
        const int Index = FShown[Slot];
        const TBitmap32& Preview = FPane.FQueue.Preview(Index);
        // A box whose preview is not ready is neither drawn nor framed when hovered.
        if (Preview.Empty())
            return; // still being made
        if (Slot == FHover) {
            P.setPen(palette().highlight().color());
            P.drawRect(Box.adjusted(0, 0, -1, -1));
        }
        const int TextHeight = FPane.FShowCaptions ? CaptionHeight : 0;
        const QImage Image = const_cast<TBitmap32&>(Preview).View();
        // Centred across the box, and vertically in the part above the caption band.
        P.drawImage(Box.x() + (Box.width() - Image.width()) / 2,
                    Box.y() + (Box.height() - TextHeight - Image.height()) / 2, Image);
        // FCaptions shares the queue's indexes, because SetItems fills both from the same loop.
        const QString& Caption = FPane.FCaptions[Index];
        if (TextHeight > 0 && !Caption.isEmpty()) {
            const QRect Band(Box.x(), Box.bottom() - TextHeight, Box.width(), TextHeight);
            // A caption wider than the box starts at its left edge and is cut.
            const bool Fits = P.fontMetrics().horizontalAdvance(Caption) <= Band.width();
            P.setPen(palette().text().color());
            P.save();
            P.setClipRect(Band);
            P.drawText(Band, Qt::AlignVCenter | (Fits ? Qt::AlignHCenter : Qt::AlignLeft), Caption);
            P.restore();
        }
    }

    TPreviewPane& FPane;
    std::vector<int> FShown;
    int FHover = -1;
};

TPreviewPane::TPreviewPane(QWidget* Parent)
    : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    FTabs = new QTabBar(this);
    FTabs->setExpanding(false);
    FTabs->setUsesScrollButtons(true);
    Column->addWidget(FTabs);
    FScroll = new QScrollArea(this);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FScroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    FGrid = new TPreviewGrid(*this);
    FScroll->setWidget(FGrid);
    Column->addWidget(FScroll, 1);
    // The width fits both columns, an 8-pixel margin and the always-shown vertical scroll bar.
    setFixedWidth(ColumnCount * FGrid->CellWidth() + 8 + FScroll->verticalScrollBar()->sizeHint().width());

    connect(FTabs, &QTabBar::currentChanged, this, [this](int Tab) {
        // −1 means no tab is current.
        if (Tab < 0)
            return;
        FQueue.SetShownTab(Tab);
        FGrid->Collect();
        // A newly shown tab starts at the top.
        FScroll->verticalScrollBar()->setValue(0);
        Q_EMIT ShownTabChanged(Tab);
    });
    // FGrid is the context, so the connection ends with the grid.
    connect(&FQueue, &TPreviewQueue::PreviewReady, FGrid, [this](int Index) { FGrid->ItemReady(Index); });
}

TPreviewPane::~TPreviewPane() = default;

int TPreviewPane::ShownTab() const
{
    // With no tabs, currentIndex is −1 and is read as tab 0.
    return std::max(FTabs->currentIndex(), 0);
}

void TPreviewPane::SetShownTab(int Tab)
{
    FTabs->setCurrentIndex(Tab);
}

void TPreviewPane::SetItems(std::vector<TEntry> Entries, const QStringList& Tabs, bool ShowCaptions, int ThumbHeight,
                            int Shown)
{
    FThumbHeight = ThumbHeight;
    FShowCaptions = ShowCaptions;
    std::vector<TPreviewQueue::TItem> Items;
    FCaptions.clear();
    for (TEntry& E : Entries) {
        Items.push_back(std::move(E.Item));
        FCaptions.push_back(E.Caption);
    }
    {
        // Without the blocker, each removal and addition would run the currentChanged handler
        // against the old items and emit ShownTabChanged. The shown tab and the grid are instead
        // updated once below.
        const QSignalBlocker Block(FTabs);
        while (FTabs->count() > 0)
            FTabs->removeTab(0);
        for (const QString& Name : Tabs)
            FTabs->addTab(Name.trimmed());
        // A Shown outside the new tabs falls back to the first tab.
        FTabs->setCurrentIndex(Shown >= 0 && Shown < FTabs->count() ? Shown : 0);
    }
    FQueue.SetShownTab(ShownTab());
    FQueue.SetItems(std::move(Items), ThumbWidth, ThumbHeight);
    FGrid->Collect();
}

std::vector<TPreviewPane::TEntry> CatalogueEntries(const TDataTable& Catalogue, int CaptionColumn, bool FromPicture)
{
    std::vector<TPreviewPane::TEntry> Entries;
    for (int r = 0; r < Catalogue.ItemCount(); ++r) {
        const TRow& Row = *Catalogue.Items(r);
        TPreviewPane::TEntry E;
        // Cell 1 is the tab, cell 5 the id, which is also used as the effect mode, and cell 10 the
        // parameter; missing cells give 0.
        E.Item.Tab = CellValue(Row, 1);
        E.Item.Id = CellValue(Row, 5);
        E.Item.Job.FromPicture = FromPicture;
        E.Item.Job.Mode = TEffectMode(E.Item.Id);
        E.Item.Job.Parameter = CellValue(Row, 10);
        if (const TRowPictures* Pictures = RowPictures(Row)) {
            // With FromPicture, Data3 is used when it is not empty; otherwise Data2.
            E.Item.Job.Picture = FromPicture && !Pictures->Data3.Empty() ? Pictures->Data3 : Pictures->Data2;
            E.Item.Pattern = Pictures->Nested;
        }
        // The edge pictures are shown at the box's size.
        E.Item.Job.Fit = !FromPicture && E.Item.Tab == 3;
        E.Caption = CellText(Row, CaptionColumn);
        Entries.push_back(std::move(E));
    }
    return Entries;
}

QStringList CatalogueTabs(const TDataTable& Catalogue, int LangIndex)
{
    // An index with no such property gives no tabs. Tab names are separated by dots, so "A.B.C"
    // gives three tabs.
    if (LangIndex < 0 || LangIndex >= Catalogue.PropCount())
        return {};
    return Catalogue.Props(LangIndex).Text().split(u'.');
}

bool CatalogueShowsCaptions(const TDataTable& Catalogue)
{
    // Captions are shown when property 9 is missing or empty, and also when its text does not read
    // as a bool.
    if (Catalogue.PropCount() <= 9 || Catalogue.Props(9).Text().isEmpty())
        return true;
    return Catalogue.Props(9).TryAsBool().value_or(true);
}

void TPreviewPane::SetPicture(const TBitmap32& Thumb)
{
    FQueue.SetPicture(Thumb);
    // Re-collecting resets the hover and repaints the grid.
    FGrid->Collect();
}
