#include "raster/Bitmap32.h"

#include <algorithm>
#include <utility>

TBitmap32::TBitmap32(int Width, int Height, TColor32 Fill)
{
    SetSize(Width, Height, Fill);
}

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
    if (Other.Empty()) {
        SetSize(0, 0);
        return *this;
    }
    if (FWidth != Other.FWidth || FHeight != Other.FHeight) {
        FBits = std::make_unique_for_overwrite<TColor32[]>(size_t(Other.FWidth) * size_t(Other.FHeight));
        FWidth = Other.FWidth;
        FHeight = Other.FHeight;
    }
    std::copy_n(Other.Bits(), size_t(FWidth) * size_t(FHeight), Bits());
    FClipRect = Other.FClipRect;
    return *this;
}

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
    if (Width <= 0 || Height <= 0) {
        FWidth = FHeight = 0;
        FBits.reset();
        FClipRect = QRect();
        return;
    }
    if (Width != FWidth || Height != FHeight) {
        FBits = std::make_unique_for_overwrite<TColor32[]>(size_t(Width) * size_t(Height));
        FWidth = Width;
        FHeight = Height;
    }
    FClipRect = BoundsRect();
    Clear(Fill);
}

void TBitmap32::Clear(TColor32 Fill)
{
    std::fill_n(Bits(), size_t(FWidth) * size_t(FHeight), Fill);
}

TColor32 TBitmap32::PixelS(int X, int Y) const
{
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
    const QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    b.SetSize(argb.width(), argb.height());
    for (int y = 0; y < b.FHeight; ++y)
        std::copy_n(reinterpret_cast<const TColor32*>(argb.constScanLine(y)), b.FWidth, b.ScanLine(y));
    return b;
}

QImage TBitmap32::ToImage() const
{
    return ConstView().copy();
}
