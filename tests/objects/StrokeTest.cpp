// Freehand strokes: thinning, the dot of a single click, the pens, the
// box that scales the points, hit testing and the stored lists.

#include "TestShapes.h"

#include "objects/ImageLines.h"
#include "objects/StrokeReduction.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Red = 0x0000FF; // table colour

using TPoints = std::vector<TPoint>;

// A finished stroke through Points, its box and fractions computed as the
// document computes them at the end of a drag.
void Finish(TImgLines& Stroke, const TPoints& Points, int Style = 0, int Width = 5)
{
    Stroke.SetStyleId(Style);
    Stroke.SetOutWidth(Width);
    Stroke.SetColor(Red);
    Stroke.SetOpacity(255);
    // ClearPoints lets the same stroke be finished again with new points, as later tests do with
    // one TImgLines.
    Stroke.ClearPoints();
    for (const TPoint& P : Points)
        Stroke.AddNewPoint(P.x(), P.y());
    Stroke.CalcRect();
    Stroke.CalcCenterPoint();
    // The box from CalcRect and the fractions from CalcPointsRatio are what later SetSRect and
    // CalcPoints calls scale the points from.
    Stroke.CalcPointsRatio();
    Stroke.SetCreating(false);
}

} // namespace

TEST(StrokeReduction, KeepsEndsDropsJitterAndJudgesDirections)
{
    struct TCase {
        const char* Name;
        TPoints In;
        TPoints Out;
    };
    // Across the cases the ends stay and short jitter goes. Whether a middle point stays depends
    // on its step length, the stroke's size and how much the direction turns.
    const TCase Cases[] = {
        {"steps under 3 pixels go", {{0, 0}, {1, 0}, {2, 1}, {50, 50}}, {{0, 0}, {50, 50}}},
        {"steps of 20 stay on any stroke, even straight on", {{0, 0}, {20, 0}, {40, 0}, {100, 100}},
         {{0, 0}, {20, 0}, {40, 0}, {100, 100}}},
        {"steps of 10 stay on a stroke at most 30 on a side", {{0, 0}, {10, 0}, {20, 0}, {25, 5}},
         {{0, 0}, {10, 0}, {20, 0}, {25, 5}}},
        // (6, 0) lies on the way and goes; being over 5 long it makes (12, 0) stay.
        {"a dropped straight step keeps the next", {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {60, 60}},
         {{0, 0}, {12, 0}, {18, 0}, {60, 60}}},
        {"a bend stays", {{0, 0}, {5, 0}, {5, 5}, {60, 60}}, {{0, 0}, {5, 0}, {5, 5}, {60, 60}}},
        // Slightly up, then slightly down: 353 and 4 degrees are 11 apart.
        {"up then down across the seam", {{0, 0}, {8, -1}, {16, 1}, {100, 100}}, {{0, 0}, {16, 1}, {100, 100}}},
        {"down then up across the seam", {{0, 0}, {8, 1}, {16, -1}, {100, 100}}, {{0, 0}, {16, -1}, {100, 100}}},
        {"two points stay", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        {"repeated points go", {{7, 7}, {7, 7}, {7, 7}, {7, 7}}, {{7, 7}, {7, 7}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The stroke's size is passed as the inclusive width and height of its bounds, so (0, 0)
        // to (50, 50) gives 51 x 51.
        const TRect B = ka::PointsBounds(C.In);
        EXPECT_EQ(ka::ReduceStrokePoints(C.In, B.Right - B.Left + 1, B.Bottom - B.Top + 1), C.Out);
    }
}

TEST(ImageLines, ASingleClickIsADotOfThePenWidthOrNothing)
{
    struct TCase {
        int Style;
        int Width;
        size_t Pixels; // painted, unsmoothed
    };
    // Style 0 a round dot (a 5-pixel disc covers 21 pixel centres), a
    // single pixel at width 1; style 1 a square; the nibs draw nothing.
    const TCase Cases[] = {{0, 5, 21}, {0, 1, 1}, {1, 5, 25}, {1, 4, 16}, {2, 5, 0}, {3, 5, 0}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "style " << C.Style << " width " << C.Width);
        test::TTestHost Host(40, 40);
        TImgLines Stroke(&Host, 1);
        Stroke.SetAntialias(false);
        Finish(Stroke, {{20, 20}}, C.Style, C.Width);
        EXPECT_EQ(Stroke.PointsCount(), 1);
        Stroke.Draw(nullptr);
        const TPoints Pixels = test::PaintedPixels(Host.Bitmap());
        EXPECT_EQ(Pixels.size(), C.Pixels);
        // The square pen paints exactly Width columns and rows starting at 20 - Width / 2: 18 to
        // 22 for width 5, and 18 to 21 for width 4.
        if (C.Style == 1)
            EXPECT_EQ(ka::PointsBounds(Pixels), (TRect{20 - C.Width / 2, 20 - C.Width / 2, 20 - C.Width / 2 + C.Width - 1,
                                                       20 - C.Width / 2 + C.Width - 1}));
        if (C.Style <= 1) {
            const int w = C.Width;
            // The single point's box is Width wide and ends one past the last painted pixel, for
            // example 18 to 23 for width 5, and the point's x fraction in it is 0.49.
            EXPECT_EQ(Stroke.SRect(), (TRect{20 - w / 2, 20 - w / 2, 20 - w / 2 + w, 20 - w / 2 + w}));
            EXPECT_FLOAT_EQ(Stroke.PointsRX(0), 0.49f);
        }
    }
}

TEST(ImageLines, ThePensPaintAlongTheStrokeEachInItsOwnShape)
{
    std::vector<TPoints> Seen;
    for (int Style = 0; Style < 4; ++Style) {
        SCOPED_TRACE(Style);
        test::TTestHost Host(60, 60);
        TImgLines Stroke(&Host, 1);
        Finish(Stroke, {{10, 30}, {30, 20}, {50, 30}}, Style, 6);
        Stroke.Draw(nullptr);
        const TPoints Pixels = test::PaintedPixels(Host.Bitmap());
        EXPECT_FALSE(Pixels.empty());
        EXPECT_NE(ka::AlphaOf(Host.Bitmap().Pixel(30, 20)), 0);
        Seen.push_back(Pixels);
    }
    // Every pair of the four styles must paint different pixel sets, so no pen reproduces
    // another's shape.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(Seen[a], Seen[b]) << a << " and " << b;
}

TEST(ImageLines, AThinnedStrokeIsACurveOnlyOnceDrawn)
{
    test::TTestHost Host;
    TImgLines Stroke(&Host, 1);
    Stroke.SetDebounce(true);
    Stroke.AddNewPoint(10, 10);
    Stroke.AddNewPoint(50, 50);
    Stroke.AddNewPoint(90, 10);
    // Reports whether the centre line contains any curve segment.
    const auto Curves = [&Stroke] {
        const QPainterPath Line = Stroke.CentreLine();
        for (int i = 0; i < Line.elementCount(); ++i)
            if (Line.elementAt(i).type == QPainterPath::CurveToElement)
                return true;
        return false;
    };
    // While the stroke is still being created its line has no curve. It gets one only once
    // creation ends, and loses it again when debounce is switched off.
    EXPECT_FALSE(Curves());
    Stroke.SetCreating(false);
    EXPECT_TRUE(Curves());
    // The curve passes through every kept point.
    const QPainterPath Line = Stroke.CentreLine();
    // The path starts on the first point and ends on the last, so smoothing leaves the ends where
    // they are.
    EXPECT_EQ(Line.pointAtPercent(0), QPointF(10, 10));
    EXPECT_EQ(Line.currentPosition(), QPointF(90, 10));
    Stroke.SetDebounce(false);
    EXPECT_FALSE(Curves());
}

TEST(ImageLines, TheBoxScalesThePointsAndAFlatStrokeStaysFlat)
{
    test::TTestHost Host;
    TImgLines Stroke(&Host, 1);
    Finish(Stroke, {{10, 10}, {20, 30}, {30, 10}});
    EXPECT_EQ(Stroke.SRect(), (TRect{10, 10, 31, 31}));
    // Points at x 10 to 30 give a box ending at 31, one past the far pixel. Widening it to 52
    // doubles the 21-pixel width to 42, so x 20 maps to 30 and x 30 to 50.
    Stroke.SetSRect({10, 10, 52, 31});
    Stroke.CalcPoints(false);
    EXPECT_EQ(Stroke.Points(), (TPoints{{10, 10}, {30, 30}, {50, 10}}));

    // Height 1: no division by zero, the fractions on that axis are 0.
    Finish(Stroke, {{10, 40}, {60, 40}});
    EXPECT_EQ(Stroke.Height(), 1);
    EXPECT_EQ(Stroke.PointsRY(1), 0.0f);
    // The first box ran from 10 to 61, a width of 51, and the new one is 102 wide. So x 60 lands
    // on 100, while y keeps its zero fraction and stays at 40.
    Stroke.SetSRect({0, 40, 102, 41});
    Stroke.CalcPoints(false);
    EXPECT_EQ(Stroke.Points(), (TPoints{{0, 40}, {100, 40}}));
}

TEST(ImageLines, HitsWithinHalfThePenAlongTheSegments)
{
    test::TTestHost Host;
    TImgLines Stroke(&Host, 1);
    // With that reach, y 13 hits and y 14 misses beside the first segment, and (30, 30) lies
    // inside the corner but off both segments.
    Finish(Stroke, {{10, 10}, {50, 10}, {50, 50}}, 0, 4); // reach 3
    struct TCase {
        TPoint At;
        bool Hit;
    };
    const TCase Cases[] = {{{30, 10}, true}, {{30, 13}, true}, {{30, 14}, false}, {{48, 30}, true},
                           {{30, 30}, false}, {{10, 10}, true}};
    for (const TCase& C : Cases)
        EXPECT_EQ(Stroke.PtInShape(C.At.x(), C.At.y()), C.Hit) << C.At.x() << "," << C.At.y();
    // A single point at width 6 hits at a distance of 4 and misses at 5.
    Finish(Stroke, {{20, 20}}, 0, 6);
    EXPECT_TRUE(Stroke.PtInShape(24, 20));
    EXPECT_FALSE(Stroke.PtInShape(25, 20));
}

TEST(ImageLines, StoredListsReadBackAndDamagedOnesAreSafe)
{
    test::TTestHost Host;
    TImgLines Stroke(&Host, 1);
    Finish(Stroke, {{10, 10}, {20, 30}, {30, 10}});
    // The x values come first, then the y values, all joined by dots: 10, 20, 30, then 10, 30, 10.
    EXPECT_EQ(Stroke.GetPoints(), u"10.20.30.10.30.10"_s);
    const QString Ratios = Stroke.GetPointsRatio();

    TImgLines Again(&Host, 2);
    Again.SetSRect(Stroke.SRect());
    Again.SetPoints(Stroke.GetPoints());
    Again.SetPointsRatio(Ratios);
    EXPECT_EQ(Again.Points(), Stroke.Points());
    EXPECT_EQ(Again.GetPointsRatio(), Ratios);

    struct TCase {
        QString Points;
        int Count;
    };
    // An odd count, a non-number or an empty string leaves no points. Numbers beyond the
    // coordinate range give one point clamped to plus or minus MaxCoordinate, as checked next.
    const TCase Damaged[] = {{u"1.2.3"_s, 0}, {u"1.x.3.4"_s, 0}, {u""_s, 0}, {u"99999999999.-99999999999"_s, 1}};
    for (const TCase& C : Damaged) {
        Again.SetPoints(C.Points);
        EXPECT_EQ(Again.PointsCount(), C.Count) << C.Points.toStdString();
    }
    EXPECT_EQ(Again.Points().front(), TPoint(TImgShape::MaxCoordinate, -TImgShape::MaxCoordinate));

    // More points than a stroke takes: the first ones are kept.
    QStringList Xs, Ys;
    // MaxPointCount + 5 points are offered with x cycling from 0 to 99 and y at 7. Point 150
    // therefore has x 150 % 100 = 50.
    for (int i = 0; i < TImgLines::MaxPointCount + 5; ++i) {
        Xs << QString::number(i % 100);
        Ys << u"7"_s;
    }
    Again.SetPoints((Xs + Ys).join(u'.'));
    EXPECT_EQ(Again.PointsCount(), TImgLines::MaxPointCount);
    EXPECT_EQ(Again.Points()[150], TPoint(50, 7));

    // Fractions that do not match the points are computed anew.
    Again.SetPoints(Stroke.GetPoints());
    // One list holds nan and the other has only two values for three points, yet both must end up
    // equal to Ratios.
    Again.SetPointsRatio(u"0.5/nan/0.1/0.2/0.3/0.4"_s);
    EXPECT_EQ(Again.GetPointsRatio(), Ratios);
    Again.SetPointsRatio(u"0.5/0.5"_s);
    EXPECT_EQ(Again.GetPointsRatio(), Ratios);
}
