// Undo and redo of the document: steps store each copy only when it
// changed, restoring searches backwards for it, and dropping the oldest
// step keeps the later ones whole.

#include "document/ImageDraw.h"
#include "document/UndoCopies.h"

#include "ObjectsFixture.h"
#include "objects/ImgShape.h"
#include "platform/Memory.h"
#include "raster/PixelRegion.h"
#include "raster/Redaction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor32 Painted = 0xFF102030;

// The fixture's document with a history attached, as the editor attaches it.
struct TUndoFixture : test::TObjectsFixture {
    TDataTable History;

    TUndoFixture() { Doc.SetUndoDT(&History); }

    // Ends an edit the way the editor does: marked, then a step.
    void Snapshot()
    {
        Doc.SetModified(true);
        Doc.SaveUndo();
    }

    void Paint(int X, int Y)
    {
        Doc.SrcBmp().SetPixel(X, Y, Painted);
        Doc.SetSrcBmpChanged(true);
    }

    void Move(int Id, int DX, int DY)
    {
        Doc.ClickShape(TSelectMode::selOne, Id);
        Doc.MovePrepare();
        Doc.MoveShapes(0, 0, DX, DY);
        Doc.MoveShapesOver(DX, DY);
    }

    int LeftOf(int Id) { return ShapeOfId(Id).SRect().Left; }
    const TUndoCopies& Step(int Index) const { return *UndoCopiesOf(History, Index); }
};

// Replaces the free-memory figure for one test.
struct TMemoryOverride {
    explicit TMemoryOverride(std::uint64_t Bytes)
    {
        ka::SetAvailableMemoryProvider([Bytes] { return Bytes; });
    }
    ~TMemoryOverride() { ka::SetAvailableMemoryProvider({}); }
};

constexpr std::uint64_t Plenty = TImageDraw::UndoMemoryFloor * 4;
constexpr std::uint64_t Scarce = TImageDraw::UndoMemoryFloor - 1;

TEST(Undo, FirstStepHoldsEverything)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    ASSERT_EQ(F.Doc.UndoCount(), 1);
    EXPECT_EQ(F.Doc.UndoIndex(), 0);
    EXPECT_FALSE(F.Doc.Modified());
    EXPECT_TRUE(F.Doc.SaveUndoDone());
    EXPECT_TRUE(F.Step(0).Objects && F.Step(0).Picture && F.Step(0).Original && F.Step(0).Selection);
}

TEST(Undo, WithoutModifiedNoStepIsTaken)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    F.Doc.SaveUndo();
    EXPECT_EQ(F.Doc.UndoCount(), 1);
}

TEST(Undo, ObjectMoveUndoesAndRedoes)
{
    TUndoFixture F;
    const int Id = F.Add({10, 10, 40, 30});
    F.Doc.SaveUndoFirst();
    F.Move(Id, 20, 5);
    F.Snapshot();
    ASSERT_EQ(F.LeftOf(Id), 30);

    F.Doc.Undo();
    EXPECT_EQ(F.Doc.UndoIndex(), 0);
    EXPECT_EQ(F.LeftOf(Id), 10);
    EXPECT_FALSE(F.Doc.Modified());
    EXPECT_TRUE(F.Doc.Changed());
    F.Doc.Redo();
    EXPECT_EQ(F.LeftOf(Id), 30);
}

TEST(Undo, PixelChangeUndoesAndRedoes)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    const TColor32 Before = F.Doc.SrcBmp().Pixel(5, 6);
    F.Paint(5, 6);
    F.Snapshot();

    F.Doc.Undo();
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(5, 6), Before);
    EXPECT_FALSE(F.Doc.SrcBmpChanged());
    F.Doc.Redo();
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(5, 6), Painted);
}

TEST(Undo, ObjectAndPixelsInOneStep)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    const TColor32 Before = F.Doc.SrcBmp().Pixel(7, 8);
    const int Id = F.Add({10, 10, 40, 30});
    F.Paint(7, 8);
    F.Snapshot();

    F.Doc.Undo();
    EXPECT_EQ(F.Doc.IndexOfShapeId(Id), -1);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(7, 8), Before);
    F.Doc.Redo();
    ASSERT_GE(F.Doc.IndexOfShapeId(Id), 0);
    EXPECT_EQ(F.LeftOf(Id), 10);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(7, 8), Painted);
}

TEST(Undo, StepsStoreOnlyWhatChanged)
{
    TUndoFixture F;
    const int Id = F.Add({10, 10, 40, 30});
    F.Doc.SaveUndoFirst();
    F.Move(Id, 3, 0); // objects only (and the selection)
    F.Snapshot();
    F.Doc.SelectShape(TSelectMode::selNone, -1);
    F.Paint(1, 1); // pixels only
    F.Snapshot();
    ASSERT_EQ(F.Doc.UndoCount(), 3);

    EXPECT_TRUE(F.Step(1).Objects);
    EXPECT_FALSE(F.Step(1).Picture);
    EXPECT_FALSE(F.Step(1).Original);
    EXPECT_TRUE(F.Step(1).Selection);
    EXPECT_FALSE(F.Step(2).Objects);
    EXPECT_TRUE(F.Step(2).Picture);
    EXPECT_FALSE(F.Step(2).Original);
    EXPECT_TRUE(F.Step(2).Selection);
}

TEST(Undo, PaintedPixelsStayWhenAnObjectStepIsUndone)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    F.Paint(2, 3);
    F.Snapshot();
    const int Id = F.Add({10, 10, 40, 30});
    F.Snapshot();

    F.Doc.Undo();
    EXPECT_EQ(F.Doc.IndexOfShapeId(Id), -1);
    EXPECT_EQ(F.Doc.SrcBmp().Pixel(2, 3), Painted);
    F.Doc.Undo();
    EXPECT_NE(F.Doc.SrcBmp().Pixel(2, 3), Painted);
}

// A redaction's original follows the steps; a replaced original stays
// whatever is undone or redone afterwards.
TEST(Undo, OriginalImageFollowsTheStepsUnlessReplaced)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    const TBitmap32 Opened = F.Doc.OriBmp();
    ASSERT_TRUE(F.Doc.Redact(TPixelRegion::FromRect(QRect(4, 4, 1, 1)), {ka::TRedactStyle::Solid, Painted, 16}));
    F.Snapshot();
    EXPECT_TRUE(F.Step(1).Original);
    F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(F.Doc.OriBmp(), Opened));
    F.Doc.Redo();
    EXPECT_EQ(F.Doc.OriBmp().Pixel(4, 4), Painted);

    F.Paint(6, 6);
    F.Snapshot();
    F.Doc.SrcBmpToOriBmp();
    const TBitmap32 Replaced = F.Doc.OriBmp();
    F.Paint(8, 8); // an effect after the replacement
    F.Snapshot();
    for (int Steps = 0; Steps < 3; ++Steps) {
        F.Doc.Undo();
        EXPECT_TRUE(test::SamePixels(F.Doc.OriBmp(), Replaced)) << Steps;
    }
    F.Doc.Redo();
    EXPECT_TRUE(test::SamePixels(F.Doc.OriBmp(), Replaced));
}

// Undoing or redoing back to the step the files hold leaves nothing to
// save; any other step does.
TEST(Undo, BackAtTheSavedStepThePictureIsUnchanged)
{
    TUndoFixture F;
    F.Doc.SetUnchanged(); // as read from its file
    F.Doc.SaveUndoFirst();
    ASSERT_FALSE(F.Doc.Changed());
    F.Paint(1, 1);
    F.Doc.SetChanged(true);
    F.Doc.SaveUndo();
    F.Doc.Undo();
    EXPECT_FALSE(F.Doc.Changed());
    F.Doc.Redo();
    EXPECT_TRUE(F.Doc.Changed());
    F.Doc.SetUnchanged(); // saved here
    F.Doc.Undo();
    EXPECT_TRUE(F.Doc.Changed());
    F.Doc.Redo();
    EXPECT_FALSE(F.Doc.Changed());
}

TEST(Undo, SelectionComesBackOnlyUnderTheSameTool)
{
    struct TCase {
        int ToolAtUndo;
        bool Selected;
    };
    for (const TCase C : {TCase{1, true}, TCase{2, false}}) {
        SCOPED_TRACE(C.ToolAtUndo);
        TUndoFixture F;
        F.Doc.SetToolType(1);
        const int Id = F.Add({10, 10, 40, 30});
        F.Doc.SaveUndoFirst();
        F.Move(Id, 5, 5); // leaves it selected
        F.Snapshot();
        F.Doc.SelectShape(TSelectMode::selNone, -1);
        F.Paint(0, 0);
        F.Snapshot();

        F.Doc.SetToolType(C.ToolAtUndo);
        F.Doc.Undo();
        EXPECT_EQ(F.Doc.IsSelected(Id), C.Selected);
    }
}

TEST(Undo, NewStepDropsTheRedoTail)
{
    TUndoFixture F;
    const int Id = F.Add({10, 10, 40, 30});
    F.Doc.SaveUndoFirst();
    F.Move(Id, 1, 0);
    F.Snapshot();
    F.Move(Id, 1, 0);
    F.Snapshot();
    F.Doc.Undo();
    F.Doc.Undo();
    F.Move(Id, 7, 0);
    F.Snapshot();

    EXPECT_EQ(F.Doc.UndoCount(), 2);
    EXPECT_EQ(F.Doc.UndoIndex(), 1);
    F.Doc.Undo();
    EXPECT_EQ(F.LeftOf(Id), 10);
}

TEST(Undo, MemoryRuleKeepsTheHistoryLength)
{
    struct TCase {
        std::uint64_t Free;
        int ExpectedCount;
    };
    for (const TCase C : {TCase{Plenty, 8}, TCase{Scarce, TImageDraw::UndoMemoryKeepSteps + 1}}) {
        SCOPED_TRACE(C.Free);
        const TMemoryOverride Memory(C.Free);
        TUndoFixture F;
        const int Id = F.Add({10, 10, 40, 30});
        F.Doc.SaveUndoFirst();
        for (int i = 0; i < 7; ++i) {
            F.Move(Id, 1, 0);
            F.Snapshot();
        }
        EXPECT_EQ(F.Doc.UndoCount(), C.ExpectedCount);
        EXPECT_EQ(F.Doc.UndoIndex(), C.ExpectedCount - 1);
    }
}

TEST(Undo, DroppingTheOldestStepKeepsLaterStepsRestorable)
{
    TUndoFixture F;
    const int Id = F.Add({10, 10, 40, 30});
    F.Doc.SaveUndoFirst();
    const TBitmap32 Opened = F.Doc.SrcBmp();
    for (int i = 0; i < TImageDraw::UndoMemoryKeepSteps; ++i) {
        F.Move(Id, 1, 0); // object steps: they rely on the first step's picture
        F.Snapshot();
    }
    {
        const TMemoryOverride Memory(Scarce);
        F.Paint(9, 9);
        F.Snapshot();
    }
    ASSERT_EQ(F.Doc.UndoCount(), TImageDraw::UndoMemoryKeepSteps + 1);

    while (F.Doc.UndoIndex() > 0)
        F.Doc.Undo();
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Opened));
    EXPECT_EQ(F.LeftOf(Id), 11);
}

TEST(Undo, ClearUndoForgetsEveryStep)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    F.Paint(1, 1);
    F.Snapshot();
    F.Doc.ClearUndo();
    EXPECT_EQ(F.Doc.UndoCount(), 0);
    EXPECT_EQ(F.Doc.UndoIndex(), -1);

    // A new history starts with everything again.
    F.Doc.SaveUndoFirst();
    ASSERT_EQ(F.Doc.UndoCount(), 1);
    EXPECT_TRUE(F.Step(0).Picture);
}

TEST(Undo, EffectBrushStepsAreNamedAndTheNameCanBeCleared)
{
    TUndoFixture F;
    QString Reported = u"none"_s;
    F.Doc.OnGodoStart = [&Reported](TImageDraw*, const QString& Name) { Reported = Name; };
    F.Doc.SaveUndoFirst();
    F.Doc.SetControlMode(TControlMode::cmEffectDraw);
    F.Paint(1, 1);
    F.Snapshot();
    const auto NameOf = [&F](int Index) {
        return F.History.Items(Index)->Items(TImageDraw::UndoStateNameCell).Text();
    };
    EXPECT_EQ(NameOf(0), QString());
    EXPECT_EQ(NameOf(1), TImageDraw::EffectDrawStateName);

    F.Doc.Undo();
    F.Doc.Redo();
    EXPECT_EQ(Reported, TImageDraw::EffectDrawStateName);

    F.Doc.ClearUndoStateName(TImageDraw::EffectDrawStateName);
    EXPECT_EQ(NameOf(1), QString());
}

} // namespace

// A large picture must not be held once per copy: the working picture, the
// original, the first step and the view share one buffer until a change
// needs a copy, and each keeps its pixels through the change.
TEST(Undo, CopiesOfThePictureShareItsPixelsUntilItChanges)
{
    TUndoFixture F;
    F.Doc.SaveUndoFirst();
    F.Doc.InitBitmap();
    F.Doc.Draw();
    const TImageDraw& Doc = F.Doc;
    const TBitmap32 Opened = Doc.SrcBmp();
    EXPECT_TRUE(Doc.OriBmp().SharesPixelsWith(Doc.SrcBmp()));
    EXPECT_TRUE(F.Step(0).Picture->SharesPixelsWith(Doc.SrcBmp()));
    EXPECT_TRUE(F.Step(0).Original->Bmp.SharesPixelsWith(Doc.SrcBmp()));
    EXPECT_TRUE(Doc.Bitmap().SharesPixelsWith(Doc.SrcBmp()));

    F.Paint(5, 6);
    F.Doc.Draw();
    EXPECT_EQ(Doc.Bitmap().Pixel(5, 6), Painted);
    EXPECT_TRUE(test::SamePixels(Doc.OriBmp(), Opened));
    EXPECT_TRUE(test::SamePixels(*F.Step(0).Picture, Opened));
    F.Snapshot();
    EXPECT_TRUE(F.Step(1).Picture->SharesPixelsWith(Doc.SrcBmp()));

    // An object over the picture is drawn into the view's own pixels.
    F.Add({0, 0, 20, 20});
    F.Doc.Draw();
    EXPECT_FALSE(Doc.Bitmap().SharesPixelsWith(Doc.SrcBmp()));
    EXPECT_EQ(Doc.SrcBmp().Pixel(5, 6), Painted);
    EXPECT_NE(Doc.Bitmap().Pixel(10, 0), Doc.SrcBmp().Pixel(10, 0));

    F.Doc.Undo();
    F.Doc.Undo();
    F.Doc.Draw();
    EXPECT_TRUE(test::SamePixels(Doc.SrcBmp(), Opened));
    EXPECT_TRUE(test::SamePixels(Doc.Bitmap(), Opened));
}
