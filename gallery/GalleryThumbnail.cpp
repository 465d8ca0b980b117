#include "gallery/GalleryThumbnail.h"

#include "gallery/ThumbnailCache.h"
#include "raster/KaImageFiles.h"
#include "raster/Resample.h"

#include <QtGui/QPainter>

namespace {

// Thumbnails are shown over white: transparent pixels become white.
QImage OpaqueOnWhite(const QImage& Image)
{
    QImage out(Image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, Image);
    return out;
}

// Image (a reduced picture of ImageSize) at the size the whole picture
// fits into Box with, so a cached or reduced decode gives the same size as
// the full picture would.
QImage Fitted(const QImage& Image, QSize ImageSize, QSize Box)
{
    const QSize size = ka::FitSize(ImageSize.width(), ImageSize.height(), Box.width(), Box.height());
    if (size == Image.size())
        return OpaqueOnWhite(Image);
    TBitmap32 fitted;
    StretchBitmap(TBitmap32::FromImage(Image), fitted, size.width(), size.height(), TResampler::Draft);
    return OpaqueOnWhite(fitted.ConstView());
}

} // namespace

TThumbResult MakeGalleryThumbnail(const TThumbJob& Job, const TThumbnailCache& Cache)
{
    TThumbResult result;
    result.Job = Job;
    const QSize box = Job.Box.expandedTo({1, 1});
    const int size = TThumbnailCache::SizeFor(box);
    if (std::optional<TCachedThumbnail> cached = Cache.Find(Job.FileName, size)) {
        // Other programs' entries need not tell the picture's size: its
        // header does, without decoding it.
        if (cached->ImageSize.isEmpty())
            if (const TLoadedImage header = ka::ReadImageHeader(Job.FileName); header.Status == TImageLoadStatus::lsOk)
                cached->ImageSize = header.Size;
        if (!cached->ImageSize.isEmpty()) {
            result.ImageSize = cached->ImageSize;
            result.Thumbnail = Fitted(cached->Image, result.ImageSize, box);
            return result;
        }
    }

    // Pictures larger than the cache's size are decoded once at that size
    // and kept (only where the cache has no entry of the file as it is now);
    // smaller ones are cheap to read every time.
    TBitmap32 thumb;
    int width = 0, height = 0;
    if (!ka::LoadThumbnail(Job.FileName, thumb, size, size, false, width, height)) {
        result.Error = true;
        result.Thumbnail = QImage(box, QImage::Format_RGB32);
        result.Thumbnail.fill(Qt::white);
        return result;
    }
    result.ImageSize = QSize(width, height);
    const QImage image = thumb.ConstView();
    if (width > size || height > size)
        Cache.Store(Job.FileName, image, result.ImageSize, size);
    result.Thumbnail = Fitted(image, result.ImageSize, box);
    return result;
}
