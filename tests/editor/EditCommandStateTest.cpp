// The menu over the picture and the keys share one set of rules: which
// items show and which can act, over crop frame, region selection, lifted
// pixels and selected objects of a real document.

#include "editor/EditCommandState.h"

#include "../document/ObjectsFixture.h"
#include "objects/ImageSelection.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enum ka::TEditItem;

enum class TPicture { NothingSelected, OneObject, TwoObjects, Selection, LiftedSelection, CropFrame };

void Prepare(test::TObjectsFixture& F, TPicture P)
{
    const int A = F.Add({10, 10, 40, 40});
    const int B = F.Add({60, 60, 90, 90});
    switch (P) {
    case TPicture::NothingSelected:
        break;
    case TPicture::OneObject:
        F.Doc.ClickShape(TSelectMode::selOne, A);
        break;
    case TPicture::TwoObjects:
        F.Doc.ClickShape(TSelectMode::selOne, A);
        F.Doc.ClickShape(TSelectMode::selMulti, B);
        break;
    case TPicture::Selection:
    case TPicture::LiftedSelection:
        F.Doc.SelectImage(true);
        if (P == TPicture::LiftedSelection) {
            F.Doc.RegionSelection()->SetUseMoveSelection(true);
            F.Doc.LiftSelectionForMove();
            ASSERT_TRUE(F.Doc.SelectionBitmapExists());
        }
        break;
    case TPicture::CropFrame:
        F.Doc.CreateShape(TShapeType::shCrop);
        F.Doc.DrawShape(20, 20, 120, 100);
        F.Doc.CreateShapeOver(false);
        break;
    }
}

TEST(EditCommandState, ItemsShowAndActByWhatThePictureHolds)
{
    struct TCase {
        TPicture Picture;
        ka::TEditItem Item;
        ka::TItemState Expected;
    } const Cases[] = {
        // Cut, copy and delete need something to act on: with nothing
        // selected they are shown but cannot act.
        {TPicture::NothingSelected, eiCut, {true, false}},
        {TPicture::NothingSelected, eiCopy, {true, false}},
        {TPicture::NothingSelected, eiDelete, {true, false}},
        {TPicture::NothingSelected, eiCopyMerged, {false, true}},
        {TPicture::NothingSelected, eiOrder, {false, true}},
        {TPicture::NothingSelected, eiSelectAllObjects, {true, true}},
        {TPicture::NothingSelected, eiFlattenAll, {true, true}},
        {TPicture::NothingSelected, eiGuides, {true, true}},
        {TPicture::NothingSelected, eiSaveSelection, {true, false}},
        {TPicture::NothingSelected, eiCrop, {false, false}},
        {TPicture::OneObject, eiCut, {true, true}},
        {TPicture::OneObject, eiOrder, {true, true}},
        {TPicture::OneObject, eiPasteProperty, {true, false}},
        {TPicture::OneObject, eiSelectImageAll, {false, true}},
        {TPicture::OneObject, eiGuides, {false, true}},
        {TPicture::OneObject, eiReplaceBy, {false, true}},
        {TPicture::TwoObjects, eiFlatten, {true, true}},
        {TPicture::TwoObjects, eiLoadSelection, {false, false}},
        {TPicture::Selection, eiCrop, {true, true}},
        {TPicture::Selection, eiCut, {true, true}},
        {TPicture::Selection, eiCopyMerged, {true, true}},
        {TPicture::Selection, eiSelectImageInvert, {true, true}},
        {TPicture::Selection, eiSelectAllObjects, {false, true}},
        {TPicture::Selection, eiFlattenAll, {false, true}},
        {TPicture::Selection, eiSaveSelection, {true, true}},
        {TPicture::Selection, eiGuides, {false, true}},
        // Lifted pixels can be copied and deleted, not cut, merged or cropped to.
        {TPicture::LiftedSelection, eiCrop, {false, true}},
        {TPicture::LiftedSelection, eiCut, {true, false}},
        {TPicture::LiftedSelection, eiCopy, {true, true}},
        {TPicture::LiftedSelection, eiCopyMerged, {false, true}},
        {TPicture::LiftedSelection, eiSelectImageAll, {true, false}},
        {TPicture::LiftedSelection, eiSelectImageInvert, {true, false}},
        // A crop frame hides the clipboard entries and shows its own.
        {TPicture::CropFrame, eiCrop, {true, true}},
        {TPicture::CropFrame, eiCropRatio, {true, true}},
        {TPicture::CropFrame, eiCut, {false, false}},
        {TPicture::CropFrame, eiPaste, {false, false}},
        {TPicture::CropFrame, eiSelectImageAll, {false, true}},
        {TPicture::CropFrame, eiLoadSelection, {false, false}},
        {TPicture::CropFrame, eiGuides, {false, true}},
    };
    for (const TCase& C : Cases) {
        test::TObjectsFixture F;
        Prepare(F, C.Picture);
        const ka::TItemState Got = ka::EditItemState(C.Item, ka::EditStateOf(F.Doc));
        EXPECT_EQ(Got, C.Expected) << "picture " << int(C.Picture) << ", item " << int(C.Item) << ": visible "
                                   << Got.Visible << ", enabled " << Got.Enabled;
    }
}

TEST(EditCommandState, LoadingASelectionNeedsASavedOneAndNoCurrentOne)
{
    test::TObjectsFixture F;
    F.Doc.SelectImage(true);
    F.Doc.SaveSelection(QStringLiteral("all"));
    EXPECT_FALSE(ka::EditItemState(eiLoadSelection, ka::EditStateOf(F.Doc)).Enabled);
    ASSERT_TRUE(F.Doc.DeleteSelectionCropShape(true));
    EXPECT_EQ(ka::EditItemState(eiLoadSelection, ka::EditStateOf(F.Doc)), (ka::TItemState{true, true}));
}

} // namespace
