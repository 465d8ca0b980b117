/*
 * Tests the category tree of a gallery: its default categories, how ids are given out, deleting,
 * moving, renaming, and reading a damaged catalogue. Shape flattens the tree to (id, depth) pairs
 * in tree order, so one comparison checks parentage and sibling order together. Position reads a
 * category's stored position cell. Most tests reopen the gallery with Open() to check that a
 * change was saved, not only held in memory.
 */
#include "GalleryTestSupport.h"

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

std::vector<std::pair<int, int>> Shape(const TGalleryCatalog& Catalog)
{
    std::vector<std::pair<int, int>> shape;
    for (const TCategoryNode& node : Catalog.Tree())
        shape.emplace_back(node.Id, node.Depth);
    return shape;
}

int Position(const TGalleryCatalog& Catalog, int Id)
{
    // The catalogue row is fetched by the category id, as every test here does.
    return Catalog.Catalog().Items(Id)->Items(CatPosition).Value();
}

} // namespace

TEST_F(GalleryTest, ANewGalleryHasTheDefaultCategories)
{
    auto catalog = Open();
    EXPECT_TRUE(catalog->IsFirstRun());
    // Category 0 is top-level with children 1, 2 and 3, and category 4 is top-level too.
    EXPECT_EQ(Shape(*catalog), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}));
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(catalog->CategoryName(id), TestCategoryNames[id]);
    EXPECT_EQ(catalog->Catalog().Items(0)->ItemCount(), CatCells);
    EXPECT_EQ(catalog->CurrentCategory(), 1);
    EXPECT_EQ(catalog->CategoryPath(2, u" >> "_s), u"Mine >> Photos"_s);
    EXPECT_EQ(catalog->RootOf(3), 0);
    // The first opening wrote the catalogue, so a second opening is no longer a first run.
    EXPECT_FALSE(Open()->IsFirstRun());
}

TEST_F(GalleryTest, NewCategoriesTakeTheNextIdEvenAfterDeletions)
{
    auto catalog = Open();
    ASSERT_TRUE(catalog->DeleteCategory(3));
    // Beside a top-level node: top-level, and last among them.
    const int id = catalog->CreateCategory(0, u"New, one"_s, false);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(catalog->ParentOf(id), -1);
    EXPECT_EQ(catalog->Children(-1), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(Position(*catalog, id), 2);
    const int child = catalog->CreateCategory(id, u"Child"_s, true);
    EXPECT_EQ(child, 6);
    EXPECT_EQ(catalog->ParentOf(child), id);
    // The name contains a comma, the cell separator of the table text, yet it must survive a save
    // and reload.
    EXPECT_EQ(Open()->CategoryName(id), u"New, one"_s);
}

TEST_F(GalleryTest, DeletingACategoryRemovesItsTableAndPicturesAndFlagsItsRow)
{
    auto catalog = Open();
    const QString source = Picture(u"a.png"_s);
    Write(source + u".qlda"_s, "doc");
    // The two adds to category 2 become 1.png and 2.png, each with a copied .qlda companion; the
    // add to 3 becomes 3.png.
    catalog->AddPicture(source, 2);
    catalog->AddPicture(source, 2);
    catalog->AddPicture(source, 3);
    ASSERT_TRUE(QFileInfo::exists(ItemTableFile(Folder(), 2)));

    ASSERT_TRUE(catalog->DeleteCategory(2));
    EXPECT_FALSE(QFileInfo::exists(ItemTableFile(Folder(), 2)));
    for (const char* gone : {"1.png", "1.png.qlda", "2.png", "2.png.qlda"})
        EXPECT_FALSE(QFileInfo::exists(Folder() + u"Files/"_s + QLatin1StringView(gone))) << gone;
    EXPECT_TRUE(QFileInfo::exists(Folder() + u"Files/3.png"_s));
    // The row is flagged as deleted rather than removed, so the ids after it keep their rows.
    EXPECT_TRUE(catalog->Catalog().Items(2)->Items(CatDeleted).AsBool());
    EXPECT_FALSE(catalog->IsCategory(2));
    EXPECT_EQ(Open()->Children(0), (std::vector<int>{1, 3}));
}

TEST_F(GalleryTest, CategoriesWithChildrenTheLastOneAndProtectedOnesStay)
{
    auto catalog = Open();
    EXPECT_FALSE(catalog->CanDeleteCategory(0)); // has children
    EXPECT_FALSE(catalog->DeleteCategory(0));
    EXPECT_TRUE(catalog->CanDeleteCategory(4));

    auto table = NewCatalogTable();
    table->Load(CatalogFile(Folder()));
    // The protected flag is set in the file itself, and the gallery is reopened to read it.
    table->Items(4)->Items(CatProtected).SetAsBool(true);
    table->SaveAs(CatalogFile(Folder()));
    catalog = Open();
    EXPECT_FALSE(catalog->CanDeleteCategory(4));

    // Children go before their parent, since a category with children cannot be deleted.
    for (int id : {3, 2, 1, 0})
        ASSERT_TRUE(catalog->DeleteCategory(id)) << id;
    table->Load(CatalogFile(Folder()));
    table->Items(4)->Items(CatProtected).SetAsBool(false);
    table->SaveAs(CatalogFile(Folder()));
    catalog = Open();
    EXPECT_EQ(catalog->Tree().size(), 1u);
    EXPECT_FALSE(catalog->CanDeleteCategory(4)); // the last one
}

TEST_F(GalleryTest, MovingACategoryRenumbersItsNewSiblings)
{
    auto catalog = Open();
    // The second of three before the first.
    ASSERT_TRUE(catalog->MoveCategory(2, 1, TCategoryDrop::cdBefore));
    EXPECT_EQ(catalog->Children(0), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Position(*catalog, 2), 0);
    EXPECT_EQ(Position(*catalog, 1), 1);
    EXPECT_EQ(Position(*catalog, 3), 2);

    ASSERT_TRUE(catalog->MoveCategory(4, 2, TCategoryDrop::cdAfter));
    EXPECT_EQ(catalog->Children(0), (std::vector<int>{2, 4, 1, 3}));
    // A category dropped as a child goes last among its new parent's children, so 3 then 1.
    ASSERT_TRUE(catalog->MoveCategory(3, 4, TCategoryDrop::cdChild));
    EXPECT_EQ(catalog->ParentOf(3), 4);
    ASSERT_TRUE(catalog->MoveCategory(1, 4, TCategoryDrop::cdChild));
    EXPECT_EQ(catalog->Children(4), (std::vector<int>{3, 1}));
    EXPECT_EQ(Open()->Children(4), (std::vector<int>{3, 1}));
}

TEST_F(GalleryTest, ACategoryCannotBeDroppedOnItselfOrBelowItself)
{
    auto catalog = Open();
    const int grandchild = catalog->CreateCategory(1, u"Deep"_s, true);
    // In every mode, category 0 cannot be dropped on itself, its child or its grandchild, and its
    // parent stays -1. The grandchild can still be dropped before 0, since that is outside its own
    // subtree.
    for (const auto mode : {TCategoryDrop::cdBefore, TCategoryDrop::cdAfter, TCategoryDrop::cdChild}) {
        EXPECT_FALSE(catalog->MoveCategory(0, 0, mode));
        EXPECT_FALSE(catalog->MoveCategory(0, 1, mode));
        EXPECT_FALSE(catalog->MoveCategory(0, grandchild, mode));
    }
    EXPECT_EQ(catalog->ParentOf(0), -1);
    EXPECT_TRUE(catalog->MoveCategory(grandchild, 0, TCategoryDrop::cdBefore));
}

TEST_F(GalleryTest, NamesOfOneToThirtyCharactersAreAccepted)
{
    auto catalog = Open();
    // The length is counted in QString characters; each of the thirty here is one character, so 30
    // is accepted, while 31 and an empty name are refused and leave the name as it was.
    EXPECT_TRUE(catalog->RenameCategory(1, QString(30, u'图')));
    EXPECT_EQ(catalog->CategoryName(1), QString(30, u'图'));
    EXPECT_FALSE(catalog->RenameCategory(1, QString(31, u'x')));
    EXPECT_FALSE(catalog->RenameCategory(1, QString()));
    EXPECT_EQ(Open()->CategoryName(1), QString(30, u'图'));
}

TEST_F(GalleryTest, ADamagedCatalogueNeverLoopsOrCrashes)
{
    // A ring of parents, a parent that does not exist, and a short
    // property row.
    auto table = NewCatalogTable();
    table->SetPropCount(2);
    table->AddItem(u"0,-1,top,,,,,,,"_s);
    table->AddItem(u"0,2,ring a,,,,,,,"_s);
    table->AddItem(u"0,1,ring b,,,,,,,"_s);
    table->AddItem(u"0,77,orphan,0,0,,,,,"_s);
    table->AddItem(u"1,-1,,,,,,,,"_s);
    QDir().mkpath(Folder());
    table->SaveAs(CatalogFile(Folder()));

    auto catalog = Open();
    // Only 0 and 4 appear in the tree: the ring pair and the orphan with a missing parent are left
    // out.
    EXPECT_EQ(Shape(*catalog), (std::vector<std::pair<int, int>>{{0, 0}, {4, 0}}));
    EXPECT_EQ(catalog->CategoryName(4), QString());
    // Even off the tree, the ring's members still answer: IsWithin is false and the path is
    // non-empty, both without looping.
    EXPECT_FALSE(catalog->IsWithin(1, 0));
    EXPECT_FALSE(catalog->CategoryPath(1, u"/"_s).isEmpty());
    EXPECT_EQ(catalog->AddPicture(Picture(u"a.png"_s), 4).FileNumber, 1);
}

TEST_F(GalleryTest, CapturesGoToTheCategoryOfTheirNameMadeWhenMissing)
{
    auto catalog = Open();
    // Category 1 already has the name, so it is found, not made.
    EXPECT_EQ(catalog->FindOrCreateCategory(u"Captures"_s), 1);
    ASSERT_TRUE(catalog->RenameCategory(1, u"Mine too"_s));
    const int made = catalog->FindOrCreateCategory(u"Captures"_s);
    // Once the name is gone, a new category 5 is made under category 0. Reopening finds it by name
    // instead of making another.
    EXPECT_EQ(made, 5);
    EXPECT_EQ(catalog->ParentOf(made), 0);
    EXPECT_EQ(Open()->FindOrCreateCategory(u"Captures"_s), made);
}
