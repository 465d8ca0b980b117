// The region selection as an object: the pixel sets of its kinds, the
// outline and ants, the cut with smoothed or feathered edges, the region
// string and the property row.

#include "objects/ImageSelection.h"

#include "TestShapes.h"

#include "storage/KaDataTable.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using TPixelSet = std::set<std::pair<int, int>>;

// Rows of '#' and '.' for the pixels of a w x h box at the origin.
std::vector<std::string> Picture(const std::vector<TPoint>& Pixels, int w, int h)
{
    // Rows are indexed by y and columns by x, so every pixel must lie inside the w x h box at the
    // origin.
    std::vector<std::string> Rows(size_t(h), std::string(size_t(w), '.'));
    for (const TPoint& P : Pixels)
        Rows[size_t(P.y())][size_t(P.x())] = '#';
    return Rows;
}

TEST(ImageSelection, EllipsePixelsOfSmallBoxes)
{
    struct TCase {
        int w, h;
        std::vector<std::string> Expected;
    };
    const TCase Cases[] = {
        {3, 3, {".#.", "###", ".#."}},
        {4, 4, {".##.", "####", "####", ".##."}},
        {5, 3, {".###.", "#####", ".###."}},
        {1, 1, {"#"}},
    };
    // The boxes are given as left, top, right, bottom with the right and bottom edges excluded.
    // For 3 x 3 the ellipse drops the four corners, and a 1 x 1 box gives its one pixel.
    for (const TCase& C : Cases)
        EXPECT_EQ(Picture(ka::EllipsePixels({0, 0, C.w, C.h}), C.w, C.h), C.Expected) << C.w << " x " << C.h;
    // Offset by the box's corner, listed row by row.
    const std::vector<TPoint> Moved = ka::EllipsePixels({10, 20, 13, 23});
    EXPECT_EQ(Moved.front(), TPoint(11, 20));
    EXPECT_EQ(Moved.back(), TPoint(11, 22));
}

TPixelSet CoveredBy(const TRegionOutline& O)
{
    TPixelSet Out;
    // Each horizontal and vertical segment is expanded into every pixel from Start to End
    // inclusive. Start is taken as not past End on either axis.
    for (const auto* Segments : {&O.Horz, &O.Vert})
        for (const TOutlineSegment& S : *Segments)
            for (int y = S.Start.y(); y <= S.End.y(); ++y)
                for (int x = S.Start.x(); x <= S.End.x(); ++x)
                    Out.insert({x, y});
    return Out;
}

// Pixels of R with a 4-neighbour outside it.
TPixelSet EdgePixels(const TPixelRegion& R)
{
    TPixelSet Out;
    for (const QRect& Q : R.Rects())
        for (int y = Q.top(); y <= Q.bottom(); ++y)
            for (int x = Q.left(); x <= Q.right(); ++x)
                if (!R.Contains(x - 1, y) || !R.Contains(x + 1, y) || !R.Contains(x, y - 1) || !R.Contains(x, y + 1))
                    Out.insert({x, y});
    return Out;
}

TEST(ImageSelection, OutlineRunsAlongEveryEdgePixel)
{
    // An L made of a 2 x 4 column and a 6 x 2 bar sharing rows 2 and 3. The second shape is a 7 x
    // 6 ring with a 3 x 2 hole.
    const QRect LShape[] = {{0, 0, 2, 4}, {0, 2, 6, 2}};
    const TPixelRegion Ring = TPixelRegion::FromRect({0, 0, 7, 6}).Subtracted(TPixelRegion::FromRect({2, 2, 3, 2}));
    std::vector<TPixelRegion> Shapes{TPixelRegion::FromRects(LShape), Ring};
    // A fixed seed, so the twenty random shapes of four overlapping rectangles are the same on
    // every run.
    std::mt19937 Rng(3);
    std::uniform_int_distribution<int> Pos(0, 12), Size(1, 6);
    for (int i = 0; i < 20; ++i) {
        std::vector<QRect> Rects;
        for (int k = 0; k < 4; ++k)
            Rects.emplace_back(Pos(Rng), Pos(Rng), Size(Rng), Size(Rng));
        Shapes.push_back(TPixelRegion::FromRects(Rects));
    }
    for (const TPixelRegion& R : Shapes)
        EXPECT_EQ(CoveredBy(ka::OutlineSegments(R)), EdgePixels(R));
    // The L: its inner corner gets the step from (2, 2) to (5, 2).
    const TRegionOutline L = ka::OutlineSegments(Shapes[0]);
    // The bar's top edge to the right of the column runs from x 2 to 5 on row 2.
    EXPECT_NE(std::ranges::find(L.Horz, TOutlineSegment{{2, 2}, {5, 2}}), L.Horz.end());
}

TEST(ImageSelection, OutlineAtZoomTwoIsTwiceAsLong)
{
    test::TTestHost Host(50, 50);
    TImgSelection S(&Host, 1);
    const QRect Box(4, 4, 5, 3);
    ASSERT_TRUE(S.CreateRegionFromRects(false, std::span(&Box, 1)));
    S.CalcRegionRects(2);
    const auto Top = std::ranges::find_if(S.Outline().Horz, [](const TOutlineSegment& G) { return G.Start.y() == 8; });
    ASSERT_NE(Top, S.Outline().Horz.end());
    // A box 5 wide at (4, 4) scaled by 2 has its top edge at y 8, running 10 pixels.
    EXPECT_EQ(Top->End.x() - Top->Start.x() + 1, 10);
}

TEST(ImageSelection, AntsCycleThroughEightPhasesAndShiftThePattern)
{
    test::TTestHost Host(40, 40);
    // The host offset shifts the view: the box at (5, 5) is drawn at (8, 7), and that is also the
    // rectangle each tick reports for repaint.
    Host.Offset = {3, 2};
    TImgSelection S(&Host, 1);
    S.SetCreating(false);
    const QRect Box(5, 5, 20, 10);
    ASSERT_TRUE(S.CreateRegionFromRects(false, std::span(&Box, 1)));
    EXPECT_FALSE(S.AntsRunning());

    QImage View(60, 60, QImage::Format_ARGB32);
    const auto Paint = [&] {
        View.fill(Qt::red);
        QPainter P(&View);
        S.DrawControlPoint(P);
    };
    Paint();
    EXPECT_TRUE(S.AntsRunning());
    // The top edge at view y 7: black where (x + y - phase) mod 8 < 4.
    const auto Expected = [&](int x, int y) { return ((x + y - S.AntPhase()) % 8 + 8) % 8 < 4 ? 0xFF000000u : 0xFFFFFFFFu; };
    for (int x = 8; x < 28; ++x)
        EXPECT_EQ(View.pixel(x, 7), Expected(x, 7)) << x;
    EXPECT_EQ(View.pixel(10, 10), qRgb(255, 0, 0)); // inside stays as it was

    std::vector<int> Phases;
    // Eight ticks run the phase 1 to 7 and back to 0. The extra tick after the loop moves it to 1,
    // so the repaint checks a shifted pattern.
    for (int i = 0; i < TImgSelection::AntPhaseCount; ++i) {
        EXPECT_EQ(S.AntTick(), QRect(8, 7, 20, 10));
        Phases.push_back(S.AntPhase());
    }
    EXPECT_EQ(Phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    S.AntTick();
    Paint();
    for (int x = 8; x < 28; ++x)
        EXPECT_EQ(View.pixel(x, 7), Expected(x, 7)) << x;
}

// A 20 x 20 opaque picture of distinct colours.
TBitmap32 Opaque(int W = 20, int H = 20)
{
    TBitmap32 B(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            B.SetPixel(x, y, ka::Color32(std::uint8_t(10 * x), std::uint8_t(10 * y), 100));
    return B;
}

TEST(ImageSelection, AntiAliasedCutSharesTheCornerPixelsBetweenHoleAndContent)
{
    test::TTestHost Host(20, 20);
    TImgSelection S(&Host, 1);
    const QRect Box(5, 5, 12, 12);
    // With antialiasing, the 12 x 12 box gives one alias point per corner, four in all.
    ASSERT_TRUE(S.CreateRegionFromRects(true, std::span(&Box, 1)));
    EXPECT_EQ(S.AliasPoints().size(), 4u);
    const TBitmap32 Src = Opaque();
    const QRect Dest = S.MakeBitmapOfSelection(Src);
    // The cut bitmaps cover the box plus one pixel on each side, so the box's corner (5, 5) is (1,
    // 1) in them.
    EXPECT_EQ(Dest, QRect(4, 4, 14, 14));
    const TBitmap32& Z = S.TempBmpZ();
    const TBitmap32& F = S.TempBmpF();
    // Hole and content together give the picture back.
    for (int y = 0; y < Z.Height(); ++y)
        for (int x = 0; x < Z.Width(); ++x)
            EXPECT_NEAR(ka::AlphaOf(Z.Pixel(x, y)) + ka::AlphaOf(F.Pixel(x, y)), 255, 1) << x << "," << y;
    // From the top-left corner (1, 1 in the bitmaps) the content fades in
    // over half the 12-pixel edge, in steps of 275 / 7, along both edges;
    // the other half is the ramp of the next corner.
    std::vector<int> AlongTop, AlongLeft;
    for (int i = 1; i <= 7; ++i) {
        AlongTop.push_back(ka::AlphaOf(F.Pixel(i, 1)));
        AlongLeft.push_back(ka::AlphaOf(F.Pixel(1, i)));
    }
    // 275 / 7 truncates to 39, and pixel i gets 39 * i up to 234. The seventh pixel repeats 234
    // where the next corner's ramp begins.
    const std::vector<int> Ramp{39, 78, 117, 156, 195, 234, 234};
    EXPECT_EQ(AlongTop, Ramp);
    EXPECT_EQ(AlongLeft, Ramp);
    // Column 0 is the outer margin, with no content. (2, 2) is one pixel inside the corner and
    // fully opaque.
    EXPECT_EQ(ka::AlphaOf(F.Pixel(0, 1)), 0);
    EXPECT_EQ(ka::AlphaOf(F.Pixel(2, 2)), 255);
    // Without anti-aliasing the cut is hard.
    TImgSelection Hard(&Host, 2);
    ASSERT_TRUE(Hard.CreateRegionFromRects(false, std::span(&Box, 1)));
    Hard.MakeBitmapOfSelection(Src);
    // The hard cut's corner pixel belongs wholly to the content and leaves nothing in the hole.
    EXPECT_EQ(ka::AlphaOf(Hard.TempBmpF().Pixel(1, 1)), 255);
    EXPECT_EQ(ka::AlphaOf(Hard.TempBmpZ().Pixel(1, 1)), 0);
}

TEST(ImageSelection, AntiAliasingLeavesTransparentPicturePixelsTransparent)
{
    test::TTestHost Host(20, 20);
    TImgSelection S(&Host, 1);
    const QRect Box(5, 5, 8, 8);
    ASSERT_TRUE(S.CreateRegionFromRects(true, std::span(&Box, 1)));
    // Every pixel of this picture has alpha 0, so no alpha share from antialiasing may appear in
    // either bitmap.
    TBitmap32 Src(20, 20, 0x00000000);
    S.MakeBitmapOfSelection(Src);
    for (const TBitmap32* B : {&S.TempBmpZ(), &S.TempBmpF()})
        for (int y = 0; y < B->Height(); ++y)
            for (int x = 0; x < B->Width(); ++x)
                EXPECT_EQ(ka::AlphaOf(B->Pixel(x, y)), 0) << x << "," << y;
}

TEST(ImageSelection, FeatheredCutReachesThreeRadiiClippedToThePicture)
{
    test::TTestHost Host(40, 30);
    TImgSelection S(&Host, 1);
    S.SetFeatherAmount(4);
    const QRect Box(5, 8, 20, 16);
    ASSERT_TRUE(S.CreateRegionFromRects(false, std::span(&Box, 1)));
    QRect Dest;
    const std::unique_ptr<TBitmap32> Cut = S.GetSelectionBitmap(Opaque(40, 30), Dest);
    ASSERT_TRUE(Cut);
    // A feather of 4 reaches 12 beyond the 20 x 16 box at (5, 8). Left -7 and top -4 clip to 0,
    // the bottom 36 clips to 30, and the right edge 25 + 12 = 37 fits in the 40-wide picture.
    EXPECT_EQ(Dest, QRect(0, 0, 37, 30)); // 12 each side, clipped but on the right
    EXPECT_EQ(Cut->Width(), 37);
    // These origins keep the box's own corner (5, 8), not the clipped destination's (0, 0).
    EXPECT_EQ(S.SelBitmapOX(), 5);
    EXPECT_EQ(S.SelBitmapOY(), 8);
    // Soft: opaque in the middle, about half on the edge, nothing far off.
    EXPECT_GT(ka::AlphaOf(Cut->Pixel(15, 16)), 245);
    const int Edge = ka::AlphaOf(Cut->Pixel(5, 16));
    EXPECT_GT(Edge, 80);
    EXPECT_LT(Edge, 200);
    // x 36 lies 12 past the box's right edge (x 24), at the edge of the feather's reach, so almost
    // nothing is left.
    EXPECT_LT(ka::AlphaOf(Cut->Pixel(36, 16)), 10);
}

TEST(ImageSelection, RegionStringsRoundTripAndDamagedOnesAreRefused)
{
    const QRect One(5, 7, 1, 1);
    // Left, top, right and bottom with the far edges excluded: the pixel (5, 7) is written
    // 5.7.6.8.
    EXPECT_EQ(ka::RegionString(TPixelRegion::FromRect(One)), u"5.7.6.8");
    const QRect Rects[] = {{0, 0, 3, 2}, {10, 1, 4, 5}, {-2, 6, 3, 1}};
    const TPixelRegion R = TPixelRegion::FromRects(Rects);
    const auto Back = ka::ParseRegionString(ka::RegionString(R));
    ASSERT_TRUE(Back);
    EXPECT_EQ(TPixelRegion::FromRects(*Back), R);

    // Refused: three numbers, a non-number, a right edge left of the left, numbers too large, an
    // empty field.
    for (const char* Damaged : {"1.2.3", "1.2.x.4", "5.5.4.6", "0.0.1.999999999999", "1..2.3", "0.0.300000000.1"})
        EXPECT_FALSE(ka::ParseRegionString(QString::fromLatin1(Damaged))) << Damaged;
    // An empty string is no failure: it parses to an empty list of rectangles.
    EXPECT_TRUE(ka::ParseRegionString(QString())->empty());
}

TEST(ImageSelection, PropertyRowKeepsRegionNodesAndFeatherAndSurvivesDamage)
{
    test::TTestHost Host(60, 60);
    TImgSelection S(&Host, 1);
    S.SetStyleId(ka::skNodeLasso);
    for (const TPoint P : {TPoint(10, 10), TPoint(30, 10), TPoint(30, 30), TPoint(10, 30)})
        S.AddNewPoint(P.x(), P.y());
    // Created with antialiasing on, which the read-back node flag must keep.
    ASSERT_TRUE(S.CreateRegion(true));
    S.SetFeatherAmount(7);
    TRow Row;
    S.WriteRow(Row);

    TImgSelection Back(&Host, 1);
    Back.ReadRow(Row);
    EXPECT_EQ(Back.RegionHandle(), S.RegionHandle());
    EXPECT_EQ(Back.NodePoints(), S.NodePoints());
    EXPECT_TRUE(Back.NodeAntialiasing());
    EXPECT_EQ(Back.FeatherAmount(), 7);
    // The bounds of the four nodes (10, 10) to (30, 30).
    EXPECT_EQ(Back.SRect(), (TRect{10, 10, 30, 30}));

    for (const char* Damaged : {"x", "1.2.3.4.5", "-5.-5.-9.-9", "1e9.0.1.1"}) {
        TRow Bad;
        // Each bad row starts as a copy of the good one, so only cells 40, 42 and 44 differ.
        // Whatever the damaged text, the region must come back empty and the feather at
        // MaxFeather.
        Bad.AppendFrom(Row);
        Bad.Items(40).SetText(QString::fromLatin1(Damaged));
        Bad.Items(42).SetText(QString::fromLatin1(Damaged));
        Bad.Items(44).SetText(QStringLiteral("99999"));
        TImgSelection Read(&Host, 2);
        Read.ReadRow(Bad);
        EXPECT_TRUE(Read.RegionHandle().Empty()) << Damaged;
        EXPECT_EQ(Read.FeatherAmount(), TImgSelection::MaxFeather);
    }
}

TEST(ImageSelection, NodeLassoBecomesCornerNodesAndADragCannotEmptyIt)
{
    test::TTestHost Host(60, 60);
    TImgSelection S(&Host, 1);
    S.SetStyleId(ka::skNodeLasso);
    // A dense path round a square: the points in between are thinned away.
    for (int x = 10; x <= 30; ++x)
        S.AddNewPoint(x, 10);
    for (int y = 11; y <= 30; ++y)
        S.AddNewPoint(30, y);
    for (int x = 29; x >= 10; --x)
        S.AddNewPoint(x, 30);
    for (int y = 29; y > 10; --y)
        S.AddNewPoint(10, y);
    ASSERT_TRUE(S.CreateRegion(false));
    // Eighty-one path points around a 20-pixel square are thinned to between 4 and 11 nodes.
    EXPECT_LT(S.NodePoints().size(), 12u);
    EXPECT_GE(S.NodePoints().size(), 4u);
    const TPixelRegion Before = S.RegionHandle();

    const std::vector<TPoint> Square{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    S.SetNodePoints(Square);
    const auto DragFirstNode = [&S](TPoint To) {
        // Index 1 selects the first node, which sits at (10, 10) where the drag begins.
        S.SetCurrentCtrIndex(1);
        S.Click();
        S.AdjustShape(10, 10, To.x(), To.y());
    };
    // Onto the opposite corner: the nodes enclose nothing, so the node and
    // the region stay as they were.
    DragFirstNode({30, 30});
    EXPECT_EQ(S.NodePoints(), Square);
    EXPECT_EQ(S.RegionHandle(), Before);
    DragFirstNode({0, 0});
    EXPECT_EQ(S.NodePoints().front(), TPoint(0, 0));
    // With the node at (0, 0) the region grows towards the origin, covering (5, 6), and the
    // rectangle's left moves to 0.
    EXPECT_TRUE(S.RegionHandle().Contains(5, 6));
    EXPECT_EQ(S.SRect().Left, 0);
}

TEST(ImageSelection, CreatingKeepsTheFirstPointAndFailsWithoutPixels)
{
    test::TTestHost Host(30, 20);
    TImgSelection S(&Host, 1);
    S.SetStyleId(ka::skPolygonLasso);
    S.AddNewPoint(4, 4);
    // A repeat of the last point is not added, so one point remains.
    S.AddNewPoint(4, 4);
    EXPECT_EQ(S.Points().size(), 1u);
    // Deleting while only the first point is left keeps that point.
    S.DeleteLastPoint();
    EXPECT_EQ(S.Points(), (std::vector<TPoint>{{4, 4}}));
    S.AddNewPoint(9, 4);
    // Two points form a line that encloses no pixel, so creation fails and the region stays empty.
    EXPECT_FALSE(S.CreateRegion(false)); // a line encloses nothing
    EXPECT_TRUE(S.RegionHandle().Empty());

    struct TCase {
        int Kind;
        TPoint Moved;
        QRect Expected;
    };
    // A single row or column spans the whole 30 x 20 host through the moved point: row 3 across
    // all 30 columns, or column 7 down all 20 rows.
    for (const TCase& C : {TCase{ka::skSingleRow, {7, 3}, QRect(0, 3, 30, 1)},
                           TCase{ka::skSingleColumn, {7, 3}, QRect(7, 0, 1, 20)}}) {
        TImgSelection Line(&Host, 2);
        Line.SetStyleId(C.Kind);
        Line.SetPointMoved(C.Moved);
        ASSERT_TRUE(Line.CreateRegion(false));
        EXPECT_EQ(Line.RegionHandle(), TPixelRegion::FromRect(C.Expected));
    }
}

} // namespace
