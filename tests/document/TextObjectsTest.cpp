// Texts and callouts in the document: their properties set on the
// selection, and their place in the history.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TTextFixture : test::TObjectsFixture {
    TDataTable History;

    TTextFixture() { Doc.SetUndoDT(&History); }

    TImgText& Text(int Id) { return static_cast<TImgText&>(ShapeOfId(Id)); }
    void Select(int Id) { Doc.ClickShape(TSelectMode::selOne, Id); }
};

} // namespace

TEST(TextObjects, PropertiesReachTheSelectedTextsOnly)
{
    TTextFixture F;
    const int Box = F.Add({10, 10, 80, 50}, TShapeType::shText);
    const int Balloon = F.Add({90, 10, 180, 60}, TShapeType::shCallout);
    F.Select(Box);
    F.Doc.SetProperty(u"FontSize"_s, 1'000'000, false);
    F.Doc.SetProperty(u"Alignment"_s, 2, false);
    F.Doc.SetProperty(u"FontBold"_s, 7, false);
    F.Doc.SetPropertyStr(u"Text"_s, u"一二三"_s, false);
    F.Doc.SetPropertyStr(u"FontName"_s, u"SimSun"_s, false);
    const TTextAttributes& A = F.Text(Box).Attributes();
    EXPECT_EQ(A.FontSize, TImgText::MaxFontSize);
    EXPECT_EQ(A.Alignment, 2);
    EXPECT_TRUE(A.FontBold);
    EXPECT_EQ(A.Text, u"一二三"_s);
    EXPECT_EQ(A.FontName, u"SimSun"_s);
    EXPECT_NE(F.Text(Balloon).Attributes().Text, u"一二三"_s);

    // Outlined and hollow letters exclude each other.
    F.Doc.SetProperty(u"FontStroke"_s, 1, false);
    F.Doc.SetProperty(u"FontStrokeEmpty"_s, 1, false);
    EXPECT_TRUE(A.FontStrokeEmpty);
    EXPECT_FALSE(A.FontStroke);
    F.Doc.SetProperty(u"FontStroke"_s, 1, false);
    EXPECT_TRUE(A.FontStroke);
    EXPECT_FALSE(A.FontStrokeEmpty);
}

TEST(TextObjects, NewCalloutTakesTheToolDefaultsAndStylePoints)
{
    TTextFixture F;
    const int Id = F.Add({10, 10, 110, 70}, TShapeType::shCallout);
    TImgText& C = F.Text(Id);
    EXPECT_TRUE(C.IsCallout());
    EXPECT_EQ(C.Attributes().Text, u"Text"_s);
    EXPECT_EQ(C.Attributes().FontName, u"Noto Sans"_s);
    // A new style starts with its own points: the balloon's tail below the box.
    F.Select(Id);
    F.Doc.SetProperty(u"StyleId"_s, TImgText::csBalloon, false);
    EXPECT_EQ(C.PointsZone(), 5);
    EXPECT_GT(C.Points().at(1).y(), 70);
}

TEST(TextObjects, PaintedPixelsSurviveUndoingALaterText)
{
    constexpr TColor32 Painted = 0xFF102030;
    TTextFixture F;
    F.Doc.SaveUndoFirst();
    F.Doc.SrcBmp().SetPixel(2, 3, Painted);
    F.Doc.SetSrcBmpChanged(true);
    F.Doc.SetModified(true);
    F.Doc.SaveUndo();
    const int Id = F.Add({10, 10, 90, 60}, TShapeType::shText);
    F.Doc.SetModified(true);
    F.Doc.SaveUndo();

    F.Doc.Undo();
    EXPECT_EQ(F.Doc.IndexOfShapeId(Id), -1);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(2, 3), Painted);
    F.Doc.Redo();
    ASSERT_NE(F.Doc.IndexOfShapeId(Id), -1);
    EXPECT_EQ(F.Text(Id).Attributes().Text, u"Text"_s);
}
