// Effect modes that name a preset take the preset's settings.

#include "TestShapes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two rows each, laid out as the built-in preset tables.
struct TPresetFixture {
    // Each row is a comma-separated list of one effect's settings. The shadow row
    // 135,6,8,2,255,200 is read back as angle, distance, zoom, blur, colour and opacity.
    TDataTable Shadow, Reflect, Gradient;
    TBitmap32 Target{4, 4};
    test::TTestBox Box{nullptr, 1, &Target};
    TPresetFixture()
    {
        Shadow.AddItem(u"45,4,0,3,0,175,,,,"_s);
        Shadow.AddItem(u"135,6,8,2,255,200,,,,"_s);
        Reflect.AddItem(u"0,0,0,0,0,175,50,,,"_s);
        Reflect.AddItem(u"9,7,9,2,9,120,75,,,"_s);
        Gradient.AddItem(u"3355443/16777215,100/100,0/1,,,0,45,,15,0"_s);
        Gradient.AddItem(u"16542462/65535,80/40,0/1,,,3,30,,12,1"_s);
        // These values differ from every row, so the tests can tell whether a preset was copied
        // in. Changed2 is cleared to see whether applying sets it.
        Box.SetShadowAngle(1);
        Box.SetReflectHeight(1);
        Box.SetGradientColor(u"255"_s);
        Box.SetChanged2(false);
    }
    void Apply() { Box.ApplyEffectPresets(&Shadow, &Reflect, &Gradient); }
};

} // namespace

TEST(ImgShapePresets, ModeNTakesRowNMinusOne)
{
    TPresetFixture F;
    F.Box.SetShadowMode(2);
    F.Box.SetReflectMode(2);
    F.Box.SetGradientMode(2);
    // Mode 2 copies row index 1 of each table.
    F.Apply();
    const TImgShape& B = F.Box;
    EXPECT_EQ((std::array{B.ShadowAngle(), B.ShadowDistance(), B.ShadowZoomValue(), B.ShadowBlurSize(),
                          B.ShadowColor(), B.ShadowOpacity()}),
              (std::array{135, 6, 8, 2, 255, 200}));
    EXPECT_EQ((std::array{B.ReflectDistance(), B.ReflectBlurSize(), B.ReflectOpacity(), B.ReflectHeight()}),
              (std::array{7, 2, 120, 75}));
    // The gradient row's slash lists are copied unchanged as text.
    EXPECT_EQ(B.GradientColor(), u"16542462/65535"_s);
    EXPECT_EQ(B.GradientOpacity(), u"80/40"_s);
    EXPECT_EQ(B.GradientPosition(), u"0/1"_s);
    EXPECT_EQ((std::array{B.GradientFillMode(), B.GradientLinearAngle(), B.GradientEdgingWidth()}),
              (std::array{3, 30, 12}));
    EXPECT_TRUE(B.GradientGammaCorrected());
    EXPECT_TRUE(B.Changed2()); // the caches are rebuilt

    // Applying the same presets again changes nothing.
    F.Box.SetChanged2(false);
    F.Apply();
    // Copying identical values leaves Changed2 unset.
    EXPECT_FALSE(B.Changed2());
}

TEST(ImgShapePresets, ModesThatNameNoPresetRow)
{
    const struct {
        int Mode;
        bool WithTables;
        int ModeAfter;
    } cases[] = {
        {3, true, -1}, // past the last row: a damaged file, the effect is off
        {0, true, 0},  // custom: the object's own settings
        {-1, true, -1},
        {2, false, 2}, // no tables: the object's own settings
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        TPresetFixture F;
        F.Box.SetShadowMode(c.Mode);
        F.Box.SetReflectMode(c.Mode);
        F.Box.SetGradientMode(c.Mode);
        if (c.WithTables)
            F.Apply();
        else
            F.Box.ApplyEffectPresets(nullptr, nullptr, nullptr);
        // Only a mode past the last row is turned to -1, and that counts as a change. In every
        // case the settings themselves keep their sentinel values.
        EXPECT_EQ(F.Box.ShadowMode(), c.ModeAfter);
        EXPECT_EQ(F.Box.ReflectMode(), c.ModeAfter);
        EXPECT_EQ(F.Box.GradientMode(), c.ModeAfter);
        EXPECT_EQ(F.Box.ShadowAngle(), 1);
        EXPECT_EQ(F.Box.ReflectHeight(), 1);
        EXPECT_EQ(F.Box.GradientColor(), u"255"_s);
        EXPECT_EQ(F.Box.Changed2(), c.ModeAfter != c.Mode);
    }
}
