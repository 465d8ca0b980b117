#pragma once
// TBitmap32: the picture in memory.
//
// Width x Height pixels of TColor32 (0xAARRGGBB, straight alpha, not
// premultiplied) in one contiguous buffer, rows top to bottom without
// padding. View() wraps the same memory as a QImage::Format_ARGB32 for
// QPainter work, without copying.
//
// Besides its pixels a bitmap carries how it is drawn onto another bitmap
// (draw mode, combine mode, master alpha; see raster/BitmapDraw.h) and the
// clip rectangle that limits drawing into it.
//
// Copies share their pixels until one of them is written to: every
// non-const access to the pixels (Bits, ScanLine, SetPixel, View, Clear)
// first gives the bitmap pixels of its own. A large picture kept several
// times over (the original, the working picture, undo steps) thus costs its
// memory once until it is changed. Two rules follow:
// - Rows written from several threads at once need the pixels made the
//   bitmap's own first, on one thread: call Unshare() before the split.
// - A pointer or QImage taken from a bitmap writes to that bitmap only while
//   no copy of it is made; take it again after copying.

#include "common/Color32.h"

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <atomic>
#include <memory>

// How a bitmap is drawn onto another: copied as it is, or blended.
enum class TDrawMode { dmOpaque, dmBlend };
// How blending treats the destination's alpha (formulas in raster/Blend.h):
// cmBlend keeps it, cmMerge composes "source over destination".
enum class TCombineMode { cmBlend, cmMerge };

class TBitmap32 {
public:
    TBitmap32() = default;
    TBitmap32(int Width, int Height, TColor32 Fill = 0);
    TBitmap32(const TBitmap32& Other);
    TBitmap32& operator=(const TBitmap32& Other);
    TBitmap32(TBitmap32&& Other) noexcept;
    TBitmap32& operator=(TBitmap32&& Other) noexcept;
    ~TBitmap32();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

    QRect BoundsRect() const { return QRect(0, 0, FWidth, FHeight); }

    // New size; every pixel becomes Fill and the clip rectangle the whole
    // bitmap. Sizes below 1 give an empty bitmap.
    void SetSize(int Width, int Height, TColor32 Fill = 0);
    void Clear(TColor32 Fill = 0);

    TColor32* Bits()
    {
        Unshare();
        return FBits.get();
    }
    const TColor32* Bits() const { return FBits.get(); }
    TColor32* ScanLine(int Y) { return Bits() + qsizetype(Y) * FWidth; }
    const TColor32* ScanLine(int Y) const { return FBits.get() + qsizetype(Y) * FWidth; }

    // Gives this bitmap pixels of its own when a copy shares them.
    void Unshare()
    {
        if (FBits.use_count() > 1) [[unlikely]]
            CopySharedPixels(true);
        // Whatever another owner wrote before letting go is seen here.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    // Takes Other's size and pixels, shared until either writes, and keeps
    // this bitmap's drawing settings; the clip becomes the whole bitmap.
    void SharePixels(const TBitmap32& Other);
    // Whether this bitmap and Other hold the same pixel memory.
    bool SharesPixelsWith(const TBitmap32& Other) const { return FBits && FBits == Other.FBits; }

    // Unchecked access; the caller keeps 0 <= X < Width, 0 <= Y < Height.
    TColor32 Pixel(int X, int Y) const { return ScanLine(Y)[X]; }
    void SetPixel(int X, int Y, TColor32 C) { ScanLine(Y)[X] = C; }
    // Checked access: transparent black outside, writes outside are ignored.
    TColor32 PixelS(int X, int Y) const;
    void SetPixelS(int X, int Y, TColor32 C);

    // Drawing this bitmap onto another (copies keep these settings).
    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode Mode) { FDrawMode = Mode; }
    TCombineMode CombineMode() const { return FCombineMode; }
    void SetCombineMode(TCombineMode Mode) { FCombineMode = Mode; }
    // Scales the alpha of every pixel when this bitmap is blended.
    std::uint8_t MasterAlpha() const { return FMasterAlpha; }
    void SetMasterAlpha(std::uint8_t Alpha) { FMasterAlpha = Alpha; }

    // Drawing into this bitmap (fills, copies, lines, transforms) stays
    // inside the clip rectangle; it is always within the bounds.
    QRect ClipRect() const { return FClipRect; }
    void SetClipRect(const QRect& Rect) { FClipRect = Rect.intersected(BoundsRect()); }
    void ResetClipRect() { FClipRect = BoundsRect(); }

    // The pixels as a QImage sharing this bitmap's memory: valid while the
    // bitmap keeps its size. QPainter on it works in straight alpha.
    QImage View();
    const QImage ConstView() const;

    // A copy of any QImage, converted to straight ARGB.
    static TBitmap32 FromImage(const QImage& Image);
    // A decoded picture's own memory taken over without copying it, where
    // it can be converted to straight ARGB in place (else it is copied).
    // Only for images that own their memory, never for a View().
    static TBitmap32 AdoptImage(QImage&& Decoded);
    // A deep copy as QImage::Format_ARGB32.
    QImage ToImage() const;

private:
    // Pixels of this bitmap's own, copied from the shared ones when
    // KeepPixels (else left undefined, for a caller about to fill them).
    void CopySharedPixels(bool KeepPixels);

    int FWidth = 0;
    int FHeight = 0;
    // Shared by copies until one writes (see above).
    std::shared_ptr<TColor32[]> FBits;
    TDrawMode FDrawMode = TDrawMode::dmOpaque;
    TCombineMode FCombineMode = TCombineMode::cmBlend;
    std::uint8_t FMasterAlpha = 255;
    QRect FClipRect;
};
