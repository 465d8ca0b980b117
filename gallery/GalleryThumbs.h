#pragma once
// The gallery window's thumbnails, kept by file number, and the two ends of
// the reader's work that run on the user-interface thread: which pictures it
// reads, and whether a finished thumbnail is still wanted.

#include "gallery/GalleryThumbnail.h"

#include <QtCore/QHash>

#include <vector>

class TGalleryCatalog;

struct TGalleryThumb {
    QImage Image;
    QSize ImageSize;
    bool Unreadable = false;
};

class TGalleryThumbs {
public:
    // Thumbnails are made at Box (the grid's thumbnail size).
    void SetBox(QSize Box);
    QSize Box() const { return FBox; }

    const TGalleryThumb* Find(int FileNumber) const;
    // Forgets one picture's thumbnail (it was edited) so it is read again.
    void Drop(int FileNumber) { FThumbs.remove(FileNumber); }

    // The pictures of Category without a thumbnail, in row order.
    std::vector<TThumbJob> MissingJobs(TGalleryCatalog& Catalog, int Category) const;
    // Keeps Result unless it is stale: made for an earlier box size, or for
    // a picture that is no longer in the category it was asked for (removed
    // or moved meanwhile). True when kept.
    bool Accept(const TThumbResult& Result, TGalleryCatalog& Catalog);

private:
    QSize FBox;
    quint64 FGeneration = 0;
    QHash<int, TGalleryThumb> FThumbs;
};
