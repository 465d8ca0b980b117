#include "print/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

// 100 dots per inch and a sheet of 1000 x 1100 dots; with margins of one
// inch (2.54 cm) the area inside them is 800 x 900 dots. A screen of 100
// dots per inch makes one picture pixel one dot at original size.
TPrintPage Sheet()
{
    return {100, QSize(1000, 1100), QPoint(0, 0)};
}

TPrintSettings InchMargins(TPrintSizeMode Mode)
{
    TPrintSettings S;
    S.SizeMode = Mode;
    S.MarginTopCm = S.MarginBottomCm = S.MarginLeftCm = S.MarginRightCm = 2.54;
    S.ScreenDpi = 100;
    return S;
}

// Every row printed exactly once, in order, and no slice taller than the
// area between the margins.
void ExpectRowsCovered(const TPrintLayout& L, int ImageHeight, int AreaHeight)
{
    int Next = 0, Dots = 0;
    for (const TPrintSlice& Slice : L.Pages) {
        EXPECT_EQ(Slice.FirstRow, Next);
        EXPECT_GT(Slice.RowCount, 0);
        EXPECT_LE(Slice.Target.height(), AreaHeight);
        Next += Slice.RowCount;
        Dots += Slice.Target.height();
    }
    EXPECT_EQ(Next, ImageHeight);
    EXPECT_EQ(Dots, L.PrintedSize.height());
}

} // namespace

TEST(PrintLayout, AutomaticSizeIsOnePageWhateverTheHeight)
{
    for (TPrintFitMode Fit : {TPrintFitMode::Page, TPrintFitMode::Width, TPrintFitMode::Height}) {
        TPrintSettings S = InchMargins(TPrintSizeMode::Automatic);
        S.FitMode = Fit;
        const TPrintLayout L = ComputePrintLayout(QSize(200, 20000), Sheet(), S);
        ASSERT_TRUE(L.Error.isEmpty());
        ASSERT_EQ(L.PageCount(), 1) << int(Fit);
        EXPECT_EQ(L.Pages[0].RowCount, 20000);
    }
    // Fitting the page picks the side that limits: a tall picture its height.
    const TPrintLayout L = ComputePrintLayout(QSize(200, 20000), Sheet(), InchMargins(TPrintSizeMode::Automatic));
    EXPECT_EQ(L.Pages[0].Target, QRect(100, 100, 9, 900));
    const TPrintLayout Wide = ComputePrintLayout(QSize(1600, 100), Sheet(), InchMargins(TPrintSizeMode::Automatic));
    EXPECT_EQ(Wide.Pages[0].Target, QRect(100, 100, 800, 50));
}

TEST(PrintLayout, TallPictureIsCutIntoSlicesOfWholeRows)
{
    struct {
        int Height;
        int Pages;
        int LastRows;
    } Cases[] = {
        {2750, 4, 50},  // a remainder on the last page
        {2700, 3, 900}, // an exact multiple: no empty last page, no row lost
        {1001, 2, 101}, // one row more than the sheet takes below the top margin
        {1000, 1, 1000}, // starts below the top margin and still fits the sheet
    };
    for (const auto& C : Cases) {
        const TPrintLayout L = ComputePrintLayout(QSize(300, C.Height), Sheet(), InchMargins(TPrintSizeMode::Original));
        ASSERT_EQ(L.PageCount(), C.Pages) << C.Height;
        EXPECT_EQ(L.Pages.back().RowCount, C.LastRows) << C.Height;
        EXPECT_EQ(L.Pages.back().Target.height(), C.LastRows) << C.Height;
        ExpectRowsCovered(L, C.Height, C.Pages > 1 ? 900 : 1000);
    }
}

// A picture wider than the page is cut across as well as down, so no
// part of it is left off; pages go across a band of rows, then down.
TEST(PrintLayout, WidePictureIsCutAcrossPagesToo)
{
    struct {
        QSize Image;
        std::vector<int> Columns; // of the pages across one band
        int Bands;
    } Cases[] = {
        {QSize(2000, 300), {800, 800, 400}, 1},
        {QSize(1700, 2000), {800, 800, 100}, 3},
        {QSize(900, 300), {900}, 1}, // starts inside the left margin and fits the sheet
    };
    for (const auto& C : Cases) {
        const TPrintLayout L = ComputePrintLayout(C.Image, Sheet(), InchMargins(TPrintSizeMode::Original));
        ASSERT_EQ(L.PageCount(), int(C.Columns.size()) * C.Bands) << C.Image.width();
        qint64 Pixels = 0;
        for (int i = 0; i < L.PageCount(); ++i) {
            const TPrintSlice& Page = L.Pages[size_t(i)];
            const int Across = i % int(C.Columns.size());
            EXPECT_EQ(Page.ColumnCount, C.Columns[size_t(Across)]) << i;
            EXPECT_EQ(Page.FirstColumn, Across * 800) << i;
            EXPECT_EQ(Page.Target.width(), Page.ColumnCount) << i; // one dot a pixel
            EXPECT_LE(Page.Target.right(), C.Columns.size() > 1 ? 899 : 999) << i;
            Pixels += qint64(Page.ColumnCount) * Page.RowCount;
        }
        EXPECT_EQ(Pixels, qint64(C.Image.width()) * C.Image.height());
    }
}

TEST(PrintLayout, ScaledSlicesStayInsideTheArea)
{
    // 7 dots for every 3 rows: slices of whole rows never reach the bottom
    // margin and their heights add up to the printed height.
    for (int Height : {1000, 1157, 3 * 385}) {
        TPrintSettings S = InchMargins(TPrintSizeMode::Original);
        S.ScreenDpi = 300.0 / 7.0;
        const TPrintLayout L = ComputePrintLayout(QSize(100, Height), Sheet(), S);
        ASSERT_GT(L.PageCount(), 1);
        ExpectRowsCovered(L, Height, 900);
    }
}

TEST(PrintLayout, PositionOnTheGrid)
{
    TPrintSettings S = InchMargins(TPrintSizeMode::Original);
    const QPoint Expected[] = {{100, 100}, {400, 100}, {700, 100}, {100, 450}, {400, 450},
                               {700, 450}, {100, 800}, {400, 800}, {700, 800}};
    for (int Position = 0; Position < 9; ++Position) {
        S.Position = Position;
        const TPrintLayout L = ComputePrintLayout(QSize(200, 200), Sheet(), S);
        EXPECT_EQ(L.Pages[0].Target, QRect(Expected[Position], QSize(200, 200))) << Position;
    }
    // Several pages: a position in the top row stays, a lower one becomes top-left.
    for (auto [Position, Used, X] : {std::tuple{2, 2, 700}, {8, 0, 100}, {4, 0, 100}}) {
        S.Position = Position;
        const TPrintLayout L = ComputePrintLayout(QSize(200, 2000), Sheet(), S);
        EXPECT_EQ(L.Position, Used);
        for (const TPrintSlice& Slice : L.Pages)
            EXPECT_EQ(Slice.Target.topLeft(), QPoint(X, 100));
    }
}

TEST(PrintLayout, CustomSizeInCentimetres)
{
    TPrintSettings S = InchMargins(TPrintSizeMode::Custom);
    S.CustomWidthCm = 5.08;
    S.CustomHeightCm = 2.54;
    const TPrintLayout L = ComputePrintLayout(QSize(10, 10), Sheet(), S);
    EXPECT_EQ(L.PrintedSize, QSize(200, 100));
}

TEST(PrintLayout, MarginsLeavingNoRoomAreRefused)
{
    for (auto [Left, Top] : {std::pair{12.7, 1.0}, {1.0, 14.0}, {999.0, 999.0}}) {
        TPrintSettings S = InchMargins(TPrintSizeMode::Automatic);
        S.MarginLeftCm = S.MarginRightCm = Left;
        S.MarginTopCm = S.MarginBottomCm = Top;
        const TPrintLayout L = ComputePrintLayout(QSize(10, 10), Sheet(), S);
        EXPECT_FALSE(L.Error.isEmpty()) << Left << ' ' << Top;
        EXPECT_EQ(L.PageCount(), 0);
    }
    EXPECT_FALSE(ComputePrintLayout(QSize(0, 10), Sheet(), InchMargins(TPrintSizeMode::Automatic)).Error.isEmpty());
}

TEST(PrintLayout, HeightForSlicesGivesThatManyPages)
{
    const TPrintSettings S = InchMargins(TPrintSizeMode::Custom);
    for (auto [Height, Slices] : {std::pair{3000, 3}, {1000, 3}, {999, 3}, {500, 1}, {37, 5}}) {
        TPrintSettings C = S;
        C.CustomHeightCm = HeightCmForSlices(QSize(100, Height), Sheet(), S, Slices);
        const TPrintLayout L = ComputePrintLayout(QSize(100, Height), Sheet(), C);
        EXPECT_EQ(L.PageCount(), Slices) << Height << '/' << Slices;
        ExpectRowsCovered(L, Height, Slices > 1 ? 900 : 1000);
    }
}
