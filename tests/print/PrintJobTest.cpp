/*
 * Runs PrintPicture, with a layout from ComputePrintLayout, against TFakePrintTarget, which
 * records the drawings of every page. The tests check where each slice lands, which rows and
 * columns it carries, that paper shows through transparency, and how aborts and printer failures
 * end the job. The last test draws a layout into DrawPrintPreview at a smaller scale.
 */
#include "print/PrintJob.h"
#include "print/PrintPreview.h"

#include "tests/print/FakePrintTarget.h"

#include "raster/Bitmap32.h"

#include <gtest/gtest.h>

namespace {

// Rows coloured by their index, so a slice shows which rows it holds.
TBitmap32 RowPicture(int Width, int Height)
{
    TBitmap32 B(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            B.SetPixel(x, y, 0xFF000000u | TColor32(y % 256));
    return B;
}

// One-inch margins are 100 dots on the 100 dpi sheet, and a 100 dpi screen makes one pixel one dot
// at original size.
TPrintSettings OneDotPerPixel()
{
    TPrintSettings S;
    S.SizeMode = TPrintSizeMode::Original;
    S.MarginTopCm = S.MarginBottomCm = S.MarginLeftCm = S.MarginRightCm = 2.54;
    S.ScreenDpi = 100;
    return S;
}

QSize SizeOf(const TBitmap32& B)
{
    return {B.Width(), B.Height()};
}

// The point is the printable area's offset on the sheet; the margins leave 800 x 900 dots.
const TPrintPage Sheet{100, QSize(1000, 1100), QPoint(30, 150)};

} // namespace

TEST(PrintJob, EveryPageGetsItsSliceAtThePrintableOffset)
{
    TFakePrintTarget Printer(Sheet);
    const TBitmap32 Picture = RowPicture(40, 2000);
    const TPrintLayout Layout = ComputePrintLayout(SizeOf(Picture), Sheet, OneDotPerPixel());
    ASSERT_EQ(Layout.PageCount(), 3);
    EXPECT_EQ(PrintPicture(Printer, Picture, Layout), TPrintResult::Printed);
    EXPECT_TRUE(Printer.Ended);
    ASSERT_EQ(Printer.Pages.size(), 3u);
    // 900 rows fit between the margins, so 2000 = 900 + 900 + 200.
    const int Heights[] = {900, 900, 200};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Printer.Pages[size_t(i)].size(), 1u);
        const auto& Drawn = Printer.Pages[size_t(i)][0];
        // x 100 - 30; y 100 - 150 is off the printable area and kept at its edge.
        EXPECT_EQ(Drawn.Target, QRect(70, 0, 40, Heights[i]));
        EXPECT_EQ(Drawn.Image.size(), QSize(40, Heights[i])); // one dot a pixel here
        // Page i starts at row i * 900, so the second page reads 900 % 256 = 132.
        EXPECT_EQ(qBlue(Drawn.Image.pixel(0, 0)), (i * 900) % 256) << i;
        EXPECT_EQ(qBlue(Drawn.Image.pixel(0, Heights[i] - 1)), (i * 900 + Heights[i] - 1) % 256) << i;
    }
}

TEST(PrintJob, APageAcrossPrintsItsOwnColumns)
{
    TFakePrintTarget Printer(Sheet);
    TBitmap32 Picture(2000, 10);
    for (int x = 0; x < Picture.Width(); ++x)
        for (int y = 0; y < Picture.Height(); ++y)
            Picture.SetPixel(x, y, 0xFF000000u | TColor32(x / 8));
    const TPrintLayout Layout = ComputePrintLayout(SizeOf(Picture), Sheet, OneDotPerPixel());
    ASSERT_EQ(Layout.PageCount(), 3);
    PrintPicture(Printer, Picture, Layout);
    ASSERT_EQ(Printer.Pages.size(), 3u);
    const auto& Last = Printer.Pages[2][0];
    EXPECT_EQ(Last.Image.size(), QSize(400, 10));
    EXPECT_EQ(qBlue(Last.Image.pixel(0, 0)), 1600 / 8);
    EXPECT_EQ(qBlue(Last.Image.pixel(399, 0)), 1999 / 8);
}

TEST(PrintJob, TransparentPixelsPrintAsPaper)
{
    TFakePrintTarget Printer(Sheet);
    const TBitmap32 Clear(10, 10, 0x00000000);
    PrintPicture(Printer, Clear, ComputePrintLayout(SizeOf(Clear), Sheet, OneDotPerPixel()));
    // Zero alpha comes out as opaque white, not as the black of its zero colour bytes.
    EXPECT_EQ(Printer.Pages[0][0].Image.pixel(5, 5), 0xFFFFFFFFu);
}

TEST(PrintJob, StopsWhenTheUserAbortsOrThePrinterFails)
{
    const TBitmap32 Picture = RowPicture(10, 2000);
    const TPrintLayout Layout = ComputePrintLayout(SizeOf(Picture), Sheet, OneDotPerPixel());
    {
        TFakePrintTarget Printer(Sheet);
        // The callback answers whether to go on; refusing page index 1 stops after one started
        // page.
        const auto StopAtSecond = [](int Page, int) { return Page < 1; };
        EXPECT_EQ(PrintPicture(Printer, Picture, Layout, StopAtSecond), TPrintResult::Aborted);
        EXPECT_EQ(Printer.Pages.size(), 1u);
        EXPECT_TRUE(Printer.Aborted);
        EXPECT_FALSE(Printer.Ended);
    }
    {
        TFakePrintTarget Printer(Sheet);
        // Starting the second page throws. The exception leaves PrintPicture, yet Abort has run
        // and EndDocument has not.
        Printer.FailOnPage = 1;
        EXPECT_THROW(PrintPicture(Printer, Picture, Layout), EInOutError);
        EXPECT_TRUE(Printer.Aborted);
        EXPECT_FALSE(Printer.Ended);
    }
    {
        TFakePrintTarget Printer(Sheet);
        TPrintSettings Wide = OneDotPerPixel();
        // 20 cm on each side is about 787 dots, 1574 together, wider than the 1000-dot sheet. The
        // layout holds an error, so the document is never begun.
        Wide.MarginLeftCm = Wide.MarginRightCm = 20;
        EXPECT_THROW(PrintPicture(Printer, Picture, ComputePrintLayout(SizeOf(Picture), Sheet, Wide)), EInOutError);
        EXPECT_FALSE(Printer.Begun);
    }
}

TEST(PrintPreview, ShowsThePageOfTheLayoutScaledDown)
{
    const TPrintPage Page{100, QSize(1000, 1000), QPoint()};
    // The square page is fitted to the box by its narrower side, 263.
    EXPECT_EQ(PreviewPageSize(Page, QSize(263, 373)), QSize(263, 263));
    const TBitmap32 Red(400, 400, 0xFFFF0000);
    TPrintSettings S = OneDotPerPixel();
    S.Position = 4;
    const QImage Preview = DrawPrintPreview(Red, Page, ComputePrintLayout(SizeOf(Red), Page, S), 0, QSize(100, 100));
    EXPECT_EQ(Preview.pixel(50, 50), qRgb(255, 0, 0)); // the picture in the middle
    // At a tenth of the size, the centred 400-dot picture covers 30 to 70, so (20, 20) is blank
    // paper.
    EXPECT_EQ(Preview.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(Preview.pixel(10, 1), qRgb(0, 0, 0)); // the left margin's dashes
    EXPECT_EQ(Preview.pixel(10, 4), qRgb(255, 255, 255));
}
