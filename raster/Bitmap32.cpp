/*
 * TBitmap32 keeps its pixels in a shared_ptr array, so copies share one buffer, and Clear gives a
 * bitmap its own buffer before writing when another bitmap shares it. Moves hand the buffer over
 * and leave the source empty. View and ConstView wrap the pixels in a QImage without copying them,
 * while ToImage and FromImage copy. AdoptImage keeps a decoded QImage alive as the owner of the
 * pixels.
 */
#include "raster/Bitmap32.h"

#include <algorithm>
#include <utility>

TBitmap32::TBitmap32(int Width, int Height, TColor32 Fill)
{
    // Starting from an empty object, a width or height of 0 or less leaves the bitmap empty.
    SetSize(Width, Height, Fill);
}

// Delegates to copy assignment, so the pixels are shared with Other, not duplicated.
TBitmap32::TBitmap32(const TBitmap32& Other)
{
    *this = Other;
}

TBitmap32& TBitmap32::operator=(const TBitmap32& Other)
{
    if (this == &Other)
        return *this;
    FDrawMode = Other.FDrawMode;
    FCombineMode = Other.FCombineMode;
    FMasterAlpha = Other.FMasterAlpha;
    // The clip rect is copied after SharePixels because SharePixels resets it to the bounds.
    SharePixels(Other);
    FClipRect = Other.FClipRect;
    return *this;
}

void TBitmap32::SharePixels(const TBitmap32& Other)
{
    // An empty source makes this bitmap empty rather than sharing a null buffer.
    if (Other.Empty()) {
        SetSize(0, 0);
        return;
    }
    FWidth = Other.FWidth;
    FHeight = Other.FHeight;
    FBits = Other.FBits;
    FClipRect = BoundsRect();
}

// Other is left 0 x 0 with null pixels and an empty clip, while its modes stay as they were.
TBitmap32::TBitmap32(TBitmap32&& Other) noexcept
    : FWidth(std::exchange(Other.FWidth, 0)), FHeight(std::exchange(Other.FHeight, 0)), FBits(std::move(Other.FBits)),
      FDrawMode(Other.FDrawMode), FCombineMode(Other.FCombineMode), FMasterAlpha(Other.FMasterAlpha),
      FClipRect(std::exchange(Other.FClipRect, QRect()))
{
}

TBitmap32& TBitmap32::operator=(TBitmap32&& Other) noexcept
{
    FWidth = std::exchange(Other.FWidth, 0);
    FHeight = std::exchange(Other.FHeight, 0);
    FBits = std::move(Other.FBits);
    FDrawMode = Other.FDrawMode;
    FCombineMode = Other.FCombineMode;
    FMasterAlpha = Other.FMasterAlpha;
    FClipRect = std::exchange(Other.FClipRect, QRect());
    return *this;
}

TBitmap32::~TBitmap32() = default;

void TBitmap32::SetSize(int Width, int Height, TColor32 Fill)
{
    // A size of zero or less in either direction empties the bitmap; 100 x 0, for example, gives 0
    // x 0.
    if (Width <= 0 || Height <= 0) {
        FWidth = FHeight = 0;
        FBits.reset();
        FClipRect = QRect();
        return;
    }
    // At the same size the buffer is kept, even a shared one, and Clear then gives this bitmap its
    // own. A new buffer starts uninitialised, and Clear fills it.
    if (Width != FWidth || Height != FHeight) {
        FBits = std::make_shared_for_overwrite<TColor32[]>(size_t(Width) * size_t(Height));
        FWidth = Width;
        FHeight = Height;
    }
    FClipRect = BoundsRect();
    Clear(Fill);
}

void TBitmap32::Clear(TColor32 Fill)
{
    // Every pixel is written: shared ones need not be copied first.
    if (FBits.use_count() > 1)
        CopySharedPixels(false);
    std::fill_n(Bits(), size_t(FWidth) * size_t(FHeight), Fill);
}

void TBitmap32::CopySharedPixels(bool KeepPixels)
{
    // The count is taken in size_t so large sizes do not overflow int; 50000 x 50000 is 2.5e9,
    // past the int range.
    const size_t Count = size_t(FWidth) * size_t(FHeight);
    std::shared_ptr<TColor32[]> Own = std::make_shared_for_overwrite<TColor32[]>(Count);
    // With KeepPixels false the new buffer is left uninitialised, for a caller that writes every
    // pixel.
    if (KeepPixels)
        std::copy_n(FBits.get(), Count, Own.get());
    FBits = std::move(Own);
}

TColor32 TBitmap32::PixelS(int X, int Y) const
{
    // Outside the bitmap this reads 0, transparent black, which BilinearSample uses for its edge
    // neighbours.
    return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight ? Pixel(X, Y) : 0;
}

void TBitmap32::SetPixelS(int X, int Y, TColor32 C)
{
    if (X >= 0 && Y >= 0 && X < FWidth && Y < FHeight)
        SetPixel(X, Y, C);
}

QImage TBitmap32::View()
{
    if (Empty())
        return {};
    // The QImage points into this bitmap's buffer with a stride of width * 4 bytes; it neither
    // copies nor owns the pixels, so it is valid only while that buffer lives.
    return QImage(reinterpret_cast<uchar*>(Bits()), FWidth, FHeight, qsizetype(FWidth) * 4, QImage::Format_ARGB32);
}

const QImage TBitmap32::ConstView() const
{
    if (Empty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(Bits()), FWidth, FHeight, qsizetype(FWidth) * 4,
                  QImage::Format_ARGB32);
}

TBitmap32 TBitmap32::FromImage(const QImage& Image)
{
    TBitmap32 b;
    if (Image.isNull())
        return b;
    // Converting first lets any input format be read as 32-bit ARGB, and copying row by row
    // follows the image's own stride.
    const QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    b.SetSize(argb.width(), argb.height());
    for (int y = 0; y < b.FHeight; ++y)
        std::copy_n(reinterpret_cast<const TColor32*>(argb.constScanLine(y)), b.FWidth, b.ScanLine(y));
    return b;
}

TBitmap32 TBitmap32::AdoptImage(QImage&& Decoded)
{
    QImage Image = std::move(Decoded);
    Image.convertTo(QImage::Format_ARGB32);
    // 32-bit rows are never padded, so the image's memory is the bitmap's
    // layout; bits() copies it first should the image still be shared.
    if (Image.isNull() || Image.format() != QImage::Format_ARGB32 ||
        Image.bytesPerLine() != qsizetype(Image.width()) * qsizetype(sizeof(TColor32)))
        return FromImage(Image);
    // The image moves into a shared_ptr, and the aliasing constructor points FBits at its pixels
    // while owning the image, so the pixels live as long as any bitmap shares them.
    auto Owner = std::make_shared<QImage>(std::move(Image));
    TBitmap32 b;
    b.FWidth = Owner->width();
    b.FHeight = Owner->height();
    TColor32* Pixels = reinterpret_cast<TColor32*>(Owner->bits());
    b.FBits = std::shared_ptr<TColor32[]>(std::move(Owner), Pixels);
    b.FClipRect = b.BoundsRect();
    return b;
}

QImage TBitmap32::ToImage() const
{
    // copy() gives the result its own pixels, so it outlives the bitmap and is unaffected by later
    // writes to it.
    return ConstView().copy();
}
