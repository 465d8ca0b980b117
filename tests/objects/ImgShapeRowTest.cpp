/*
 * Checks that an image shape writes its fields into a table row and reads them back. A test box
 * has every setter filled, WriteRow stores it in a row built by RowOf, and a second box reading
 * that row through ReadRow must match it. Rows of ShortRowCellCount cells and damaged rows are
 * also read. The damaged rows are cut short or hold text or out-of-range values. They show which
 * fields keep their earlier value, fall back to a default or get clamped.
 */
#include "TestShapes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds an empty row and gives it Cells cells through ka::EnsureCellCount, so WriteRow and
// ReadRow can address any index up to Cells - 1.
std::unique_ptr<TRow> RowOf(int Cells)
{
    auto Row = std::make_unique<TRow>();
    ka::EnsureCellCount(*Row, Cells);
    return Row;
}

} // namespace

TEST(ImgShapeRow, FieldsSurviveTheRow)
{
    TBitmap32 Bmp(10, 10);
    test::TTestBox A(nullptr, 7, &Bmp);
    A.SetFixed(true);
    A.SetSRect({-3, 4, 50, 60});
    A.SetColor(0x123456);
    A.SetFillColor(0x00FF00);
    A.SetOpacity(200);
    A.SetOutWidth(3);
    // The test expects 12.3456 back as 12.346, both as the text of cell 19 and from ReadRow, so
    // only three decimals survive the row.
    A.SetAngle(12.3456f);
    A.SetIsOutline(true);
    A.SetIsFill(true);
    A.SetPenStyle(3);
    A.SetStyleId(5);
    A.SetCenterPoint({23.5f, 32});
    A.SetShadowMode(0);
    A.SetReflectMode(2);
    A.SetGradientMode(0);
    A.SetShadowAngle(135);
    A.SetShadowDistance(4);
    A.SetShadowZoomValue(10);
    A.SetShadowBlurSize(3);
    A.SetShadowColor(0x0000FF);
    A.SetShadowOpacity(175);
    A.SetReflectDistance(2);
    A.SetReflectBlurSize(1);
    A.SetReflectOpacity(100);
    A.SetReflectHeight(66);
    A.SetGradientColor(u"26367/65535"_s);
    A.SetGradientOpacity(u"100/50"_s);
    A.SetGradientPosition(u"0/0.5"_s);
    A.SetGradientFillMode(3);
    A.SetGradientLinearAngle(45);
    // The name contains a comma and a bar, yet GradientTextureFileName must read back equal to
    // A's.
    A.SetGradientTextureFileName(u"tex/a,b|c.png"_s);
    A.SetGradientEdgingWidth(9);
    A.SetGradientGammaCorrected(true);
    A.SetGradientHatchMode(4);
    A.SetGradientHatchForeColor(255);
    A.SetGradientHatchBackColor(65535);

    auto Row = RowOf(TImgShape::RowCellCount);
    A.WriteRow(*Row);
    // Cell 0 carries the id given to the constructor (7) and cell 1 the shape type, a rectangle
    // for the test box.
    EXPECT_EQ(Row->Items(0).Value(), 7);
    EXPECT_EQ(Row->Items(1).Value(), int(TShapeType::shRectangle));
    EXPECT_EQ(Row->Items(19).Text(), u"12.346"_s); // three decimals
    EXPECT_FALSE(Row->Items(97).Text().contains(u','));

    // B is built with the same id and bitmap but none of A's settings, so each match below has to
    // come from the row.
    test::TTestBox B(nullptr, 7, &Bmp);
    B.ReadRow(*Row);
    EXPECT_TRUE(B.Fixed());
    // Hided was never set on A and must still read as false.
    EXPECT_FALSE(B.Hided());
    EXPECT_EQ(B.SRect(), A.SRect());
    EXPECT_EQ(B.Color(), 0x123456);
    EXPECT_EQ(B.FillColor(), 0x00FF00);
    EXPECT_EQ(B.Opacity(), 200);
    EXPECT_EQ(B.OutWidth(), 3);
    EXPECT_FLOAT_EQ(B.Angle(), 12.346f);
    EXPECT_TRUE(B.IsOutline());
    EXPECT_TRUE(B.IsFill());
    EXPECT_EQ(B.PenStyle(), 3);
    EXPECT_EQ(B.StyleId(), 5);
    EXPECT_EQ(B.CenterPoint(), A.CenterPoint());
    EXPECT_EQ(B.ShadowMode(), 0);
    EXPECT_EQ(B.ReflectMode(), 2);
    EXPECT_EQ(B.GradientMode(), 0);
    EXPECT_EQ(B.ShadowAngle(), 135);
    EXPECT_EQ(B.ShadowDistance(), 4);
    EXPECT_EQ(B.ShadowZoomValue(), 10);
    EXPECT_EQ(B.ShadowBlurSize(), 3);
    EXPECT_EQ(B.ShadowColor(), 0x0000FF);
    EXPECT_EQ(B.ShadowOpacity(), 175);
    EXPECT_EQ(B.ReflectDistance(), 2);
    EXPECT_EQ(B.ReflectBlurSize(), 1);
    EXPECT_EQ(B.ReflectOpacity(), 100);
    EXPECT_EQ(B.ReflectHeight(), 66);
    EXPECT_EQ(B.GradientColor(), A.GradientColor());
    EXPECT_EQ(B.GradientOpacity(), A.GradientOpacity());
    EXPECT_EQ(B.GradientPosition(), A.GradientPosition());
    EXPECT_EQ(B.GradientFillMode(), 3);
    EXPECT_EQ(B.GradientLinearAngle(), 45);
    EXPECT_EQ(B.GradientTextureFileName(), A.GradientTextureFileName());
    EXPECT_EQ(B.GradientEdgingWidth(), 9);
    EXPECT_TRUE(B.GradientGammaCorrected());
    EXPECT_EQ(B.GradientHatchMode(), 4);
    EXPECT_EQ(B.GradientHatchForeColor(), 255);
    EXPECT_EQ(B.GradientHatchBackColor(), 65535);
}

TEST(ImgShapeRow, ShortRowKeepsEffectFieldsAndWritesNoEffectColumns)
{
    TBitmap32 Bmp(10, 10);
    test::TTestBox A(nullptr, 1, &Bmp);
    A.SetShadowDistance(4);
    A.SetGradientEdgingWidth(9);
    auto Row = RowOf(TImgShape::ShortRowCellCount);
    A.WriteRow(*Row);
    // WriteRow must leave the short row at ShortRowCellCount cells rather than growing it to hold
    // the effect columns.
    EXPECT_EQ(Row->ItemCount(), TImgShape::ShortRowCellCount);

    // A longer row whose effect cells are cut off reads like a 70-cell row.
    Row = RowOf(TImgShape::RowCellCount);
    // The reads below show that cell 71 feeds ShadowDistance and cell 98 feeds
    // GradientEdgingWidth.
    Row->Items(71).SetValue(9);
    Row->Items(98).SetValue(0);
    test::TTestBox Long(nullptr, 1, &Bmp);
    Long.ReadRow(*Row);
    EXPECT_EQ(Long.ShadowDistance(), 9);
    EXPECT_EQ(Long.GradientEdgingWidth(), TImgShape::DefaultEdgingWidth); // 0 reads as the default
    // After trimming the same row back to ShortRowCellCount cells, a fresh box keeps 0 in both
    // fields instead of 9 and the default width.
    while (Row->ItemCount() > TImgShape::ShortRowCellCount)
        Row->RemoveItemByIndex(Row->ItemCount() - 1);
    test::TTestBox Short(nullptr, 1, &Bmp);
    Short.ReadRow(*Row);
    EXPECT_EQ(Short.ShadowDistance(), 0);
    EXPECT_EQ(Short.GradientEdgingWidth(), 0);
}

TEST(ImgShapeRow, DamagedRowGivesDefaultsAndSafeValues)
{
    TBitmap32 Bmp(10, 10);
    // Cut short in the middle of the rectangle, with text where numbers belong.
    auto Cut = RowOf(12);
    // Twelve cells end part-way through the rectangle. Cells 3 and 10 hold words where numbers
    // belong, and cell 11 holds a value near the int limit.
    Cut->Items(3).SetText(u"maybe"_s);
    Cut->Items(10).SetText(u"ten"_s);
    Cut->Items(11).SetValue(2000000000);
    test::TTestBox A(nullptr, 1, &Bmp);
    // The prior rect 1, 2, 3, 4 lets the checks show that Left, Right and Bottom keep their values
    // after the broken read, while Top only has to stay below 1 << 29.
    A.SetSRect({1, 2, 3, 4});
    A.ReadRow(*Cut);
    EXPECT_FALSE(A.Fixed());
    EXPECT_EQ(A.SRect().Left, 1);
    EXPECT_LT(A.SRect().Top, 1 << 29); // clamped far from overflow
    EXPECT_EQ(A.SRect().Right, 3);
    EXPECT_EQ(A.SRect().Bottom, 4);
    // ShadowMode reads -1 here, the same value the full row below gives.
    EXPECT_EQ(A.ShadowMode(), -1);

    // Values out of range in a full row.
    auto Row = RowOf(TImgShape::RowCellCount);
    // Each entry puts text into one column of an otherwise untouched full-length row. The checks
    // show opacity capped at 255, pen style and fill mode at 0, blur size capped at
    // ka::MaxBlurPasses, reflect height at 100 and edging width back to its default.
    const struct {
        int Col;
        QString Text;
    } Cells[] = {{16, u"999"_s},       {19, u"nan"_s},  {22, u"9"_s},  {27, u"-5"_s},
                 {73, u"100000"_s},    {86, u"250"_s},  {95, u"17"_s}, {98, u"-4"_s}};
    for (const auto& C : Cells)
        Row->Items(C.Col).SetText(C.Text);
    test::TTestBox B(nullptr, 1, &Bmp);
    // Angle is set to 30 beforehand, so the nan text can be seen to leave it unchanged.
    B.SetAngle(30);
    B.ReadRow(*Row);
    EXPECT_EQ(B.Opacity(), 255);
    EXPECT_FLOAT_EQ(B.Angle(), 30);
    EXPECT_EQ(B.PenStyle(), 0);
    EXPECT_EQ(B.ShadowMode(), -1);
    EXPECT_EQ(B.ShadowBlurSize(), ka::MaxBlurPasses);
    EXPECT_EQ(B.ReflectHeight(), 100);
    EXPECT_EQ(B.GradientFillMode(), 0);
    EXPECT_EQ(B.GradientEdgingWidth(), TImgShape::DefaultEdgingWidth);
}
