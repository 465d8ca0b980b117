#pragma once
// The pane's previews and the worker thread that renders them.
//
// The user-interface thread owns every item and every finished preview; the
// worker only renders. It gets one job at a time: a copy of the item, a deep
// copy of the picture's thumbnail, the item's index and the generation it
// belongs to. The result comes back through a queued call; a result of an
// older generation (another picture, another list of items) is dropped and
// the next job goes out. Nothing ever waits on the other thread except the
// destructor, which lets the job in hand finish.

#include "raster/PaneThumbs.h"

#include <QtCore/QObject>
#include <QtCore/QThread>

#include <memory>

class TDataTable;
#include <vector>

class TPreviewQueue : public QObject {
    Q_OBJECT
public:
    struct TItem {
        int Tab = 0;
        int Id = 0; // the effect's or the frame's mode
        ka::TPaneThumbJob Job;
        // A pattern frame's layers; the user-interface thread's alone.
        std::shared_ptr<TDataTable> Pattern;
    };

    explicit TPreviewQueue(QObject* Parent = nullptr);
    ~TPreviewQueue() override;

    // A new list of items; every preview is made again.
    void SetItems(std::vector<TItem> Items, int BoxWidth, int BoxHeight);
    // The picture the effect items are made from changed: their previews
    // are made again (the picture items keep theirs).
    void SetPicture(const TBitmap32& Thumb);
    // Items of this tab are rendered before the others.
    void SetShownTab(int Tab);

    int Count() const { return int(FItems.size()); }
    const TItem& Item(int Index) const { return FItems[Index]; }
    // The finished preview of item Index; empty while it is being made.
    const TBitmap32& Preview(int Index) const { return FPreviews[Index]; }
    bool AllDone() const;

Q_SIGNALS:
    void PreviewReady(int Index);

private:
    void PostNext();
    void Finished(unsigned Generation, int Index, const TBitmap32& Preview);
    int NextIndex() const;

    std::vector<TItem> FItems;
    std::vector<TBitmap32> FPreviews;
    std::vector<bool> FDone;
    TBitmap32 FThumb;
    int FBoxWidth = 78;
    int FBoxHeight = 78;
    int FShownTab = 0;
    unsigned FGeneration = 0;
    bool FJobOut = false; // one job at a time, so a change of picture acts at once

    QThread FThread;
    std::unique_ptr<QObject> FWorker; // lives in FThread; jobs run in its event loop
};
