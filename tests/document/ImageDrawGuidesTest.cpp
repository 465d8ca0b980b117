// Guides and the measuring ruler: their positions, their cells in DT and
// the changes they report.

#include "document/ImageDraw.h"

#include "DocumentTestSupport.h"
#include "ObjectsFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString Cell(const TImageDraw& Doc, int Index)
{
    return Doc.DT().Props(Index).Text();
}

TEST(ImageDrawGuides, GuidesAreNotDuplicatedAndTheirCellsFollow)
{
    TImageDraw Doc(test::NewPicture(50, 50));
    Doc.CreateGuides(7, 10, true);
    Doc.CreateGuides(8, 10, true);
    Doc.CreateGuides(9, 20, true);
    Doc.CreateGuides(5, 99, false);
    EXPECT_EQ(Doc.HorzGuides(), (std::vector<int>{10, 20}));
    EXPECT_EQ(Doc.VertGuides(), (std::vector<int>{5}));
    EXPECT_EQ(Cell(Doc, TImageDraw::HorzGuidesCell), u"10.20"_s);
    EXPECT_EQ(Cell(Doc, TImageDraw::VertGuidesCell), u"5"_s);
    EXPECT_TRUE(Doc.Changed());
    EXPECT_FALSE(Doc.Modified()); // guides take no undo step

    // The picked horizontal guide wins over a picked vertical one.
    Doc.SetHorzGuidesIndex(1);
    Doc.SetVertGuidesIndex(0);
    Doc.SetGuidesPosition(-3, 33);
    EXPECT_EQ(Cell(Doc, TImageDraw::HorzGuidesCell), u"10.33"_s);
    Doc.SetHorzGuidesIndex(-1);
    Doc.SetGuidesPosition(-3, 44);
    EXPECT_EQ(Cell(Doc, TImageDraw::VertGuidesCell), u"-3"_s);
    // Nothing picked, or a stale index: nothing moves.
    for (const int Stale : {-1, 1}) {
        Doc.SetVertGuidesIndex(Stale);
        Doc.SetGuidesPosition(1, 1);
        EXPECT_EQ(Doc.VertGuides(), (std::vector<int>{-3}));
    }

    Doc.ClearGuides();
    EXPECT_TRUE(Doc.HorzGuides().empty());
    EXPECT_TRUE(Cell(Doc, TImageDraw::HorzGuidesCell).isEmpty());
    EXPECT_TRUE(Cell(Doc, TImageDraw::VertGuidesCell).isEmpty());
}

TEST(ImageDrawGuides, RulerDragMovesThePickedEndsFromTheBackup)
{
    const struct {
        int PickMode;
        QPoint P1, P2;
    } cases[] = {
        {0, {4, 6}, {14, 16}},
        {1, {4, 6}, {11, 12}},
        {2, {1, 2}, {14, 16}},
        {-1, {1, 2}, {11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PickMode);
        TImageDraw Doc(test::NewPicture(50, 50));
        QList<QRect> Reported; // (X1, Y1)-(X2, Y2) as left, top, right, bottom
        Doc.OnRulerChanged = [&](TImageDraw*, int X1, int Y1, int X2, int Y2) {
            Reported << QRect(QPoint(X1, Y1), QPoint(X2, Y2));
        };
        Doc.CreateRuler(1, 2, 11, 12);
        Doc.SetRulerPickMode(c.PickMode);
        Doc.BackupRulerPosition();
        // Each step of a drag counts from where it began.
        Doc.SetRulerPosition(5, 5, 100, 100);
        Doc.SetRulerPosition(5, 5, 8, 9);
        EXPECT_EQ(Doc.RulerP1(), c.P1);
        EXPECT_EQ(Doc.RulerP2(), c.P2);
        ASSERT_EQ(Reported.size(), 3);
        EXPECT_EQ(Reported.last(), QRect(c.P1, c.P2));
        EXPECT_EQ(Cell(Doc, TImageDraw::RulerCell),
                  u"-1.%1.%2.%3.%4"_s.arg(c.P1.x()).arg(c.P1.y()).arg(c.P2.x()).arg(c.P2.y()));
        EXPECT_FALSE(Doc.Modified());
    }
}

TEST(ImageDrawGuides, ClearedRulerEmptiesItsCellAndIsReported)
{
    TImageDraw Doc(test::NewPicture(50, 50));
    Doc.CreateRuler(-1, -2, 3, 4);
    EXPECT_EQ(Cell(Doc, TImageDraw::RulerCell), u"-1.-1.-2.3.4"_s);
    int Reports = 0;
    Doc.OnRulerChanged = [&](TImageDraw*, int, int, int, int) { ++Reports; };
    Doc.ClearRuler();
    EXPECT_FALSE(Doc.RulerEnabled());
    EXPECT_TRUE(Cell(Doc, TImageDraw::RulerCell).isEmpty());
    EXPECT_EQ(Reports, 1);
}

TEST(ImageDrawGuides, LockedGuidesCannotBePickedOrMoved)
{
    test::TObjectsFixture F;
    F.Doc.CreateGuides(0, 50, true);
    const QPoint OnGuide = F.Doc.ViewPoint(60, 50);
    // Picked before the lock: locking lets go, so the drag under way stops.
    F.Doc.GetShapeCursor(OnGuide.x(), OnGuide.y(), 60, 50);
    ASSERT_EQ(F.Doc.HorzGuidesIndex(), 0);
    F.Doc.SetLockGuides(true);
    F.Doc.SetGuidesPosition(0, 70);
    EXPECT_EQ(F.Doc.HorzGuides(), std::vector<int>{50});

    F.Doc.GetShapeCursor(OnGuide.x(), OnGuide.y(), 60, 50);
    EXPECT_EQ(F.Doc.HorzGuidesIndex(), -1);
    F.Doc.SetHorzGuidesIndex(0); // even a stale pick does not move it
    F.Doc.SetGuidesPosition(0, 70);
    EXPECT_EQ(F.Doc.HorzGuides(), std::vector<int>{50});

    F.Doc.SetLockGuides(false);
    F.Doc.GetShapeCursor(OnGuide.x(), OnGuide.y(), 60, 50);
    ASSERT_EQ(F.Doc.HorzGuidesIndex(), 0);
    F.Doc.SetGuidesPosition(0, 70);
    EXPECT_EQ(F.Doc.HorzGuides(), std::vector<int>{70});
}

} // namespace
