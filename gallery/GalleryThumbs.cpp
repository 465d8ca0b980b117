/*
 * Holds thumbnails by file number for the current box size. Changing the box empties them and
 * raises a generation count that each job carries. Accept keeps a finished result only while that
 * count still matches and the picture is still in the category it was asked for.
 */
#include "gallery/GalleryThumbs.h"

#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"

using namespace gallery;

void TGalleryThumbs::SetBox(QSize Box)
{
    if (Box == FBox)
        return;
    FBox = Box;
    ++FGeneration;
    FThumbs.clear();
}

const TGalleryThumb* TGalleryThumbs::Find(int FileNumber) const
{
    const auto found = FThumbs.constFind(FileNumber);
    return found == FThumbs.cend() ? nullptr : &*found;
}

std::vector<TThumbJob> TGalleryThumbs::MissingJobs(TGalleryCatalog& Catalog, int Category) const
{
    std::vector<TThumbJob> jobs;
    if (!Catalog.IsCategory(Category))
        return jobs;
    const TDataTable& items = Catalog.Items(Category);
    for (int i = 0; i < items.ItemCount(); ++i) {
        const TRow& row = *items.Items(i);
        const int n = int(CellNumber(row, ItemNumber));
        // Non-positive numbers are skipped. Two rows with the same number each give a job until
        // one result is kept.
        if (n <= 0 || FThumbs.contains(n))
            continue;
        TThumbJob job;
        // A row whose stored name is not a picture of ours gets an empty
        // name, which the reader reports as unreadable.
        job.FileName = Catalog.StoredFilePath(row);
        job.Box = FBox;
        job.Category = Category;
        job.FileNumber = n;
        job.Generation = FGeneration;
        jobs.push_back(std::move(job));
    }
    return jobs;
}

bool TGalleryThumbs::Accept(const TThumbResult& Result, TGalleryCatalog& Catalog)
{
    const TThumbJob& job = Result.Job;
    if (job.Generation != FGeneration || !Catalog.IsCategory(job.Category) ||
        Catalog.Items(job.Category).IndexOfValue(ItemNumber, job.FileNumber) < 0)
        return false;
    TGalleryThumb& thumb = FThumbs[job.FileNumber];
    thumb.Image = Result.Thumbnail;
    if (thumb.Image.isNull()) {
        // A null result becomes a white image of the box, at least 1 by 1 pixel, so the kept
        // thumbnail has something to draw.
        thumb.Image = QImage(FBox.expandedTo({1, 1}), QImage::Format_RGB32);
        thumb.Image.fill(Qt::white);
    }
    thumb.ImageSize = Result.ImageSize;
    thumb.Unreadable = Result.Error;
    return true;
}
