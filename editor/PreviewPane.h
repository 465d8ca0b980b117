#pragma once
// The right-hand pane: tabs of small previews of the catalogue's effects
// (or frames), rendered in the background from the current picture. A
// click on a preview asks for its item through ItemClicked.

#include "editor/PreviewQueue.h"

#include <QtCore/QStringList>

#include <QtWidgets/QWidget>

class QScrollArea;
class QTabBar;
class TDataTable;
class TPreviewGrid;

class TPreviewPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int ThumbWidth = 78;
    static constexpr int ColumnCount = 2;

    explicit TPreviewPane(QWidget* Parent = nullptr);
    ~TPreviewPane() override;

    struct TEntry {
        TPreviewQueue::TItem Item;
        QString Caption;
    };
    // Shows Entries by their tabs, named Tabs, on tab Shown (the first when
    // there is no such tab); ThumbHeight is the height of their previews.
    void SetItems(std::vector<TEntry> Entries, const QStringList& Tabs, bool ShowCaptions, int ThumbHeight,
                  int Shown = 0);
    // A new current picture, or a change to it: Thumb is its small copy.
    void SetPicture(const TBitmap32& Thumb);

    int ShownTab() const;
    void SetShownTab(int Tab);
    TPreviewQueue& Queue() { return FQueue; }
    // Clicks the item at Index of the queue, as the mouse does.
    void ClickItem(int Index) { Q_EMIT ItemClicked(Index); }

Q_SIGNALS:
    // Index is the clicked item's index in the queue.
    void ItemClicked(int Index);
    // The user (or SetShownTab) chose another tab.
    void ShownTabChanged(int Tab);

private:
    TPreviewQueue FQueue;
    std::vector<QString> FCaptions; // caption of each queue item
    int FThumbHeight = 78;
    bool FShowCaptions = true;
    QTabBar* FTabs = nullptr;
    QScrollArea* FScroll = nullptr;
    TPreviewGrid* FGrid = nullptr;
    friend class TPreviewGrid;
};

// The entries of a catalogue's rows (cell 1 the tab, cell 5 the mode, the
// caption in CaptionColumn, the row's pictures), and its tab names (the
// property cell of the language, joined by ".").
std::vector<TPreviewPane::TEntry> CatalogueEntries(const TDataTable& Catalogue, int CaptionColumn, bool FromPicture);
QStringList CatalogueTabs(const TDataTable& Catalogue, int LangIndex);
// Whether the catalogue asks for captions under the previews (property 9).
bool CatalogueShowsCaptions(const TDataTable& Catalogue);
