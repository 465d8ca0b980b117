// Flattening objects into the picture, and removing the crop frame or
// region selection, which their rows stand for whether an object could be
// made for them or not.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"
#include "objects/ShapeRows.h"
#include "tests/objects/TestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using test::TObjectsFixture;

// Column-0 id given to every crop-frame or selection row these tests append, so the expected row
// orders can name it.
constexpr int FrameId = 90;
// Pixels still equal to this opaque white are treated as untouched; any other value means
// something was painted into the picture there.
constexpr TColor32 White = 0xFFFFFFFF;

// Appends the row of a crop frame or region selection with no object.
void AddFrameRow(TObjectsFixture& F, TShapeType Type)
{
    // The row holds only the id and the kind's number joined by a comma, for example "90,"
    // followed by the kind, so no object can be made from it.
    F.Doc.DT().AddItem(QString::number(FrameId) + u',' + QString::number(int(Type)));
}

// Appends a region selection whose object paints a filled box over R,
// selected as loaded selections are.
void AddSelectionObject(TObjectsFixture& F, TRect R)
{
    // The box starts without a parent and is given the selection kind, so it stands for a region
    // selection rather than a drawn rectangle.
    auto Box = std::make_shared<test::TTestBox>(&F.Doc, FrameId, nullptr, TShapeType::shSelection);
    Box->SetCreating(false);
    Box->SetSRect(R);
    // The centre is worked out after the rectangle is set, so it matches the box over R.
    Box->CalcCenterPoint();
    Box->SetIsFill(true);
    Box->SetFillColor(0x00FF00);
    Box->SetOpacity(255);
    // The raw pointer is kept because ownership of Box moves into the row on the next steps, and
    // Select is called through it afterwards.
    TImgShape* Selection = Box.get();
    AddFrameRow(F, TShapeType::shSelection);
    // The object is hung on the last row, the one AddFrameRow has just appended.
    ka::HangShape(*F.Doc.DT().Items(F.Doc.DT().ItemCount() - 1), std::move(Box));
    Selection->Select();
}

TEST(ObjectFlatten, FlatteningPaintsWhatTheViewShowedAndRemovesTheObject)
{
    TObjectsFixture F;
    const int A = F.Add({40, 30, 90, 70});
    F.Doc.ClickShape(TSelectMode::selOne, A);
    // A shadow widens what the object paints, so the comparison below also covers pixels outside
    // the box itself.
    F.Doc.SetProperty(u"ShadowMode"_s, 1, false);
    ASSERT_GT(F.ShapeOfId(A).ShadowDistance(), 0);
    // Unselecting before drawing keeps selection handles out of Shown, which the flattened picture
    // must equal.
    F.Doc.SelectShape(TSelectMode::selNone, -1);
    F.Doc.Draw();
    const TBitmap32 Shown = F.Doc.Bitmap();
    // A weak pointer to the row's object shows whether flattening freed it.
    const std::weak_ptr<void> Object = F.Doc.DT().Items(0)->IData();
    // Clearing the flag first means the Modified check below proves that Flatten set it.
    F.Doc.SetModified(false);

    F.Doc.Flatten(true);
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Shown));
    EXPECT_TRUE(Object.expired());
    EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
    EXPECT_TRUE(F.Doc.SrcBmpChanged());
    EXPECT_TRUE(F.Doc.Modified());
    EXPECT_TRUE(F.Doc.Changed());

    // The new pixels reach the view over the whole picture, not only where
    // the object was.
    F.Doc.Draw();
    // The redraw must cover the whole bitmap because the source pixels themselves changed.
    EXPECT_EQ(F.Doc.LastDrawRect(), F.Doc.Bitmap().BoundsRect());
    EXPECT_TRUE(test::SamePixels(F.Doc.Bitmap(), Shown));
}

TEST(ObjectFlatten, OnlyTheSelectionIsFlattenedUnlessAll)
{
    const struct {
        const char* Name;
        bool All;
        bool SelectAC;
        std::vector<int> Remaining; // indexes into {A, B, C}
    } Cases[] = {
        {"selected ones", false, true, {1}},
        {"all", true, true, {}},
        {"nothing selected", false, false, {0, 1, 2}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        // The boxes start at x 0, 30 and 60, so the pixel checked at (i * 30, 10) lies on the left
        // outline of box i, halfway down.
        const std::vector<int> Ids = {F.Add({0, 0, 20, 20}), F.Add({30, 0, 50, 20}), F.Add({60, 0, 80, 20})};
        if (C.SelectAC) {
            F.Doc.ClickShape(TSelectMode::selOne, Ids[0]);
            F.Doc.ClickShape(TSelectMode::selMulti, Ids[2]);
        }
        F.Doc.SetModified(false);

        F.Doc.Flatten(C.All);
        std::vector<int> Remaining;
        for (int Index : C.Remaining)
            Remaining.push_back(Ids[size_t(Index)]);
        EXPECT_EQ(F.Order(), Remaining);
        EXPECT_EQ(F.Doc.ObjectSelectedCount(), 0);
        // Nothing is flattened, and nothing is marked changed, only when every object remains, as
        // in the case with no selection.
        const bool Flattened = Remaining.size() < Ids.size();
        EXPECT_EQ(F.Doc.SrcBmpChanged(), Flattened);
        EXPECT_EQ(F.Doc.Modified(), Flattened);
        // The rectangles' red outlines went into the picture, and only theirs.
        for (size_t i = 0; i < Ids.size(); ++i) {
            const bool Gone = std::find(Remaining.begin(), Remaining.end(), Ids[i]) == Remaining.end();
            EXPECT_EQ(F.Doc.SrcBmp().Pixel(int(i) * 30, 10) != White, Gone) << "object " << i;
        }
    }
}

TEST(ObjectFlatten, CropFramesAndSelectionsAreNeverFlattened)
{
    const struct {
        const char* Name;
        TShapeType Type;
        bool WithObject;
    } Cases[] = {
        {"crop frame row", TShapeType::shCrop, false},
        {"selection row", TShapeType::shSelection, false},
        {"selected selection object", TShapeType::shSelection, true},
    };
    for (const auto& C : Cases) {
        for (const bool All : {true, false}) {
            SCOPED_TRACE(testing::Message() << C.Name << (All ? ", all" : ", selected"));
            TObjectsFixture F;
            const int A = F.Add({0, 0, 20, 20});
            F.Doc.ClickShape(TSelectMode::selOne, A);
            if (C.WithObject)
                AddSelectionObject(F, {100, 100, 120, 120});
            else
                AddFrameRow(F, C.Type);

            F.Doc.Flatten(All);
            // A was selected and is flattened into the picture, while the frame or selection row
            // stays in either mode.
            EXPECT_EQ(F.Order(), std::vector<int>{FrameId});
            // The selection box over (100..120) must not have been painted, so this pixel inside
            // it stays white.
            EXPECT_EQ(F.Doc.SrcBmp().Pixel(110, 110), White);
        }
    }
}

TEST(ObjectFlatten, DeletingTheCropFrameOrSelectionLeavesOtherRowsAlone)
{
    enum class TCall { Crop, SelectionOrCrop };
    const struct {
        const char* Name;
        std::vector<TShapeType> Frames; // appended after the object, in order
        TCall Call;
        bool Deleted;
    } Cases[] = {
        {"crop frame", {TShapeType::shCrop}, TCall::Crop, true},
        {"a selection is no crop frame", {TShapeType::shSelection}, TCall::Crop, false},
        {"crop frame, either", {TShapeType::shCrop}, TCall::SelectionOrCrop, true},
        {"selection, either", {TShapeType::shSelection}, TCall::SelectionOrCrop, true},
        {"nothing to delete", {}, TCall::Crop, false},
        {"nothing to delete, either", {}, TCall::SelectionOrCrop, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TObjectsFixture F;
        const int A = F.Add({0, 0, 20, 20});
        for (TShapeType Type : C.Frames)
            AddFrameRow(F, Type);
        F.Doc.SetModified(false);

        // DeleteCropShape removes only a crop frame, while DeleteSelectionCropShape removes either
        // kind; false here means the selection is dropped, not flattened.
        const bool Deleted = C.Call == TCall::Crop ? F.Doc.DeleteCropShape() : F.Doc.DeleteSelectionCropShape(false);
        EXPECT_EQ(Deleted, C.Deleted);
        EXPECT_EQ(F.Doc.Modified(), C.Deleted);
        std::vector<int> Expected{A};
        if (!C.Deleted)
            Expected.insert(Expected.end(), C.Frames.size(), FrameId);
        EXPECT_EQ(F.Order(), Expected);
    }
}

TEST(ObjectFlatten, DeletingASelectionPutsItsPixelsDownOnlyWhenAsked)
{
    for (const bool Flatten : {true, false}) {
        SCOPED_TRACE(Flatten ? "flattened" : "dropped");
        TObjectsFixture F;
        AddSelectionObject(F, {100, 100, 120, 120});
        // AddSelectionObject selects the box, so exactly one object counts as selected before
        // deletion.
        ASSERT_EQ(F.Doc.ObjectSelectedCount(), 1);

        EXPECT_TRUE(F.Doc.DeleteSelectionCropShape(Flatten));
        EXPECT_EQ(F.Doc.DT().ItemCount(), 0);
        EXPECT_EQ(F.Doc.ObjectSelectedCount(), 0);
        // Only the flattening call paints the green box, so this pixel inside it differs from
        // white exactly then.
        EXPECT_EQ(F.Doc.SrcBmp().Pixel(110, 110) != White, Flatten);
        EXPECT_EQ(F.Doc.SrcBmpChanged(), Flatten);
    }
}

} // namespace
