// Texts and callouts in the document: their properties set on the
// selection, and their place in the history.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ImageText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// History is attached at construction. Text casts the object with that id, so it is meant only for
// shText and shCallout ids. Select clicks a single object, and the property setters act on it.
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
    // A size of 1,000,000 is capped at MaxFontSize, and a bold value of 7 reads as true. The
    // callout, which is not selected, keeps its own text.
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
    // A new callout gets the text "Text" and the font "Noto Sans".
    const int Id = F.Add({10, 10, 110, 70}, TShapeType::shCallout);
    TImgText& C = F.Text(Id);
    EXPECT_TRUE(C.IsCallout());
    EXPECT_EQ(C.Attributes().Text, u"Text"_s);
    EXPECT_EQ(C.Attributes().FontName, u"Noto Sans"_s);
    // A new style starts with its own points: the balloon's tail below the box.
    F.Select(Id);
    // The balloon style sets 5 points, and point 1 lies below the box's bottom at 70.
    F.Doc.SetProperty(u"StyleId"_s, TImgText::csBalloon, false);
    EXPECT_EQ(C.PointsZone(), 5);
    EXPECT_GT(C.Points().at(1).y(), 70);
}

TEST(TextObjects, PaintedPixelsSurviveUndoingALaterText)
{
    constexpr TColor32 Painted = 0xFF102030;
    TTextFixture F;
    F.Doc.SaveUndoFirst();
    // The painted pixel is marked as changed and saved as a step of its own before the text's
    // step, so undoing the text removes only the text.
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

TEST(TextObjects, AValueAnObjectHasMakesNoChangeAndNoStep)
{
    TTextFixture F;
    const int Id = F.Add({10, 10, 120, 60}, TShapeType::shText);
    F.Select(Id);
    F.Doc.SaveUndoFirst();
    const TTextAttributes& A = F.Text(Id).Attributes();
    // Steps is counted after SaveUndoFirst. Setting each property to the value it already has
    // leaves Modified false, so SaveUndo adds no step.
    const int Steps = F.Doc.UndoCount();

    struct TCase {
        QString Name;
        int Value;
    };
    for (const TCase& C : {TCase{u"FontSize"_s, A.FontSize}, TCase{u"FontBold"_s, A.FontBold ? 1 : 0},
                           TCase{u"StyleId"_s, F.Text(Id).StyleId()}, TCase{u"Alignment"_s, A.Alignment}}) {
        SCOPED_TRACE(C.Name.toStdString());
        F.Doc.SetProperty(C.Name, C.Value, true);
        EXPECT_FALSE(F.Doc.Modified());
        F.Doc.SaveUndo();
        EXPECT_EQ(F.Doc.UndoCount(), Steps);
    }
    F.Doc.SetPropertyStr(u"Text"_s, A.Text, true);
    EXPECT_FALSE(F.Doc.Modified());

    // A size typed and then put back is no step either; a real one is one.
    F.Doc.SetProperty(u"FontSize"_s, A.FontSize + 1, true);
    F.Doc.SetProperty(u"FontSize"_s, A.FontSize - 1, true);
    F.Doc.SaveUndo();
    EXPECT_EQ(F.Doc.UndoCount(), Steps);
    F.Doc.SetProperty(u"FontSize"_s, 150, true);
    F.Doc.SaveUndo();
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
}

TEST(TextObjects, AStepThatChangesNothingKeepsTheRedoTail)
{
    TTextFixture F;
    const int Id = F.Add({10, 10, 120, 60}, TShapeType::shText);
    F.Select(Id);
    F.Doc.SaveUndoFirst();
    F.Doc.SetProperty(u"FontSize"_s, 40, true);
    F.Doc.SaveUndo();
    F.Doc.Undo();
    // After the size-40 step is undone, a SaveUndo with nothing really changed keeps the count at
    // 2, so Redo still reaches 40.
    F.Doc.SetModified(true);
    F.Doc.SaveUndo();
    ASSERT_EQ(F.Doc.UndoCount(), 2);
    F.Doc.Redo();
    EXPECT_EQ(F.Text(Id).Attributes().FontSize, 40);
}

TEST(TextObjects, ABoxGrowsToHoldWhatIsTypedAndCutsOffWhenMadeSmaller)
{
    struct TCase {
        const char* Name;
        TShapeType Kind;
        bool Vertical;
        QString Text;
        // An upper bound on the laid-out lines; a word broken between letters would push the count
        // past it.
        int MaxLines; // no word broken between letters
    };
    const TCase Cases[] = {
        {"bold 36 in the middle", TShapeType::shText, false, u"Hello world\nand more"_s, 4},
        {"vertical", TShapeType::shText, true, u"竖排文字很长的一行\n第二列"_s, 20},
        {"vertical words", TShapeType::shText, true, u"Hello world"_s, 2},
        {"note callout", TShapeType::shCallout, false, u"A note that needs room"_s, 5},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTextFixture F;
        // The box starts at 40 by 20. With 36 bold text and Layout 1 it grows while keeping its
        // top-left at (10, 10), its long side passing 72.
        const int Id = F.Add({10, 10, 50, 30}, C.Kind);
        F.Select(Id);
        F.Doc.SetProperty(u"FontSize"_s, 36, false);
        F.Doc.SetProperty(u"FontBold"_s, 1, false);
        F.Doc.SetProperty(u"Layout"_s, 1, false);
        F.Doc.SetProperty(u"DirectionVertical"_s, C.Vertical ? 1 : 0, false);
        F.Doc.SetPropertyStr(u"Text"_s, C.Text, false);
        TImgText& T = F.Text(Id);
        const TRect Grown = T.SRect();
        EXPECT_EQ(Grown.Left, 10);
        EXPECT_EQ(Grown.Top, 10);
        EXPECT_GT(C.Vertical ? T.Width() : T.Height(), 36 * 2);
        EXPECT_LE(T.LaidOutText().LineRects().size(), C.MaxLines);

        // Every letter pixel lies in the box, where a click hits the text.
        const auto LetterPixels = [&T] {
            // Letters are drawn with outline and fill off on a cleared 800 by 800 canvas, and
            // every pixel with a non-zero top byte (alpha) is collected.
            TBitmap32 Canvas(800, 800);
            Canvas.Clear(0);
            T.SetIsOutline(false);
            T.SetIsFill(false);
            T.Draw(&Canvas);
            std::vector<TPoint> Painted;
            for (int y = 0; y < Canvas.Height(); ++y)
                for (int x = 0; x < Canvas.Width(); ++x)
                    if (Canvas.Pixel(x, y) >> 24)
                        Painted.push_back({x, y});
            return Painted;
        };
        const std::vector<TPoint> Letters = LetterPixels();
        ASSERT_FALSE(Letters.empty());
        for (const TPoint& P : Letters)
            ASSERT_TRUE(T.PtInShape(P.x(), P.y())) << P.x() << ", " << P.y();

        // Made smaller by the user, the box keeps its size and cuts its letters off.
        T.SetSRect({10, 10, 50, 30});
        T.CalcPoints(false);
        T.CalcCenterPoint();
        for (const TPoint& P : LetterPixels())
            ASSERT_TRUE(P.x() >= 10 && P.x() < 50 && P.y() >= 10 && P.y() < 30) << P.x() << ", " << P.y();
    }
}
