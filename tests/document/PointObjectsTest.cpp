// Pencil strokes and polygons made through the document: a stroke takes a
// point per move and is thinned when finished, the pencil options fix or
// free strokes, and both kinds come back the same from a document file.

#include "ObjectsFixture.h"

#include "objects/ImageLines.h"
#include "objects/ImagePolygon.h"

#include "common/Color32.h"
#include "raster/KaImageFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A pencil stroke pressed at the first point and dragged through the others.
TImgLines& Stroke(test::TObjectsFixture& F, const std::vector<TPoint>& Points)
{
    F.Doc.CreateShape(TShapeType::shLines);
    auto& Made = static_cast<TImgLines&>(*F.Doc.Shape());
    Made.AddNewPoint(Points.front().x(), Points.front().y());
    for (size_t i = 1; i < Points.size(); ++i)
        F.Doc.DrawShape(Points.front().x(), Points.front().y(), Points[i].x(), Points[i].y());
    F.Doc.CreateShapeOver(false);
    return Made;
}

} // namespace

TEST(PointObjects, APencilClickIsAStrokeOfOnePoint)
{
    test::TObjectsFixture F;
    const TImgLines& Dot = Stroke(F, {{40, 50}});
    EXPECT_EQ(Dot.PointsCount(), 1);
    const int w = Dot.OutWidth();
    EXPECT_EQ(Dot.SRect(), (TRect{40 - w / 2, 50 - w / 2, 40 - w / 2 + w, 50 - w / 2 + w}));
    EXPECT_FALSE(Dot.Creating());
    // Strokes stay unselected so that the next one can follow.
    EXPECT_FALSE(Dot.Selected());
    F.Doc.Draw();
    EXPECT_NE(F.Doc.Bitmap().Pixel(40, 50), ka::Color32(255, 255, 255));
}

TEST(PointObjects, AFinishedStrokeIsThinnedOnlyWhenTheOptionSaysSo)
{
    // A straight drag of one-pixel steps. Thinned, a step over 5 pixels
    // is dropped as lying on the way and makes the next point stay: every
    // seventh point is left, and the ends.
    std::vector<TPoint> Drag;
    for (int x = 10; x <= 40; ++x)
        Drag.emplace_back(x, 20);
    for (const bool Debounce : {true, false}) {
        SCOPED_TRACE(Debounce);
        test::TObjectsFixture F;
        F.Doc.SetPencilDebounce(Debounce);
        const TImgLines& Line = Stroke(F, Drag);
        EXPECT_EQ(Line.Debounce(), Debounce);
        if (Debounce)
            EXPECT_EQ(Line.Points(), (std::vector<TPoint>{{10, 20}, {17, 20}, {24, 20}, {31, 20}, {38, 20}, {40, 20}}));
        else
            EXPECT_EQ(Line.Points(), Drag);
        EXPECT_EQ(Line.SRect(), (TRect{10, 20, 41, 21}));
    }
}

TEST(PointObjects, ThePencilOptionFixesOrFreesEveryStroke)
{
    test::TObjectsFixture F;
    const TImgLines& First = Stroke(F, {{10, 10}, {30, 30}});
    EXPECT_FALSE(First.Fixed());
    F.Doc.SetPencilEditable(false);
    EXPECT_TRUE(First.Fixed());
    const TImgLines& Second = Stroke(F, {{50, 10}, {70, 30}});
    EXPECT_TRUE(Second.Fixed());
    const int Rect = F.Add({100, 10, 140, 40});
    EXPECT_FALSE(F.ShapeOfId(Rect).Fixed());
    F.Doc.SetPencilEditable(true);
    EXPECT_FALSE(First.Fixed());
    EXPECT_FALSE(Second.Fixed());
}

TEST(PointObjects, StrokesAndPolygonsComeBackTheSameFromADocumentFile)
{
    test::TObjectsFixture F;
    Stroke(F, {{10, 10}, {20, 40}, {35, 15}, {60, 45}});
    Stroke(F, {{100, 100}});

    F.Doc.CreateShape(TShapeType::shPolygon);
    auto& Clicked = static_cast<TImgPolygon&>(*F.Doc.Shape());
    for (const TPoint P : {TPoint(70, 10), TPoint(120, 20), TPoint(90, 60)})
        Clicked.AddNewPoint(P.x(), P.y());
    F.Doc.CreateShapeOver(false);

    F.Doc.CreateShape(TShapeType::shPolygon);
    F.Doc.Shape()->SetStyleId(4);
    F.Doc.DrawShape(100, 50, 199, 109);
    F.Doc.CreateShapeOver(false);
    ASSERT_EQ(static_cast<TImgPolygon*>(F.Doc.Shape())->PointsCount(), 10);
    F.Doc.SelectShape(TSelectMode::selNone, -1);

    const QString File = F.DataDir.filePath(u"points.png"_s);
    F.Doc.SaveAs(File);
    F.Doc.ShapesToRows();

    TLoadedImage Loaded = ka::ReadImageFile(File);
    TDocumentSource Source;
    Source.ImageFile = File;
    Source.Picture = std::move(Loaded.Bitmap);
    TImageDraw Again(std::move(Source));
    Again.SetPropDT(F.Presets.PropDT.get());
    Again.InitBitmap();
    Again.Draw();
    F.Doc.Draw();
    ASSERT_EQ(Again.DT().ItemCount(), 4);
    Again.ShapesToRows();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Again.DT().Items(i)->ToString(true), F.Doc.DT().Items(i)->ToString(true));
        const TImgShape* Before = ka::ShapeOf(*F.Doc.DT().Items(i));
        const TImgShape* After = ka::ShapeOf(*Again.DT().Items(i));
        ASSERT_NE(After, nullptr);
        EXPECT_EQ(After->SRect(), Before->SRect());
        if (const auto* Line = dynamic_cast<const TImgLines*>(After))
            EXPECT_EQ(Line->Points(), static_cast<const TImgLines*>(Before)->Points());
        if (const auto* Polygon = dynamic_cast<const TImgPolygon*>(After))
            EXPECT_EQ(Polygon->Points(), static_cast<const TImgPolygon*>(Before)->Points());
    }
    EXPECT_TRUE(test::SamePixels(Again.Bitmap(), F.Doc.Bitmap()));
}
