// A gradient kept in a tool's row: the object's fill and a text's letters
// each in their own columns, and a preset taken for letters.

#include "dialogs/GradientValues.h"

#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every field is set, so each test can see which values come back from the columns.
TGradientValues Sample(TGradientKind Kind)
{
    TGradientValues V;
    V.Mode = 0;
    V.Colors = u"255/65280/16711680"_s;
    V.Opacities = u"100/50/100"_s;
    V.Positions = u"0/0.4/1"_s;
    V.Kind = Kind;
    V.Angle = 135;
    V.EdgingWidth = 12;
    V.TextureFile = u"tex/a b.png"_s;
    V.Gamma = true;
    return V;
}

} // namespace

TEST(GradientValues, ObjectAndLetterGradientsKeepToTheirOwnColumns)
{
    TRow Row;
    // The row gets at least 100 cells so the columns written and read below exist.
    ka::EnsureCellCount(Row, 100);
    Sample(TGradientKind::Elliptic).StoreIn(Row);
    TTextGradientValues(Sample(TGradientKind::Texture)).StoreIn(Row);

    // Letters were stored after the object, yet the object still reads Elliptic, so each stays in
    // its own columns.
    const TGradientValues Object = TGradientValues::Of(Row);
    EXPECT_EQ(Object.Kind, TGradientKind::Elliptic);
    // The colour list reads back as plain text from column 90.
    EXPECT_EQ(ka::ReadTextCell(Row, 90), u"255/65280/16711680"_s);
    const TTextGradientValues Letters = TTextGradientValues::Of(Row);
    EXPECT_EQ(Letters.Mode, 0);
    EXPECT_EQ(Letters.Kind, TGradientKind::Texture);
    EXPECT_EQ(Letters.Positions, u"0/0.4/1"_s);
    EXPECT_EQ(Letters.Angle, 135);
    EXPECT_EQ(Letters.TextureFile, u"tex/a b.png"_s);
    EXPECT_TRUE(Letters.Gamma);
    // Columns 59 and 63, read as integers, hold the letters' mode and kind.
    EXPECT_EQ(ka::ReadIntCell(Row, 59, 7), 0);
    EXPECT_EQ(ka::ReadIntCell(Row, 63, 7), int(TGradientKind::Texture));
}

TEST(GradientValues, LettersTakeOnlyFillsTheyCanPaint)
{
    TRow Row;
    ka::EnsureCellCount(Row, 100);
    // Radial, edging and hatch fills leave letters empty: they become linear.
    for (const TGradientKind Kind : {TGradientKind::Radial, TGradientKind::Edging, TGradientKind::Hatch}) {
        TTextGradientValues(Sample(Kind)).StoreIn(Row);
        EXPECT_EQ(TTextGradientValues::Of(Row).Kind, TGradientKind::Linear);
    }
}

TEST(GradientValues, APresetRowBecomesALetterGradientUnderItsMode)
{
    TRow Preset;
    // Columns 0 to 2 hold the lists, 5 the kind and 6 the angle, as the checks below read them.
    for (const QString& Cell : {u"52479/10092543"_s, u"100/80"_s, u"0/1"_s, QString(), QString(), u"1"_s, u"45"_s})
        Preset.AddItem(Cell);
    // The mode comes from the second argument, not from the row.
    const TTextGradientValues V = TTextGradientValues::OfPreset(Preset, 3);
    EXPECT_EQ(V.Mode, 3);
    EXPECT_EQ(V.Colors, u"52479/10092543"_s);
    EXPECT_EQ(V.Opacities, u"100/80"_s);
    EXPECT_EQ(V.Kind, TGradientKind::Linear); // radial in the preset
    EXPECT_EQ(V.Angle, 45);
}
