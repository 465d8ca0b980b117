/*
 * Tests of the rectangle, ellipse and highlight-rectangle box objects. Each shape is put into a
 * finished state by Place, then its outline path, hit testing, painting and stored row are
 * checked. Some tests draw straight onto a bitmap with no host. Others use test::TTestHost so that
 * clicks and handle drags can run. Most cases are tables of style numbers, each with points that
 * must fall inside or outside, or with the values expected back.
 */
#include "TestShapes.h"

#include "objects/ImageEllipse.h"
#include "objects/ImageHLRect.h"
#include "objects/ImageRectangle.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// Marks the shape as no longer being created, gives it its box, and derives the centre from that
// box. The style is set before InitPoints so that the starting handles laid out are those of that
// style; the tests' expected corners depend on this order.
template <class TKind>
void Place(TKind& Shape, TRect R, int Style)
{
    Shape.SetCreating(false);
    Shape.SetSRect(R);
    Shape.CalcCenterPoint();
    Shape.SetStyleId(Style);
    Shape.InitPoints(false);
}

} // namespace

TEST(ImgRectangle, EachStyleCutsItsCorners)
{
    TBitmap32 Bmp(50, 30);
    struct TCase {
        int Style;
        QPointF Out; // a corner point the style cuts away
        QPointF In;
    };
    // A 40 x 20 box at the styles' starting handles.
    const TCase Cases[] = {{0, {0.5, 25}, {0.5, 0.5}}, {1, {0.5, 0.5}, {4, 1}},    {2, {1, 1}, {20, 1}},
                           {3, {1, 1}, {6, 1}},        {4, {1, 1}, {5, 1}},        {5, {1, 1}, {38, 1}},
                           {6, {1, 1}, {1, 18}},       {7, {1, 1}, {38, 1}},     {8, {1, 1}, {38, 1}},
                           {9, {1, 18}, {1, 1}},       {10, {38, 1}, {38, 18}},    {11, {38, 18}, {38, 1}}};
    // Style 0 keeps a square corner, so its inside point (0.5, 0.5) is the very corner. Its
    // outside point lies below the box. Every style must keep the centre (20, 10).
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Style);
        TImgRectangle R(nullptr, 1, &Bmp);
        Place(R, {0, 0, 40, 20}, C.Style);
        // Fill is turned on before the outline is read, so the path is that of a filled box.
        R.SetIsFill(true);
        const QPainterPath Path = R.Outline().Path;
        EXPECT_FALSE(Path.contains(C.Out)) << C.Out.x() << "," << C.Out.y();
        EXPECT_TRUE(Path.contains(C.In));
        EXPECT_TRUE(Path.contains(QPointF(20, 10)));
    }
}

TEST(ImgRectangle, CornerDiameterStopsAtTheShorterSide)
{
    test::TTestHost Host;
    TImgRectangle R(&Host, 1);
    Place(R, {0, 0, 40, 20}, 1);
    // The first click selects the shape so that its handles exist. PtInControl must then land on
    // the first style handle, with a hand cursor. The second click starts the drag.
    R.Click();
    R.CalcControlPoints();
    const TPoint H = R.StylePointsA()[0];
    ASSERT_TRUE(R.PtInControl(H.x(), H.y()));
    EXPECT_EQ(R.CurrentCtrIndex(), TImgStyledBox::FirstStyleHandle);
    EXPECT_EQ(R.CurrentCursor(), TShapeCursor::crHand);
    R.Click();
    R.AdjustShape(H.x(), H.y(), H.x() + 30, H.y());
    R.CalcPoints(true);
    // A 30-pixel drag along the top of a 40 x 20 box leaves the handle's fraction at 0.25, but the
    // corner diameter stays at 20, the height of the box.
    EXPECT_FLOAT_EQ(R.PointsRX(0), 0.25f);
    R.SetIsOutline(false);
    EXPECT_EQ(R.CornerDiameters()[0], 20);
}

TEST(ImgRectangle, UnfilledIsHitOnItsOutlineOnly)
{
    TBitmap32 Bmp(50, 30);
    // With a one-pixel outline and no fill, the centre (20, 10) misses and the top edge (20, 0)
    // hits. Once fill is on, the centre hits too.
    for (int Style : {0, 1, 2, 3, 8}) {
        SCOPED_TRACE(Style);
        TImgRectangle R(nullptr, 1, &Bmp);
        Place(R, {0, 0, 40, 20}, Style);
        R.SetOutWidth(1);
        R.SetIsOutline(true);
        EXPECT_FALSE(R.PtInShape(20, 10));
        EXPECT_TRUE(R.PtInShape(20, 0));
        R.SetIsFill(true);
        EXPECT_TRUE(R.PtInShape(20, 10));
    }
}

TEST(TimgEllipse, GeometricAngleBecomesTheParameterOfThatRay)
{
    // On a 200 x 100 ellipse the point seen at 45 degrees has parameter atan(2).
    const double t = ka::EllipseParametricAngle(45, 200, 100);
    // The parameter comes back in degrees and is turned into radians. At t = atan(2), 100 cos t
    // equals 50 sin t, so the point lies on the 45-degree ray from the centre of the 200 x 100
    // box.
    const double Rad = t * std::numbers::pi / 180;
    EXPECT_NEAR(100 * std::cos(Rad), 50 * std::sin(Rad), 1e-9);
    for (double Quarter : {0.0, 90.0, 180.0, -90.0})
        EXPECT_NEAR(ka::EllipseParametricAngle(Quarter, 200, 100), Quarter, 1e-9);
    // A box with no size gives parameter 0 rather than a division by zero.
    EXPECT_EQ(ka::EllipseParametricAngle(45, 0, 0), 0);

    // An arc from the handle on the 45-degree ray starts on that ray.
    TBitmap32 Bmp(10, 10);
    TimgEllipse E(nullptr, 1, &Bmp);
    Place(E, {0, 0, 200, 100}, 1);
    E.SetPoints(u"171.0.85.0"_s); // (171, 85): about 45 degrees below right of (100, 50)
    // The first element of the outline path is where the arc starts. Its direction from the centre
    // (100, 50) must match the handle's direction to within half a degree.
    const QPointF Start = E.Outline().Path.elementAt(0);
    const double Direction = std::atan2(Start.y() - 50, Start.x() - 100) * 180 / std::numbers::pi;
    const double HandleDirection = std::atan2(85.0 - 50, 171.0 - 100) * 180 / std::numbers::pi;
    EXPECT_NEAR(Direction, HandleDirection, 0.5);
}

TEST(TimgEllipse, SameDirectionHandlesDrawNothing)
{
    TBitmap32 Bmp(60, 40);
    // For styles 1 to 3, both handles lie in the same direction, so after clearing the bitmap
    // every pixel must stay fully transparent.
    for (int Style : {1, 2, 3}) {
        SCOPED_TRACE(Style);
        TimgEllipse E(nullptr, 1, &Bmp);
        Place(E, {5, 5, 55, 35}, Style);
        E.SetPoints(u"45.45.30.30"_s);
        E.SetIsOutline(true);
        E.SetOutWidth(2);
        E.SetOpacity(255);
        Bmp.Clear(0);
        E.Draw(nullptr);
        for (int y = 0; y < Bmp.Height(); ++y)
            for (int x = 0; x < Bmp.Width(); ++x)
                ASSERT_EQ(ka::AlphaOf(Bmp.Pixel(x, y)), 0) << x << "," << y;
    }
}

TEST(BoxKinds, RightAndBottomPixelsThatArePaintedAreHit)
{
    TBitmap32 Bmp(40, 30);
    TimgEllipse E(nullptr, 1, &Bmp);
    Place(E, {0, 0, 20, 10}, 0);
    E.SetIsOutline(true);
    E.SetOutWidth(1);
    E.SetOpacity(255);
    E.Draw(nullptr);
    // The ellipse in box 0..20 x 0..10 paints the pixels on its right and bottom edges. Hit
    // testing must agree at (20, 5) and (10, 10), and miss one pixel further right.
    ASSERT_GT(ka::AlphaOf(Bmp.Pixel(20, 5)), 0);
    ASSERT_GT(ka::AlphaOf(Bmp.Pixel(10, 10)), 0);
    EXPECT_TRUE(E.PtInShape(20, 5));
    EXPECT_TRUE(E.PtInShape(10, 10));
    EXPECT_FALSE(E.PtInShape(21, 5));

    TImgRectangle Octagon(nullptr, 1, &Bmp);
    Place(Octagon, {0, 0, 20, 10}, 3);
    Octagon.SetOutWidth(1);
    EXPECT_TRUE(Octagon.PtInShape(20, 5));
    EXPECT_TRUE(Octagon.PtInShape(10, 10));
}

TEST(ImgHLRect, MultipliesByItsColour)
{
    TBitmap32 Bmp(4, 2, ka::Color32(255, 255, 255));
    Bmp.SetPixel(1, 0, ka::Color32(128, 128, 128, 200));
    TImgHLRect H(nullptr, 1, &Bmp);
    // This box covers columns 0 to 2 of row 0 only. The checks on (3, 0) and (0, 1) confirm that
    // the right and bottom sides are excluded.
    H.SetSRect({0, 0, 3, 1});
    H.SetFillColor(4259839); // yellow: red 255, green 255, blue 64
    H.SetOpacity(255);
    // A null target draws onto the bitmap given to the constructor. Later calls pass the target
    // bitmap explicitly.
    H.Draw(nullptr);
    // c + floor((floor(c f / 256) - c) k / 256), k = floor(opacity x 255 / 256) = 254:
    // white under yellow gives 254, 254 and 64.
    EXPECT_EQ(Bmp.Pixel(0, 0), ka::Color32(254, 254, 64));
    // 128 becomes 127 where f = 255 and 32 where f = 64; alpha kept.
    EXPECT_EQ(Bmp.Pixel(1, 0), ka::Color32(127, 127, 32, 200));
    Bmp.SetPixel(1, 0, ka::Color32(128, 128, 128, 200));
    H.SetOpacity(128); // k = 127: blue 128 + floor(-96 x 127 / 256) = 80
    H.Draw(&Bmp);
    EXPECT_EQ(Bmp.Pixel(1, 0), ka::Color32(127, 127, 80, 200));
    EXPECT_EQ(Bmp.Pixel(3, 0), ka::Color32(255, 255, 255)); // right side exclusive
    EXPECT_EQ(Bmp.Pixel(0, 1), ka::Color32(255, 255, 255));

    // A white box over white leaves 254: the integer steps cannot reach 255.
    H.SetFillColor(0xFFFFFF);
    TBitmap32 White(2, 2, ka::Color32(255, 255, 255));
    H.Draw(&White);
    EXPECT_EQ(White.Pixel(0, 0), ka::Color32(254, 254, 254));
    // With opacity 0, k = floor(0 x 255 / 256) = 0, so every channel keeps its value.
    H.SetOpacity(0);
    TBitmap32 Untouched(2, 2, ka::Color32(255, 255, 255));
    H.Draw(&Untouched);
    EXPECT_EQ(Untouched.Pixel(0, 0), ka::Color32(255, 255, 255));
}

TEST(BoxKinds, OwnColumnsRoundTrip)
{
    TBitmap32 Bmp(10, 10);
    TRow Row;
    ka::EnsureCellCount(Row, TImgShape::RowCellCount);

    TImgRectangle A(nullptr, 1, &Bmp);
    Place(A, {10, 20, 110, 70}, 3);
    A.WriteRow(Row);
    // Cell 41 holds the rectangle's handle points as dot-separated text. Cell 24 holds the style,
    // which the damaged cases below overwrite.
    EXPECT_EQ(Row.Items(41).Text(), u"10.22.26.20"_s);
    TImgRectangle B(nullptr, 1, &Bmp);
    B.ReadRow(Row);
    EXPECT_EQ(B.StyleId(), 3);
    EXPECT_EQ(B.Points(), A.Points());

    TimgEllipse E(nullptr, 1, &Bmp);
    Place(E, {0, 0, 200, 100}, 2);
    E.WriteRow(Row);
    TimgEllipse F(nullptr, 1, &Bmp);
    F.ReadRow(Row);
    EXPECT_EQ(F.Points(), E.Points());

    // Damaged lists and styles give the style's starting handles; fractions stay in range.
    struct TCase {
        QString Style, Points;
        int WantStyle;
        float WantRX0;
    };
    // Handles that cannot be read fall back to the style's starting handles, with fraction 0. An
    // unknown style 99 becomes style 0, and its fraction is not checked. An oversized value is
    // clamped to a fraction of 1.
    const TCase Cases[] = {{u"3"_s, u"a.b"_s, 3, 0}, {u"99"_s, u"1.2"_s, 0, -1}, {u"8"_s, u"100000.20"_s, 8, 1}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Style.toStdString());
        Row.Items(24).SetText(C.Style);
        Row.Items(41).SetText(C.Points);
        TImgRectangle G(nullptr, 1, &Bmp);
        G.ReadRow(Row);
        EXPECT_EQ(G.StyleId(), C.WantStyle);
        if (C.WantRX0 >= 0) {
            EXPECT_FLOAT_EQ(G.PointsRX(0), C.WantRX0);
        }
    }

    TImgHLRect H(nullptr, 1, &Bmp);
    // The highlight rectangle ignores an angle stored in its row, so its angle stays 0.
    Row.Items(19).SetText(u"30"_s);
    H.ReadRow(Row);
    EXPECT_EQ(H.Angle(), 0);
}

TEST(BoxKinds, PointSizedObjectsPaintNothingHarmful)
{
    test::TTestHost Host(20, 20);
    TBitmap32& Bmp = Host.Bitmap();
    std::vector<std::unique_ptr<TImgShape>> Shapes;
    // Every rectangle style is placed at the single point (5, 5). Every ellipse style gets a box
    // with no width. The highlight box keeps its default box.
    for (int Style = 0; Style < TImgRectangle::StyleTotal; ++Style) {
        auto R = std::make_unique<TImgRectangle>(&Host, 1);
        Place(*R, {5, 5, 5, 5}, Style);
        Shapes.push_back(std::move(R));
    }
    for (int Style = 0; Style < TimgEllipse::StyleTotal; ++Style) {
        auto E = std::make_unique<TimgEllipse>(&Host, 1);
        Place(*E, {5, 5, 5, 9}, Style);
        Shapes.push_back(std::move(E));
    }
    Shapes.push_back(std::make_unique<TImgHLRect>(&Host, 1));
    // Each shape goes through drawing, hit testing, selection, a drag of control index 9 and a
    // recalculation. The test passes only if none of these fails and nothing is painted away from
    // the point.
    for (auto& S : Shapes) {
        S->SetIsOutline(true);
        S->SetIsFill(true);
        S->SetOutWidth(1);
        S->SetOpacity(255);
        S->SetGradientMode(0);
        S->Draw(nullptr);
        S->PtInShape(5, 5);
        S->Click();
        S->CalcControlPoints();
        S->SetCurrentCtrIndex(9);
        S->AdjustShape(5, 5, 8, 8);
        S->CalcPoints(true);
    }
    // Nothing lands away from the point.
    EXPECT_EQ(ka::AlphaOf(Bmp.Pixel(0, 0)), 0);
    EXPECT_EQ(ka::AlphaOf(Bmp.Pixel(15, 15)), 0);
}
