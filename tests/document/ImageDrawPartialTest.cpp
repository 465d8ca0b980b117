// Recomposing only where objects changed gives the picture a whole
// recomposition gives.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"
#include "objects/ShapeRows.h"
#include "tests/objects/TestShapes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 120 x 90 picture whose pixels all differ, with three boxes: A (with a
// blurred shadow), B lying on A, and C away from both, smoothed.
struct TPartialFixture {
    TImageDraw Doc{test::NewPicture(120, 90)};
    test::TTestBox* A = nullptr;
    test::TTestBox* B = nullptr;
    test::TTestBox* C = nullptr;

    TPartialFixture()
    {
        // A gradient makes every pixel distinct, so any misplaced recomposition shows up as a
        // pixel difference.
        Doc.SrcBmp() = test::Gradient(120, 90);
        // Builds the view bitmap from the replaced working picture.
        Doc.InitBitmap();
        A = AddBox({10, 10, 40, 35}, 0x0000FF);
        A->SetShadowMode(0);
        A->SetShadowAngle(45);
        A->SetShadowDistance(16); // reaching past the margin the object paints in
        A->SetShadowBlurSize(2);
        A->SetShadowOpacity(200);
        B = AddBox({30, 25, 55, 45}, 0x00FF00);
        C = AddBox({80, 50, 105, 75}, 0xFF0000);
        C->SetAntialias(true);
        C->SetAngle(20);
        // The first whole composition, after which a Draw should recompose only what changed.
        Doc.Draw();
    }

    test::TTestBox* AddBox(TRect Rect, int FillColor)
    {
        // Ids count up from 1 in the order the boxes are added.
        auto Box = std::make_shared<test::TTestBox>(&Doc, Doc.DT().ItemCount() + 1);
        // Marks the box as finished, so it is composed as an existing object.
        Box->SetCreating(false);
        Box->SetSRect(Rect);
        // Recomputed after SetSRect, so that turning and moving use the new rectangle.
        Box->CalcCenterPoint();
        Box->SetIsFill(true);
        Box->SetFillColor(FillColor);
        Box->SetIsOutline(true);
        Box->SetOutWidth(3);
        Box->SetOpacity(220);
        test::TTestBox* Result = Box.get();
        // Ownership moves into the new row; Result stays usable for as long as Doc keeps that row.
        ka::HangShape(*Doc.DT().AddItem(QString()), std::move(Box));
        return Result;
    }

    // Bitmap after Draw, and after a whole recomposition of the same state.
    std::pair<TBitmap32, TBitmap32> PartialAndWhole()
    {
        Doc.Draw();
        TBitmap32 Partial = Doc.Bitmap();
        Doc.SrcBmp(); // taken for change: all is recomposed
        Doc.Draw();
        // Confirms that the second Draw really recomposed the whole bitmap.
        EXPECT_EQ(Doc.LastDrawRect(), Doc.Bitmap().BoundsRect());
        return {std::move(Partial), Doc.Bitmap()};
    }
};

void Move(TImgShape& Shape, int DX, int DY)
{
    // Called before MoveShape, which then moves the shape from (0, 0) to (DX, DY), a plain shift.
    Shape.PrepareMove();
    Shape.MoveShape(0, 0, DX, DY);
}

} // namespace

TEST(ImageDrawPartial, RecomposingWhereObjectsChangedMatchesAWholeRecomposition)
{
    const struct {
        const char* Name;
        std::function<void(TPartialFixture&)> Change;
    } cases[] = {
        {"box with shadow moved", [](TPartialFixture& F) { Move(*F.A, 4, -3); }},
        {"box moved off the one under it", [](TPartialFixture& F) { Move(*F.B, 30, 20); }},
        {"box under another moved", [](TPartialFixture& F) { Move(*F.A, -6, 0); }},
        {"smoothed turned box moved", [](TPartialFixture& F) { Move(*F.C, -3, 2); }},
        {"box hidden", [](TPartialFixture& F) { F.B->SetHided(true); }},
        {"shadow turned off", [](TPartialFixture& F) {
             F.A->SetShadowMode(-1);
             // Property setters are followed by SetChanged2 so the next Draw recomposes the
             // object, whereas moving and hiding need no such call.
             F.A->SetChanged2(true);
         }},
        {"colour changed", [](TPartialFixture& F) {
             F.C->SetFillColor(0x808080);
             F.C->SetChanged2(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPartialFixture F;
        c.Change(F);
        F.Doc.Draw();
        // Only part of the picture was recomposed...
        const QRect Dirty = F.Doc.LastDrawRect();
        EXPECT_FALSE(Dirty.isEmpty());
        // Less than half of the 10800 pixels, that is under 5400.
        EXPECT_LT(Dirty.width() * Dirty.height(), 120 * 90 / 2);
        // ...and it shows what a whole recomposition shows.
        const auto [Partial, Whole] = F.PartialAndWhole();
        EXPECT_TRUE(test::SamePixels(Partial, Whole));
    }
}

TEST(ImageDrawPartial, NothingChangedRecomposesNothing)
{
    TPartialFixture F;
    F.Doc.Draw();
    // With nothing changed since the constructor's Draw, the dirty rectangle is empty.
    EXPECT_TRUE(F.Doc.LastDrawRect().isEmpty());
}

TEST(ImageDrawPartial, NewPixelsSizeOrScaleRecomposeEverything)
{
    const struct {
        const char* Name;
        std::function<void(TPartialFixture&)> Change;
    } cases[] = {
        {"pixels", [](TPartialFixture& F) { F.Doc.SrcBmp().SetPixel(0, 0, 0xFF000000); }},
        {"bitmap prepared", [](TPartialFixture& F) { F.Doc.InitBitmap(); }},
        {"restored", [](TPartialFixture& F) { F.Doc.ImageRestore(); }},
        {"scale", [](TPartialFixture& F) { F.Doc.SetScale(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPartialFixture F;
        c.Change(F);
        F.Doc.Draw();
        // Each of these changes must recompose the whole bitmap.
        EXPECT_EQ(F.Doc.LastDrawRect(), F.Doc.Bitmap().BoundsRect());
    }
}

TEST(ImageDrawPartial, FlatteningDoesNotHideAChangeFromTheView)
{
    TPartialFixture F;
    F.C->SetFillColor(0x808080);
    F.C->SetChanged2(true);
    TBitmap32 Flat(120, 90);
    F.Doc.DrawTo(Flat); // clears the object's changed mark
    const auto [Partial, Whole] = F.PartialAndWhole();
    // The later Draw must still recompose C's area after DrawTo cleared the mark.
    EXPECT_TRUE(test::SamePixels(Partial, Whole));
}
