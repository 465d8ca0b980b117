#include "raster/Bitmap32.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

TEST(Bitmap32, ViewSharesPixelsInStraightAlpha)
{
    TBitmap32 b(4, 3, 0x80FF0000);
    EXPECT_EQ(b.Pixel(3, 2), 0x80FF0000u);
    QImage view = b.View();
    EXPECT_EQ(view.bits(), reinterpret_cast<uchar*>(b.Bits()));
    EXPECT_EQ(view.pixel(1, 1), 0x80FF0000u);
    view.setPixel(0, 0, 0x4000FF00);
    EXPECT_EQ(b.Pixel(0, 0), 0x4000FF00u);

    const TBitmap32 copy = b;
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
    EXPECT_EQ(b.ClipRect(), QRect(0, 2, 10, 3));

    for (const TBitmap32& copy : {TBitmap32(b), TBitmap32(TBitmap32(b))}) {
        EXPECT_EQ(copy.DrawMode(), TDrawMode::dmBlend);
        EXPECT_EQ(copy.CombineMode(), TCombineMode::cmMerge);
        EXPECT_EQ(copy.MasterAlpha(), 90);
        EXPECT_EQ(copy.ClipRect(), QRect(0, 2, 10, 3));
    }
    b.SetSize(4, 4);
    EXPECT_EQ(b.ClipRect(), QRect(0, 0, 4, 4));
    EXPECT_EQ(b.MasterAlpha(), 90);
}
