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
