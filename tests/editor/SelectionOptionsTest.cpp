// The selection tools' options and the feather of the region selection.

#include "editor/SelectionOptions.h"

#include "tests/document/ObjectsFixture.h"

#include "objects/ImageSelection.h"
#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

namespace {

// Builds a document with an undo table, draws a 20,20–80,60 rectangle selection and turns it into
// a region selection. Undo states are saved before and after, so the tests can count steps and
// undo back to a selection with no feather.
struct TFeatherFixture : test::TObjectsFixture {
    TDataTable History;
    TFeatherFixture()
    {
        Doc.SetUndoDT(&History);
        Doc.SaveUndoFirst();
        Doc.CreateShape(TShapeType::shSelection);
        Doc.Shape()->SetStyleId(ka::skRectangle);
        Doc.DrawShape(20, 20, 80, 60);
        static_cast<TImgSelection*>(Doc.Shape())->SetPointMoved({80, 60});
        Doc.CreateSelectionOver();
        Doc.SaveUndo();
    }
    int Feather() { return Doc.RegionSelection()->FeatherAmount(); }
};

} // namespace

// Setting a new feather adds exactly one undo step; ProposedFeather then gives the current amount
// instead of the 10 it offers while the feather is 0.
TEST(SelectionOptions, FeatherIsOneStepThatUndoTakesBack)
{
    TFeatherFixture F;
    ASSERT_TRUE(F.Doc.RegionSelection());
    EXPECT_EQ(selopt::ProposedFeather(F.Doc), 10); // none yet: 10 is proposed
    const int Steps = F.Doc.UndoCount();

    EXPECT_TRUE(selopt::SetFeather(F.Doc, 25));
    EXPECT_EQ(F.Feather(), 25);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_EQ(selopt::ProposedFeather(F.Doc), 25);
    // The same value again changes nothing and takes no step.
    EXPECT_FALSE(selopt::SetFeather(F.Doc, 25));
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);

    // After undo the region selection must still exist with its feather back at 0, and redo
    // restores 25.
    F.Doc.Undo();
    ASSERT_TRUE(F.Doc.RegionSelection());
    EXPECT_EQ(F.Feather(), 0);
    F.Doc.Redo();
    EXPECT_EQ(F.Feather(), 25);

    // Beyond the radius the cut supports it is held at the largest.
    EXPECT_TRUE(selopt::SetFeather(F.Doc, 5000));
    EXPECT_EQ(F.Feather(), TImgSelection::MaxFeather);
}

// Feathering needs a region selection whose pixels have not been lifted. An empty document and a
// lifted selection both refuse, and the refused set leaves the amount unchanged.
TEST(SelectionOptions, FeatherNeedsASelectionWhosePixelsStayInPlace)
{
    test::TObjectsFixture Empty;
    EXPECT_FALSE(selopt::CanFeather(Empty.Doc));
    EXPECT_FALSE(selopt::SetFeather(Empty.Doc, 5));

    TFeatherFixture F;
    EXPECT_TRUE(selopt::CanFeather(F.Doc));
    F.Doc.RegionSelection()->SetUseMoveSelection(true);
    F.Doc.LiftSelectionForMove();
    ASSERT_TRUE(F.Doc.SelectionBitmapExists());
    EXPECT_FALSE(selopt::CanFeather(F.Doc));
    EXPECT_FALSE(selopt::SetFeather(F.Doc, 5));
    EXPECT_EQ(F.Feather(), 0);
}

// Options are stored one row per selection kind. Storing kind 5 adds the rows before it, and those
// blank rows read back as defaults.
TEST(SelectionOptions, KindRowsRoundTripAndDamagedCellsFallBack)
{
    TDataTable Settings;
    EXPECT_TRUE(selopt::Read(&Settings, 5).Antialias); // no row: defaults
    selopt::Store(&Settings, 5, {false, 90, false});
    const selopt::TSelectionOptions Back = selopt::Read(&Settings, 5);
    EXPECT_FALSE(Back.Antialias);
    EXPECT_EQ(Back.Tolerance, 90);
    EXPECT_FALSE(Back.Continuous);
    EXPECT_TRUE(selopt::Read(&Settings, 4).Antialias); // the rows added before it are blank

    Settings.Items(5)->Items(1).SetText(QStringLiteral("lots"));
    // Text that is not a number falls back to the default tolerance 32; a number above range is
    // held at 255. A null table gives the defaults too.
    EXPECT_EQ(selopt::Read(&Settings, 5).Tolerance, 32);
    Settings.Items(5)->Items(1).SetValue(9999);
    EXPECT_EQ(selopt::Read(&Settings, 5).Tolerance, 255);
    EXPECT_EQ(selopt::Read(nullptr, 5).Tolerance, 32);
}

// The wand options appear only for the magic wand. The move kind hides the panel, and the
// rectangle, single-row and single-column kinds show it with antialiasing disabled.
TEST(SelectionOptions, PanelPartsPerKind)
{
    const struct {
        int Kind;
        bool Shown, Antialias, Wand;
    } Cases[] = {
        {ka::skRectangle, true, false, false},  {ka::skEllipse, true, true, false},
        {ka::skLasso, true, true, false},       {ka::skMagicWand, true, true, true},
        {ka::skMoveSelection, false, false, false}, {ka::skSingleRow, true, false, false},
        {ka::skSingleColumn, true, false, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Kind);
        const selopt::TOptionParts P = selopt::PartsOf(C.Kind);
        EXPECT_EQ(P.Shown, C.Shown);
        EXPECT_EQ(P.AntialiasEnabled, C.Antialias);
        EXPECT_EQ(P.WandOptions, C.Wand);
    }
}
