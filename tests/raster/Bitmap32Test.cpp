/*
 * Checks how TBitmap32 owns its pixels and keeps its drawing state. QImage views work on its own
 * memory in straight alpha, and copies share pixels until one writes. Draw mode, combine mode,
 * master alpha and clip travel with copies and are kept across SetSize and SharePixels. AdoptImage
 * keeps a decoded image's memory only when nothing else holds it.
 */
#include "raster/Bitmap32.h"

#include "raster/BitmapDraw.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

TEST(Bitmap32, ViewSharesPixelsInStraightAlpha)
{
    TBitmap32 b(4, 3, 0x80FF0000);
    EXPECT_EQ(b.Pixel(3, 2), 0x80FF0000u);
    QImage view = b.View();
    EXPECT_EQ(view.bits(), reinterpret_cast<uchar*>(b.Bits()));
    // The view reads the same straight value, 0x80FF0000, that the bitmap stores.
    EXPECT_EQ(view.pixel(1, 1), 0x80FF0000u);
    view.setPixel(0, 0, 0x4000FF00);
    EXPECT_EQ(b.Pixel(0, 0), 0x4000FF00u);

    const TBitmap32 copy = b;
    // Bits() on the non-const b is a writing access, as the Bits writer below shows, so b ends up
    // with memory of its own.
    EXPECT_NE(copy.Bits(), b.Bits());
    EXPECT_EQ(copy.Pixel(0, 0), 0x4000FF00u);
    EXPECT_EQ(TBitmap32::FromImage(b.ToImage()).Pixel(2, 1), 0x80FF0000u);

    EXPECT_EQ(b.PixelS(-1, 0), 0u);
    b.SetPixelS(4, 0, 1); // outside: ignored
    b.SetSize(0, 5);
    EXPECT_TRUE(b.Empty());
    EXPECT_TRUE(b.View().isNull());
}

TEST(Bitmap32, DrawingSettingsTravelWithCopiesAndTheClipFollowsTheSize)
{
    TBitmap32 b(10, 8);
    EXPECT_EQ(b.ClipRect(), QRect(0, 0, 10, 8));
    b.SetDrawMode(TDrawMode::dmBlend);
    b.SetCombineMode(TCombineMode::cmMerge);
    b.SetMasterAlpha(90);
    b.SetClipRect(QRect(-5, 2, 100, 3)); // kept inside the bounds
    // (-5, 2, 100, 3) runs from x -5 to 94; cut to the 10-pixel width, it is (0, 2, 10, 3).
    EXPECT_EQ(b.ClipRect(), QRect(0, 2, 10, 3));

    // One copy is made from a named bitmap and one from a temporary; both must keep the settings.
    for (const TBitmap32& copy : {TBitmap32(b), TBitmap32(TBitmap32(b))}) {
        EXPECT_EQ(copy.DrawMode(), TDrawMode::dmBlend);
        EXPECT_EQ(copy.CombineMode(), TCombineMode::cmMerge);
        EXPECT_EQ(copy.MasterAlpha(), 90);
        EXPECT_EQ(copy.ClipRect(), QRect(0, 2, 10, 3));
    }
    // Resizing resets the clip to the new bounds but leaves the other settings alone.
    b.SetSize(4, 4);
    EXPECT_EQ(b.ClipRect(), QRect(0, 0, 4, 4));
    EXPECT_EQ(b.MasterAlpha(), 90);
}

// Copies share their pixels until one of them is written to; every way of
// writing gives the writer pixels of its own and leaves the other as it was.
TEST(Bitmap32, CopiesShareTheirPixelsUntilOneWrites)
{
    struct TWriter {
        const char* Name;
        std::function<void(TBitmap32&)> Write; // writes 7 at (2, 1) at least
        // True when every pixel is set, so (0, 0) must read 7 as well.
        bool WritesAll;
    };
    // Bits()[Width() + 2] is (2, 1) because rows follow each other without padding, which the
    // all_of over Width() * Height() values also relies on.
    const TWriter Writers[] = {
        {"Bits", [](TBitmap32& b) { b.Bits()[b.Width() + 2] = 7; }, false},
        {"ScanLine", [](TBitmap32& b) { b.ScanLine(1)[2] = 7; }, false},
        {"SetPixel", [](TBitmap32& b) { b.SetPixel(2, 1, 7); }, false},
        {"View", [](TBitmap32& b) { b.View().setPixel(2, 1, 7); }, false},
        {"Clear", [](TBitmap32& b) { b.Clear(7); }, true},
        {"SetSize", [](TBitmap32& b) { b.SetSize(b.Width(), b.Height(), 7); }, true},
        // On a large bitmap its rows are written from several threads at once.
        {"FillRect", [](TBitmap32& b) { ka::FillRect(b, b.BoundsRect(), 7); }, true},
    };
    constexpr TColor32 Before = 0xFF102030;
    for (const TWriter& W : Writers)
        for (const QSize Size : {QSize(4, 3), QSize(1024, 1024)}) {
            const TBitmap32 a(Size.width(), Size.height(), Before);
            TBitmap32 b = a;
            EXPECT_TRUE(b.SharesPixelsWith(a)) << W.Name;
            W.Write(b);
            EXPECT_FALSE(b.SharesPixelsWith(a)) << W.Name;
            EXPECT_EQ(b.Pixel(2, 1), 7u) << W.Name;
            EXPECT_EQ(b.Pixel(0, 0), W.WritesAll ? 7u : Before) << W.Name;
            EXPECT_TRUE(std::all_of(a.Bits(), a.Bits() + qsizetype(a.Width()) * a.Height(),
                                    [](TColor32 C) { return C == Before; }))
                << W.Name;
        }
    // Reading a shared bitmap copies nothing.
    const TBitmap32 a(3, 3, 5);
    const TBitmap32 b = a;
    EXPECT_EQ(b.Pixel(1, 1), 5u);
    // Both bitmaps return the same scanline address, so no copy was made.
    EXPECT_EQ(b.ScanLine(2), a.ScanLine(2));
}

TEST(Bitmap32, SharingPixelsKeepsTheDrawingSettings)
{
    TBitmap32 View(2, 2);
    View.SetDrawMode(TDrawMode::dmBlend);
    View.SetMasterAlpha(40);
    TBitmap32 Picture(5, 4, 9);
    Picture.SetClipRect(QRect(1, 1, 2, 2));
    // View takes Picture's pixels and size but keeps its own draw mode and master alpha. Its clip
    // becomes the full new bounds, not Picture's (1, 1, 2, 2).
    View.SharePixels(Picture);
    EXPECT_TRUE(View.SharesPixelsWith(Picture));
    EXPECT_EQ(View.Width(), 5);
    EXPECT_EQ(View.DrawMode(), TDrawMode::dmBlend);
    EXPECT_EQ(View.MasterAlpha(), 40);
    EXPECT_EQ(View.ClipRect(), QRect(0, 0, 5, 4));
    View.SharePixels(TBitmap32());
    EXPECT_TRUE(View.Empty());
}

// A decoded picture's memory becomes the bitmap's; an image still shared
// elsewhere is copied first, so writing to the bitmap never reaches it.
TEST(Bitmap32, AdoptedImagesKeepTheirMemoryButNeverAnotherImage)
{
    QImage Opaque(3, 2, QImage::Format_RGB32);
    Opaque.fill(QColor(10, 20, 30));
    const uchar* Memory = Opaque.constBits();
    // The moved image is the sole owner, so its memory is taken as it is; opaque RGB32 (10, 20,
    // 30) reads 0xFF0A141E.
    const TBitmap32 FromOpaque = TBitmap32::AdoptImage(std::move(Opaque));
    EXPECT_EQ(reinterpret_cast<const uchar*>(FromOpaque.Bits()), Memory);
    EXPECT_EQ(FromOpaque.Pixel(2, 1), 0xFF0A141Eu);
    EXPECT_EQ(FromOpaque.ClipRect(), QRect(0, 0, 3, 2));

    QImage Indexed(2, 2, QImage::Format_Indexed8);
    Indexed.setColorTable({qRgba(1, 2, 3, 128)});
    Indexed.fill(0);
    // Palette entries become pixels with straight alpha, so 128 gives the top byte 0x80.
    EXPECT_EQ(TBitmap32::AdoptImage(std::move(Indexed)).Pixel(1, 1), 0x80010203u);

    QImage Decoded(2, 2, QImage::Format_ARGB32);
    Decoded.fill(0xFF000000);
    // Kept is a second reference, so the adopted pixels must be a copy.
    const QImage Kept = Decoded;
    TBitmap32 Adopted = TBitmap32::AdoptImage(std::move(Decoded));
    Adopted.SetPixel(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(Kept.pixel(0, 0), 0xFF000000u);

    EXPECT_TRUE(TBitmap32::AdoptImage(QImage()).Empty());
}
