/*
 * Drives TImgText callouts and text boxes the way an editor would. Make builds a selected shape on
 * a 400 x 400 test host. DragPoint hits a style handle and drags it. Fraction then reads points
 * back as fractions of the box. The balloon tests check which of eight zones around the box holds
 * the tip and how the tail base follows it. Other tests cover per-style clamps, the point-list
 * text, hit testing and painted pixels, which VisitPainted checks on a transparent canvas. Each
 * Make replaces the previous shape, so one test can build several in turn.
 */
#include "TestShapes.h"

#include "objects/CalloutShapes.h"
#include "objects/ImageText.h"
#include "objects/ShapeGeometry.h"

#include "common/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// The pixel value the canvas is expected to hold for red. The paint tests set TableRed through the
// shape's colour setters and then count pixels equal to Red.
constexpr TColor32 Red = ka::Color32(255, 0, 0);
constexpr int TableRed = 0x0000FF;

class TextTest : public ::testing::Test {
protected:
    // A callout (or text box) on the test host, selected so its handles work.
    TImgText& Make(TShapeType Kind, int Style, TRect R = {100, 100, 300, 200})
    {
        // Resetting the unique_ptr destroys any earlier shape, so loops over styles can call Make
        // again.
        Shape = std::make_unique<TImgText>(&Host, 1);
        Shape->SetShapeType(Kind);
        Shape->SetCreating(false);
        Shape->SetSRect(R);
        Shape->CalcCenterPoint();
        Shape->SetStyleId(Style);
        // InitPoints then CalcPoints lay down the style's starting points for this rectangle. For
        // a balloon, the tip starts in zone 5 with the base on the bottom side at x fractions 0.85
        // and 0.65.
        Shape->InitPoints(false);
        Shape->CalcPoints(false);
        // Selection comes last because unselected objects offer no handles to PtInControl.
        Shape->Select();
        return *Shape;
    }

    // Drags style point i to To (picture coordinates, scale 1).
    void DragPoint(int i, TPoint To)
    {
        // Handle positions are recomputed first so StylePointsA reflects any earlier drag.
        Shape->CalcControlPoints();
        const TPoint From = Shape->StylePointsA().at(size_t(i));
        // These ASSERTs only return from this void helper, so a failed hit is reported but the
        // calling test carries on.
        ASSERT_TRUE(Shape->PtInControl(From.x(), From.y()));
        // Style handles are numbered after the box handles, starting at FirstStyleHandle.
        ASSERT_EQ(Shape->CurrentCtrIndex(), TImgStyledBox::FirstStyleHandle + i);
        // Click commits the handle PtInControl picked, AdjustShape moves it from From to To, and
        // CalcPoints refreshes the derived points.
        Shape->Click();
        Shape->AdjustShape(From.x(), From.y(), To.x(), To.y());
        Shape->CalcPoints(false);
    }

    // For the 100,100,300,200 box, a fraction of (0.35, 1) is picture point (100 + 0.35 * 200, 100
    // + 1 * 100) = (170, 200).
    QPointF Fraction(int i) const { return {Shape->PointsRX(i), Shape->PointsRY(i)}; }

    // Paints the shape onto a transparent canvas and shows Visit every pixel.
    template <class F> void VisitPainted(F&& Visit)
    {
        TBitmap32 Canvas(400, 400);
        // The canvas starts fully transparent, so any pixel with non-zero alpha was painted by
        // Draw.
        Canvas.Clear(0);
        Shape->Draw(&Canvas);
        for (int y = 0; y < Canvas.Height(); ++y)
            for (int x = 0; x < Canvas.Width(); ++x)
                Visit(x, y, Canvas.Pixel(x, y));
    }

    test::TTestHost Host{400, 400};
    std::unique_ptr<TImgText> Shape;
};

void ExpectFraction(QPointF Actual, QPointF Expected)
{
    // Fractions are doubles derived from integer drags, hence the 1e-5 tolerance rather than exact
    // equality.
    EXPECT_NEAR(Actual.x(), Expected.x(), 1e-5);
    EXPECT_NEAR(Actual.y(), Expected.y(), 1e-5);
}

} // namespace

TEST_F(TextTest, BalloonTipInsideLosesTheTailAndJumpsToTheNewSidesDefaults)
{
    Make(TShapeType::shCallout, TImgText::csBalloon);
    EXPECT_EQ(Shape->PointsZone(), 5);
    DragPoint(1, {200, 150}); // into the box
    // A tip inside the box gives zone 0 and removes the tail, so the outline's bounds equal the
    // box.
    EXPECT_EQ(Shape->PointsZone(), 0);
    EXPECT_EQ(Shape->FramePath().boundingRect(), QRectF(100, 100, 200, 100)); // no tail
    DragPoint(1, {140, 260}); // below the left half of the bottom side
    EXPECT_EQ(Shape->PointsZone(), 6);
    // Zone 6 mirrors zone 5's defaults across the bottom side: 1 - 0.65 = 0.35 and 1 - 0.85 =
    // 0.15.
    ExpectFraction(Fraction(0), {0.35, 1});
    ExpectFraction(Fraction(2), {0.15, 1});
    // (150, 230) lies between the base and the tip at (140, 260), so it is inside the tail.
    EXPECT_TRUE(Shape->FramePath().contains(QPointF(150, 230)));
}

TEST_F(TextTest, BalloonTailChangesSideOnlyWithTheZone)
{
    Make(TShapeType::shCallout, TImgText::csBalloon);
    // A base dragged along its side stays there while the tip stays in its zone.
    DragPoint(0, {250, 200});
    const QPointF Moved = Fraction(0);
    DragPoint(1, {260, 240});
    EXPECT_EQ(Shape->PointsZone(), 5);
    ExpectFraction(Fraction(0), Moved);
    // Zone 5 to 4: the base moves onto the right side.
    DragPoint(1, {360, 180});
    // Crossing into zone 4 resets the base to the right side's defaults, at y fractions 0.65 and
    // 0.85.
    EXPECT_EQ(Shape->PointsZone(), 4);
    ExpectFraction(Fraction(0), {1, 0.65});
    ExpectFraction(Fraction(2), {1, 0.85});
}

TEST_F(TextTest, BalloonTailsOnEverySideCloseTheOutline)
{
    // Zones number clockwise, two per side: 1 and 2 above the top halves, 3 and 4 right of the
    // right halves, 5 and 6 below the bottom halves, 7 and 8 left of the left halves.
    const TPoint Tips[] = {{130, 60}, {260, 60}, {360, 120}, {360, 180}, {260, 260}, {130, 260}, {40, 180}, {40, 120}};
    for (int Zone = 1; Zone <= 8; ++Zone) {
        SCOPED_TRACE(Zone);
        Make(TShapeType::shCallout, TImgText::csBalloon);
        DragPoint(1, Tips[Zone - 1]);
        ASSERT_EQ(Shape->PointsZone(), Zone);
        const QPainterPath Path = Shape->FramePath();
        const QPolygonF Outline = Path.toFillPolygon();
        // The fill polygon must end where it starts, meaning the tail joins the box outline as one
        // closed path.
        EXPECT_EQ(Outline.first(), Outline.last());
        // The tail is painted, the centre too.
        EXPECT_TRUE(Path.contains(QPointF(200, 150)));
        const QPointF BaseMiddle = (QPointF(Shape->Points()[0]) + QPointF(Shape->Points()[2])) / 2;
        // A point 90% of the way from the base midpoint to the tip must still be inside, so the
        // tail is filled almost to its tip.
        EXPECT_TRUE(Path.contains(QPointF(Shape->Points()[1]) * 0.9 + BaseMiddle * 0.1));
    }
}

TEST_F(TextTest, BalloonBaseKeepsAwayFromCornersAndTheOtherBase)
{
    Make(TShapeType::shCallout, TImgText::csBalloon); // base on the bottom: P0 0.85, P2 0.65
    DragPoint(0, {100, 200});                           // towards the other base
    // Dragged towards P2, P0 stops 0.05 of the side away from it.
    EXPECT_NEAR(Fraction(0).x(), Fraction(2).x() + 0.05, 1e-5);
    DragPoint(0, {300, 200}); // into the corner
    // Dragged into the corner, P0 stops at 0.87; P2 likewise stops at 0.13 at the other end.
    EXPECT_NEAR(Fraction(0).x(), 0.87, 1e-5);
    DragPoint(2, {100, 200});
    EXPECT_NEAR(Fraction(2).x(), 0.13, 1e-5);
    // The computed points never enter the rounded corner: d = 30 here.
    Make(TShapeType::shCallout, TImgText::csBalloon, {100, 100, 140, 300});
    DragPoint(1, {20, 150}); // zone 8: the base on the left side
    ASSERT_EQ(Shape->PointsZone(), 8);
    // b is half the corner diameter plus one pixel. Both base points must lie at least that far
    // below the top edge at y = 100.
    const int b = ka::BalloonCornerDiameter(40, 200) / 2 + 1;
    for (int i : {0, 2})
        EXPECT_GE(Shape->Points()[size_t(i)].y(), 100 + b);
}

TEST_F(TextTest, StarburstReturnsToItsDefaultsAfterAResize)
{
    Make(TShapeType::shCallout, TImgText::csStarburst);
    const auto InnerRadius = [this] {
        const TFloatPoint c = ka::RectCentre(Shape->SRect());
        return ka::RoundToInt(ka::Distance(Shape->Points()[1], c));
    };
    // The outer radius is half the shorter side (50 here, 60 after the resize to 220 x 120). Inner
    // points start at 0.82 of it.
    EXPECT_EQ(InnerRadius(), ka::RoundToInt(50 * 0.82));
    // The point at 330 degrees lies on the outer radius.
    EXPECT_EQ(Shape->Points()[0], TPoint(ka::RoundToInt(200 + 50 * std::cos(-30 * std::numbers::pi / 180)),
                                         ka::RoundToInt(150 + 50 * std::sin(-30 * std::numbers::pi / 180))));
    DragPoint(1, {215, 140});
    // A drag inside the inscribed circle puts point 1 exactly at the mouse.
    EXPECT_EQ(Shape->Points()[1], TPoint(215, 140));
    DragPoint(1, {200, 250}); // outside the inscribed circle: ignored
    EXPECT_EQ(Shape->Points()[1], TPoint(215, 140));
    // A resize on a box handle recomputes from the defaults.
    Shape->SetCurrentCtrIndex(3);
    Shape->SetSRect({100, 100, 320, 220});
    Shape->CalcPoints(false);
    EXPECT_EQ(InnerRadius(), ka::RoundToInt(60 * 0.82));
    // A style change uses the smaller inner radius.
    Shape->CalcPoints(true);
    EXPECT_EQ(InnerRadius(), ka::RoundToInt(60 * 0.72));
}

TEST_F(TextTest, OvalBaseFollowsTheEllipse)
{
    Make(TShapeType::shCallout, TImgText::csOval);
    EXPECT_EQ(Shape->PointsZone(), 6);
    for (int i : {0, 2}) {
        const TPoint P = Shape->Points()[size_t(i)];
        // These are normalised ellipse coordinates: a sum under 1 means the point lies inside the
        // 200 x 100 ellipse centred at (200, 150).
        const double dx = (P.x() - 200) / 100.0, dy = (P.y() - 150) / 50.0;
        EXPECT_LT(dx * dx + dy * dy, 1.0); // two pixels inside
        // Zone 6 puts the base on the lower half of the ellipse.
        EXPECT_GT(P.y(), 150);
    }
    DragPoint(0, {110, 150});
    // As on the balloon, P0 dragged towards P2 stops 0.05 short of it.
    EXPECT_NEAR(Fraction(0).x(), Fraction(2).x() + 0.05, 1e-5);
}

TEST_F(TextTest, PointListIsXsThenYs)
{
    Make(TShapeType::shCallout, TImgText::csCurvedArrowRight);
    Shape->SetPoints(u"10.30.20.40"_s);
    ASSERT_EQ(Shape->PointsCount(), 2);
    EXPECT_EQ(Shape->Points()[0], TPoint(10, 20));
    EXPECT_EQ(Shape->Points()[1], TPoint(30, 40));
    EXPECT_EQ(Shape->GetPoints(), u"10.30.20.40"_s);
    // Lists a damaged row left short or broken give the style's starting points.
    for (const QString& Damaged : {u"10.30.20"_s, u"10"_s, u"a.b.c.d"_s, u"1.2.3.4.5.6"_s}) {
        SCOPED_TRACE(Damaged.toStdString());
        // The first damaged list follows the valid one, so a pass also shows that the earlier
        // points are discarded, not kept.
        Shape->SetPoints(Damaged);
        ASSERT_EQ(Shape->PointsCount(), 2);
        // (0.75, 0) is the curved arrow's starting fraction for point 0.
        ExpectFraction(Fraction(0), {0.75, 0});
    }
}

TEST_F(TextTest, CloudsStoreNoPointsAndRebuildFromTheirTables)
{
    for (int Style : {TImgText::csCloud, TImgText::csCloudPointer}) {
        Make(TShapeType::shCallout, Style);
        // Cloud styles write their points as an empty string.
        EXPECT_EQ(Shape->GetPoints(), QString());
        const QRectF Before = Shape->FramePath().boundingRect();
        Shape->SetPoints(u"1.2.3.4"_s);
        // A loaded point list is ignored; the outline keeps the bounds built from the style's
        // tables.
        EXPECT_EQ(Shape->FramePath().boundingRect(), Before);
        Shape->CalcControlPoints();
        // No style handle exists: the first style-point position either hits nothing or hits a box
        // handle.
        EXPECT_FALSE(Shape->PtInControl(Shape->StylePointsA()[0].x(), Shape->StylePointsA()[0].y()) &&
                     Shape->CurrentCtrIndex() >= TImgStyledBox::FirstStyleHandle);
    }
}

TEST_F(TextTest, OlderPointListsMoveIntoPictureCoordinates)
{
    Make(TShapeType::shCallout, TImgText::csThought);
    Shape->SetPoints(u"40.160"_s); // relative to the box's corner
    // UpgradePoints adds the box's top-left corner: (40, 160) + (100, 100) = (140, 260), which is
    // a fraction of (40/200, 160/100).
    Shape->UpgradePoints();
    EXPECT_EQ(Shape->Points()[0], TPoint(140, 260));
    ExpectFraction(Fraction(0), {0.2, 1.6});
}

TEST_F(TextTest, ThoughtBubbleIsHitOnlyInsideItsBox)
{
    Make(TShapeType::shCallout, TImgText::csThought);
    const TPoint Tip = Shape->Points()[0];
    EXPECT_TRUE(Shape->FramePath().contains(QPointF(Tip)));
    // The thought bubble's tip is drawn as part of the frame, yet PtInShape does not count it.
    EXPECT_FALSE(Shape->PtInShape(Tip.x(), Tip.y()));
    EXPECT_TRUE(Shape->PtInShape(120, 120));
    // The balloon's tail is hit.
    Make(TShapeType::shCallout, TImgText::csBalloon);
    // The centroid of the tail triangle P0, P1, P2 lies inside the tail.
    const QPointF InTail = (QPointF(Shape->Points()[0]) + QPointF(Shape->Points()[1]) + QPointF(Shape->Points()[2])) / 3;
    EXPECT_TRUE(Shape->PtInShape(ka::RoundToInt(InTail.x()), ka::RoundToInt(InTail.y())));
    // The result is the longer of the two tail edges running from tip P1 to each base point.
    EXPECT_EQ(Shape->GetMaxLengthOfOutPoint(),
              std::max(ka::RoundToInt(ka::Distance(Shape->Points()[1], Shape->Points()[0])),
                       ka::RoundToInt(ka::Distance(Shape->Points()[1], Shape->Points()[2]))));
}

TEST_F(TextTest, HandleClampsPerStyle)
{
    struct TCase {
        int Style;
        int Point;
        TPoint To;
        QPointF Expected;
    };
    const TCase Cases[] = {
        {TImgText::csNote, 0, {350, 40}, {1, 0}},
        {TImgText::csBlockArrow, 0, {120, 190}, {0.1, 0.5}},    // not left of the notch
        {TImgText::csBlockArrow, 1, {180, 90}, {0, 0}},
        {TImgText::csBlockArrow, 2, {290, 120}, {0.75, 0.5}},  // not right of the head
        {TImgText::csCurvedArrowRight, 0, {110, 180}, {0.5, 0}},
        {TImgText::csCurvedArrowRight, 1, {290, 110}, {0.85, 0.5}},
        {TImgText::csCurvedArrowLeft, 1, {110, 190}, {0.15, 0.7}},
        {TImgText::csDoubleArrow, 0, {110, 190}, {0.5, 0.5}},
    };
    // Each case drags one handle past its limit. For example, block arrow point 2 dragged to (290,
    // 120) is fraction (0.95, 0.2) and is clamped to (0.75, 0.5).
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "style " << C.Style << " point " << C.Point);
        Make(TShapeType::shCallout, C.Style);
        DragPoint(C.Point, C.To);
        ExpectFraction(Fraction(C.Point), C.Expected);
    }
}

TEST_F(TextTest, EveryStylePaintsInsideItsReach)
{
    for (TShapeType Kind : {TShapeType::shText, TShapeType::shCallout}) {
        // Text boxes and callouts have separate style counts.
        const int Styles = Kind == TShapeType::shText ? TImgText::BoxStyleTotal : TImgText::CalloutStyleTotal;
        for (int Style = 0; Style < Styles; ++Style) {
            SCOPED_TRACE(testing::Message() << int(Kind) << " style " << Style);
            Make(Kind, Style);
            Shape->SetIsFill(true);
            Shape->SetIsOutline(true);
            Shape->SetOutWidth(2);
            Shape->SetFillColor(TableRed);
            Shape->SetOpacity(255);
            Shape->EditAttributes().Text = u"Ab 中文"_s;
            Shape->EditAttributes().FontSize = 20;
            // Everything painted, including text and the 2-pixel outline, must stay within
            // DrawnRect(false).
            const QRect Reach = Shape->DrawnRect(false);
            int Filled = 0, Outside = 0;
            VisitPainted([&](int x, int y, TColor32 C) {
                Filled += C == Red;
                // The top byte is alpha: any painted pixel outside the reach counts.
                Outside += (C >> 24) && !Reach.contains(x, y);
            });
            EXPECT_EQ(Outside, 0);
            // More than 1000 pure red pixels shows the fill itself was painted, not just the
            // outline and letters.
            EXPECT_GT(Filled, 1000);
        }
    }
}

TEST_F(TextTest, LettersInsideAFrameStayOpaque)
{
    const auto MostOpaqueLetter = [this](bool Framed) {
        Make(TShapeType::shText, 0);
        Shape->SetIsOutline(Framed);
        Shape->SetIsFill(false);
        Shape->SetOutWidth(1);
        Shape->SetColor(0xFF0000);
        Shape->SetOpacity(100);
        Shape->EditAttributes().FontColor = TableRed;
        Shape->EditAttributes().FontSize = 40;
        Shape->EditAttributes().Text = u"HHHH"_s;
        int Alpha = 0;
        VisitPainted([&](int, int, TColor32 C) {
            // Only the colour channels are compared, so letters blended at any alpha are still
            // counted.
            if ((C & 0x00FFFFFF) == (Red & 0x00FFFFFF))
                Alpha = std::max(Alpha, int(C >> 24));
        });
        return Alpha;
    };
    // With a frame, the letters reach full alpha; without one, they take the shape's opacity of
    // 100.
    EXPECT_EQ(MostOpaqueLetter(true), 255);
    EXPECT_EQ(MostOpaqueLetter(false), 100);
}

TEST_F(TextTest, HollowGradientLettersShowOnlyTheirOutline)
{
    const auto Paint = [this](bool Hollow, bool Stroke) {
        Make(TShapeType::shText, 0);
        Shape->SetOpacity(255);
        TTextAttributes& A = Shape->EditAttributes();
        A.Text = u"H"_s;
        A.FontSize = 80;
        A.FontStrokeEmpty = Hollow;
        A.FontStroke = Stroke;
        // Width 0 is painted as 1 and written back as 1, which is checked after the first Paint.
        A.FontStrokeWidth = 0;
        A.FontStrokeColor = TableRed;
        A.TextGradientMode = 0;
        A.TextGradientColor = u"65280/16711680"_s;
        A.TextGradientOpacity = u"255/255"_s;
        A.TextGradientPosition = u"0/100"_s;
        int Outline = 0, Other = 0;
        VisitPainted([&](int, int, TColor32 C) {
            if (C >> 24)
                ((C & 0x00FFFFFF) == (Red & 0x00FFFFFF) ? Outline : Other)++;
        });
        return std::pair(Outline, Other);
    };
    const auto [HollowOutline, HollowFill] = Paint(true, false);
    EXPECT_GT(HollowOutline, 0);
    // A hollow letter paints its stroke and no gradient fill.
    EXPECT_EQ(HollowFill, 0);
    EXPECT_EQ(Shape->Attributes().FontStrokeWidth, 1); // 0 is painted and kept as 1
    const auto [GradientOutline, GradientFill] = Paint(false, false);
    EXPECT_EQ(GradientOutline, 0);
    EXPECT_GT(GradientFill, 100);
}

TEST_F(TextTest, UprightPlainBoxIsNotSmoothed)
{
    const auto PartialPixels = [this](float Angle) {
        Make(TShapeType::shText, 0);
        Shape->SetAngle(Angle);
        Shape->SetIsOutline(true);
        Shape->SetOutWidth(3);
        Shape->SetOpacity(255);
        Shape->EditAttributes().Text.clear();
        int Partial = 0;
        // Partly transparent pixels come only from smoothed edges.
        VisitPainted([&](int, int, TColor32 C) { Partial += (C >> 24) != 0 && (C >> 24) != 255; });
        return Partial;
    };
    EXPECT_EQ(PartialPixels(0), 0);
    // At angle 0 the frame has only fully opaque or empty pixels; turned 10 degrees, its edges are
    // smoothed.
    EXPECT_GT(PartialPixels(10), 0);
}
