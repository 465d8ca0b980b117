#include "TestShapes.h"

#include "objects/ShapeRows.h"

#include "common/Color32.h"
#include "document/ImageDraw.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int Red = 0x0000FF;
constexpr TColor32 Black = ka::Color32(0, 0, 0);
constexpr TColor32 White = ka::Color32(255, 255, 255);

// A 20 x 10 box with edge glow, shadow (blur 1) and reflection (blur 3):
// the two scratch bitmaps differ in width by their blur margins.
struct TSpyFixture {
    TBitmap32 Target{100, 100};
    test::TSpyBox Box{nullptr, 1, &Target};
    TSpyFixture()
    {
        Box.SetCreating(false);
        Box.SetSRect({10, 10, 30, 20});
        Box.CalcCenterPoint();
        Box.SetIsOutline(true);
        Box.SetOutWidth(2);
        Box.SetOpacity(255);
        Box.SetGradientMode(0);
        Box.SetGradientFillMode(int(TGradientFillMode::gfEdging));
        Box.SetShadowMode(0);
        Box.SetShadowBlurSize(1);
        Box.SetShadowOpacity(255);
        Box.SetReflectMode(0);
        Box.SetReflectBlurSize(3);
        Box.SetReflectOpacity(255);
        Box.Composition = &Target;
    }
    std::vector<test::TDrawCall> Compose(bool WithEffectsAlways = false)
    {
        Box.Calls.clear();
        Box.DrawComposed(Target, WithEffectsAlways);
        return Box.Calls;
    }
};

} // namespace

TEST(ImgShapeEffects, StagesRunInOrderAndRebuildOnlyAfterChanges)
{
    TSpyFixture F;
    const int EdgingWidth = 20 + 2 * 1;             // margin 1
    const int ShadowWidth = 20 + 2 * (1 + 1 + 9);   // OutWidth div 2 + blur + 9
    const int ReflectWidth = 20 + 2 * (1 + 3 + 9);
    const test::TDrawCall Object{0, 100, true};
    // The edge glow paints its three masks in an order of its own.
    const std::vector<test::TDrawCall> Rebuilt = {
        {3, EdgingWidth, false}, {1, EdgingWidth, false}, {2, EdgingWidth, false},
        {0, ShadowWidth, false}, {0, ReflectWidth, false}, Object};
    EXPECT_EQ(F.Compose(), Rebuilt);
    EXPECT_FALSE(F.Box.Changed2());
    EXPECT_EQ(F.Compose(), std::vector{Object}); // caches kept

    // While a handle is dragged nothing is rebuilt and the mark waits.
    F.Box.SetChanged2(true);
    F.Box.SetAdjusting(true);
    EXPECT_EQ(F.Compose(), std::vector{Object});
    EXPECT_EQ(F.Compose(), std::vector{Object});
    EXPECT_TRUE(F.Box.Changed2());
    F.Box.SetAdjusting(false);
    EXPECT_EQ(F.Compose(), Rebuilt);
    EXPECT_EQ(F.Compose(), std::vector{Object});

    // Turning rebuilds too; flattening builds even while the object is created.
    F.Box.RotateTo(40, 15);
    F.Box.SetCreating(true);
    EXPECT_EQ(F.Compose(), std::vector{Object});
    EXPECT_EQ(F.Compose(true).size(), Rebuilt.size());
}

TEST(ImgShapeEffects, PaintingForAStageLeavesTheObjectWhereItWas)
{
    TSpyFixture F;
    F.Compose();
    EXPECT_EQ(F.Box.SRect(), (TRect{10, 10, 30, 20}));
    EXPECT_EQ(F.Box.CenterPoint(), TFloatPoint(20, 15));
    EXPECT_EQ(F.Box.DrawMode2(), 0);
}

namespace {

// A white 40 x 40 picture with one black 10 x 10 box at (10, 10) casting a
// red shadow at angle 135, distance 4.
struct TDocumentFixture {
    TImageDraw Doc{[] {
        TDocumentSource Source;
        Source.Width = 40;
        Source.Height = 40;
        Source.CanvasColor = 0xFFFFFF;
        return Source;
    }()};
    test::TTestBox* Box = nullptr;

    TDocumentFixture()
    {
        Doc.InitBitmap();
        TRow* Row = Doc.DT().AddItem(QString());
        auto Shape = std::make_shared<test::TTestBox>(&Doc, 1);
        Shape->SetCreating(false);
        Shape->SetSRect({10, 10, 20, 20});
        Shape->CalcCenterPoint();
        Shape->SetIsFill(true);
        Shape->SetFillColor(0);
        Shape->SetOpacity(255);
        Shape->SetShadowMode(0);
        Shape->SetShadowAngle(135);
        Shape->SetShadowDistance(4);
        Shape->SetShadowColor(Red);
        Shape->SetShadowOpacity(255);
        Box = Shape.get();
        ka::HangShape(*Row, std::move(Shape));
    }
};

} // namespace

TEST(ImgShapeDocument, ComposesObjectWithItsShadow)
{
    TDocumentFixture F;
    F.Doc.Draw();
    EXPECT_EQ(F.Box->EffectCache().ShadowOffsetAngleLeft, -2);
    EXPECT_EQ(F.Box->EffectCache().ShadowOffsetAngleTop, 3);
    const TBitmap32& Bmp = F.Doc.Bitmap();
    const TColor32 ShadowRed = ka::Color32(255, 0, 0);
    // The box covers (10..19, 10..19); its shadow (8..17, 13..22) shows
    // left of it and below it.
    EXPECT_EQ(Bmp.Pixel(15, 15), Black);
    EXPECT_EQ(Bmp.Pixel(8, 15), ShadowRed);
    EXPECT_EQ(Bmp.Pixel(12, 22), ShadowRed);
    EXPECT_EQ(Bmp.Pixel(7, 15), White);
    EXPECT_EQ(Bmp.Pixel(18, 22), White);
    EXPECT_EQ(Bmp.Pixel(15, 12), Black);

    F.Box->SetHided(true);
    F.Doc.Draw();
    EXPECT_EQ(F.Doc.Bitmap().Pixel(15, 15), White);
}

TEST(ImgShapeDocument, OverlayDrawsTheHandlesOfSelectedObjects)
{
    TDocumentFixture F;
    QImage View(60, 60, QImage::Format_ARGB32);
    const auto PaintView = [&] {
        View.fill(Qt::transparent);
        QPainter Painter(&View);
        F.Doc.PaintOverlay(Painter, View.size());
    };
    PaintView();
    // The green rotation disc sits 30 pixels above the top middle (15, -20):
    // outside this view; the white corner disc of handle 3 at (20, 20).
    EXPECT_EQ(qAlpha(View.pixel(20, 20)), 0);
    F.Box->Select();
    PaintView();
    EXPECT_EQ(View.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(F.Box->CtrPoints()[3], TPoint(20, 20));
}
