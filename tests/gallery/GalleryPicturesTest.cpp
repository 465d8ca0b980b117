/*
 * Checks how a catalogue stores added pictures. The tests cover numbering, stored names and
 * formats, the .qlda document beside a picture, refusals, insertion position, checks on stored
 * names, moving, sorting, and dates filled in for tables without them. Each test opens a catalogue
 * on the fixture folder, adds pictures made by Picture and reads the rows back through the cell
 * helpers. Often the rows are read from a second opened catalogue, to show the state reached disk.
 */
#include "GalleryTestSupport.h"

#include "gallery/GallerySort.h"

#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// Finds the row by its picture number. When the number is absent it records a non-fatal failure
// and falls back to row 0, so the caller still gets a reference.
const TRow& RowOf(TGalleryCatalog& Catalog, int Id, int N)
{
    const TDataTable& items = Catalog.Items(Id);
    const int row = items.IndexOfValue(ItemNumber, N);
    EXPECT_GE(row, 0) << "no picture " << N << " in category " << Id;
    return *items.Items(std::max(row, 0));
}

} // namespace

TEST_F(GalleryTest, NumbersStartAtOneAndKeepGrowingAcrossCategoriesAndDeletions)
{
    auto catalog = Open();
    // A 5 x 7 picture whose name holds a comma, which must survive the comma-separated table.
    const QString source = Picture(u"Sea, view.png"_s, 5, 7);

    const TAddedPicture first = catalog->AddPicture(source, 1);
    ASSERT_EQ(first.FileNumber, 1);
    EXPECT_EQ(first.StoredFile, Folder() + u"Files/1.png"_s);
    EXPECT_EQ(Bytes(first.StoredFile), Bytes(source));
    const TRow& row = RowOf(*catalog, 1, 1);
    EXPECT_EQ(row.ItemCount(), ItemCells);
    EXPECT_EQ(CellText(row, ItemName), u"Sea, view"_s); // the comma survives the file
    EXPECT_EQ(CellNumber(row, ItemFormat), int(TImageFormat::ifPng));
    EXPECT_EQ(CellText(row, ItemStoredName), u"1.png"_s);
    EXPECT_EQ(CellNumber(row, ItemSize), QFileInfo(source).size());
    EXPECT_EQ(CellNumber(row, ItemWidth), 5);
    EXPECT_EQ(CellNumber(row, ItemHeight), 7);

    // Number 2 is removed with its file and its category deleted, yet the next number is 3, not 2.
    EXPECT_EQ(catalog->AddPicture(source, 2).FileNumber, 2);
    ASSERT_TRUE(catalog->RemovePicture(2, 2, true));
    EXPECT_FALSE(QFileInfo::exists(Folder() + u"Files/2.png"_s));
    ASSERT_TRUE(catalog->DeleteCategory(2));
    EXPECT_EQ(catalog->AddPicture(source, 3).FileNumber, 3);

    // Everything is on disk: another holder reads the same.
    auto again = Open();
    EXPECT_EQ(CellText(RowOf(*again, 1, 1), ItemName), u"Sea, view"_s);
    // The catalogue counter holds the last number given out.
    EXPECT_EQ(again->Catalog().Props(CatPropCounter).Value(), 3);
    // CategoryOfFile only looks in categories already read, so it gives -1 here, while FindPicture
    // does find picture 3.
    EXPECT_EQ(again->CategoryOfFile(3), -1); // not read yet
    EXPECT_EQ(again->FindPicture(3), 3);
}

TEST_F(GalleryTest, FormatsOutsideTheFourAreStoredAsPngAndJpegNamesAreShortened)
{
    struct Case {
        QString Name;
        const char* Format;
        QString Stored;
        TImageFormat Kept;
    };
    // TIFF is outside the four kept formats and becomes a .png. A .jpeg is stored as .jpg, and an
    // upper-case GIF extension is stored in lower case. The numbers run 1 to 4 in order.
    const Case cases[] = {
        {u"scan.tif"_s, "TIFF", u"1.png"_s, TImageFormat::ifPng},
        {u"photo.jpeg"_s, "JPEG", u"2.jpg"_s, TImageFormat::ifJpg},
        {u"old.bmp"_s, "BMP", u"3.bmp"_s, TImageFormat::ifBmp},
        {u"anim.GIF"_s, "GIF", u"4.gif"_s, TImageFormat::ifGif},
    };
    auto catalog = Open();
    for (const Case& c : cases) {
        const QString source = Picture(c.Name, 6, 2, c.Format);
        const TAddedPicture added = catalog->AddPicture(source, 1);
        ASSERT_GT(added.FileNumber, 0) << c.Name.toStdString();
        EXPECT_EQ(added.StoredFile, Folder() + u"Files/"_s + c.Stored);
        const TRow& row = RowOf(*catalog, 1, added.FileNumber);
        EXPECT_EQ(CellText(row, ItemStoredName), c.Stored);
        EXPECT_EQ(CellNumber(row, ItemFormat), int(c.Kept));
        const QImage stored(added.StoredFile);
        EXPECT_EQ(stored.size(), QSize(6, 2)) << c.Name.toStdString();
        // Bytes are compared only where the file is kept as it was; the converted TIFF is checked
        // by size alone.
        if (c.Kept != TImageFormat::ifPng || c.Name.endsWith(u".png"_s)) {
            EXPECT_EQ(Bytes(added.StoredFile), Bytes(source)) << c.Name.toStdString();
        }
    }
}

TEST_F(GalleryTest, TransparentPicturesKeepTheirAlphaWhenConvertedToPng)
{
    QImage image(3, 3, QImage::Format_ARGB32);
    // Alpha 60 everywhere; after conversion to PNG the centre pixel must still have alpha 60.
    image.fill(qRgba(0, 0, 255, 60));
    ASSERT_TRUE(image.save(Source(u"glass.tif"_s), "TIFF"));
    auto catalog = Open();
    const TAddedPicture added = catalog->AddPicture(Source(u"glass.tif"_s), 1);
    ASSERT_GT(added.FileNumber, 0);
    EXPECT_EQ(qAlpha(QImage(added.StoredFile).pixel(1, 1)), 60);
}

TEST_F(GalleryTest, TheDocumentBesideAPictureGoesWithIt)
{
    const QString source = Picture(u"note.png"_s);
    // The document sits beside the picture under the picture's full name plus .qlda, and is stored
    // the same way beside the stored file.
    Write(source + u".qlda"_s, "document bytes");
    auto catalog = Open();
    const TAddedPicture added = catalog->AddPicture(source, 1);
    EXPECT_EQ(Bytes(added.StoredFile + u".qlda"_s), "document bytes");
    // No stray staging files are left in the picture folder.
    EXPECT_EQ(QDir(Folder() + u"Files"_s).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(GalleryTest, FilesThatAreNotPicturesAreNotAddedAndUseNoNumber)
{
    Write(Source(u"readme.png"_s), "not a picture");
    auto catalog = Open();
    const TAddedPicture refused = catalog->AddPicture(Source(u"readme.png"_s), 1);
    // A file that cannot be read as a picture and a missing file are both refused with their own
    // status. Neither uses a number, since the next real picture still gets 1.
    EXPECT_EQ(refused.FileNumber, -1);
    EXPECT_EQ(refused.Refusal.Status, TImageLoadStatus::lsUnreadable);
    EXPECT_EQ(catalog->AddPicture(Source(u"missing.png"_s), 1).Refusal.Status, TImageLoadStatus::lsMissing);
    EXPECT_EQ(catalog->Items(1).ItemCount(), 0);
    EXPECT_EQ(catalog->AddPicture(Picture(u"real.png"_s), 1).FileNumber, 1);
    // A category that does not exist throws std::out_of_range.
    EXPECT_THROW(catalog->AddPicture(Picture(u"real.png"_s), 99), std::out_of_range);
}

TEST_F(GalleryTest, PicturesInsertAtARowAndTheCurrentCategoryIsTheDefault)
{
    auto catalog = Open();
    EXPECT_EQ(catalog->CurrentCategory(), 1);
    const QString source = Picture(u"a.png"_s);
    catalog->AddPicture(source);
    catalog->AddPicture(source);
    // With no category given, pictures go to the current one, 1. The third picture is inserted at
    // row 1, giving numbers 1, 3, 2, while the catalogue row keeps the count at 3.
    catalog->AddPicture(source, 1, 1);
    const TDataTable& items = catalog->Items(1);
    ASSERT_EQ(items.ItemCount(), 3);
    EXPECT_EQ(CellNumber(*items.Items(0), ItemNumber), 1);
    EXPECT_EQ(CellNumber(*items.Items(1), ItemNumber), 3);
    EXPECT_EQ(CellNumber(*items.Items(2), ItemNumber), 2);
    EXPECT_EQ(catalog->Catalog().Items(1)->Items(CatCount).Value(), 3);
}

// An item table is outside input: a stored name that is not a plain file
// number never reaches a file operation.
TEST_F(GalleryTest, StoredNamesMustBePlainFileNumbers)
{
    struct Case {
        QString Name;
        bool Stored;
    };
    // Accepted: a number from 1 with no leading zero and at most nine digits, then a picture
    // extension, upper case included. Refused: zero, a leading zero, another extension, the
    // document suffix, any path part, ten digits, and an empty name.
    const Case cases[] = {
        {u"1.png"_s, true},          {u"123456789.JPG"_s, true}, {u"7.gif"_s, true},
        {u"0.png"_s, false},         {u"01.png"_s, false},       {u"1.exe"_s, false},
        {u"1.png.qlda"_s, false},    {u"../1.png"_s, false},     {u"/etc/passwd"_s, false},
        {u"1.png/../../x"_s, false}, {u"1234567890.png"_s, false}, {u""_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStoredFileName(c.Name), c.Stored) << c.Name.toStdString();
}

TEST_F(GalleryTest, RemovingAPictureWithAHostileStoredNameDeletesNothingOutside)
{
    Open(); // the default catalogue
    const QString victim = Source(u"victim.png"_s);
    Write(victim, "keep me");
    Write(Folder() + u"Files/victim.png"_s, "keep me too");
    auto items = NewItemTable();
    // Rows written straight into the table with stored names that are not plain file numbers, one
    // of them climbing out of the folder.
    items->AddItem(u"x,0,0,,0,0,../../victim.png,,,,,5,,,1,1"_s);
    items->AddItem(u"y,0,0,,0,0,victim.png,,,,,6,,,1,1"_s);
    items->SaveAs(ItemTableFile(Folder(), 1));

    auto catalog = Open();
    // Such a row has no stored path. Removing it still reports success, but neither file it names
    // is touched.
    EXPECT_TRUE(catalog->StoredFilePath(*catalog->Items(1).Items(0)).isEmpty());
    EXPECT_TRUE(catalog->RemovePicture(1, 5, true));
    EXPECT_TRUE(catalog->RemovePicture(1, 6, true));
    EXPECT_EQ(Bytes(victim), "keep me");
    EXPECT_EQ(Bytes(Folder() + u"Files/victim.png"_s), "keep me too");
}

TEST_F(GalleryTest, MovedPicturesArriveAtTheEndInReverseOrderAndKeepTheirFiles)
{
    auto catalog = Open();
    const QString source = Picture(u"a.png"_s);
    for (int i = 0; i < 4; ++i)
        catalog->AddPicture(source, 1);
    // A move into the category the pictures are already in moves nothing and returns 0.
    EXPECT_EQ(catalog->MovePictures(1, {1, 3}, 1), 0);
    EXPECT_EQ(catalog->MovePictures(1, {1, 3}, 2), 2);
    const TDataTable& to = catalog->Items(2);
    ASSERT_EQ(to.ItemCount(), 2);
    // Moved pictures arrive at the end in reverse order, 3 then 1, and the target is marked as
    // needing a sort.
    EXPECT_EQ(CellNumber(*to.Items(0), ItemNumber), 3);
    EXPECT_EQ(CellNumber(*to.Items(1), ItemNumber), 1);
    EXPECT_TRUE(to.Props(ItemPropNeedsSort).AsBool());
    EXPECT_EQ(catalog->Items(1).ItemCount(), 2);
    EXPECT_EQ(catalog->CategoryOfFile(3), 2);
    EXPECT_TRUE(QFileInfo::exists(Folder() + u"Files/3.png"_s));
}

TEST_F(GalleryTest, SortingBreaksTiesByFileNumberUpwardsInEitherDirection)
{
    TDataTable items;
    items.SetPropCount(ItemProps);
    // number, width, height, file size, added
    const int rows[][5] = {{4, 2, 6, 10, 3}, {1, 3, 4, 30, 1}, {3, 1, 1, 20, 2}, {2, 4, 3, 30, 2}};
    for (const auto& r : rows) {
        TRow* row = items.AddItem(std::make_unique<TRow>());
        row->Init(std::vector<int>(ItemCells, 0));
        row->Items(ItemNumber).SetValue(r[0]);
        row->Items(ItemWidth).SetValue(r[1]);
        row->Items(ItemHeight).SetValue(r[2]);
        row->Items(ItemSize).SetValue(r[3]);
        row->Items(ItemAdded).SetText(QString::number(45000 + r[4]) + u".25"_s);
    }
    auto order = [&] {
        std::vector<int> numbers;
        for (int i = 0; i < items.ItemCount(); ++i)
            numbers.push_back(int(CellNumber(*items.Items(i), ItemNumber)));
        return numbers;
    };
    struct Case {
        TGallerySortKey Key;
        bool Ascending;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {TGallerySortKey::skArea, true, {3, 1, 2, 4}},
        {TGallerySortKey::skArea, false, {1, 2, 4, 3}},
        {TGallerySortKey::skFileSize, false, {1, 2, 3, 4}},
        {TGallerySortKey::skAdded, true, {1, 2, 3, 4}},
        {TGallerySortKey::skAdded, false, {4, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        // The flag is set before each sort, and each sort by a real key clears it.
        items.Props(ItemPropNeedsSort).SetAsBool(true);
        SortItemTable(items, int(c.Key), c.Ascending);
        EXPECT_EQ(order(), c.Expected) << int(c.Key) << ' ' << c.Ascending;
        EXPECT_FALSE(items.Props(ItemPropNeedsSort).AsBool());
    }
    const auto before = order();
    SortItemTable(items, 5, true); // not a key: nothing moves
    EXPECT_EQ(order(), before);

    // "nan" is no date: it sorts as a cell that is not a number (day 0),
    // after a date before that day; it used to become the smallest number.
    items.Items(0)->Items(ItemAdded).SetText(u"nan"_s);
    // -5 is a day before day 0, so it sorts ahead of the unreadable "nan".
    items.Items(1)->Items(ItemAdded).SetText(u"-5"_s);
    SortItemTable(items, int(TGallerySortKey::skAdded), true);
    EXPECT_EQ(CellText(*items.Items(0), ItemAdded), u"-5"_s);
    EXPECT_EQ(CellText(*items.Items(1), ItemAdded), u"nan"_s);
}

TEST_F(GalleryTest, TablesWrittenWithoutDatesGetTheClocksTime)
{
    Open();
    auto items = NewItemTable();
    // The added and modified cells are empty, as in a table written without dates.
    items->AddItem(u"old,1,10,,,,1.png,,,-1,-1,1,,-1,2,2"_s);
    items->SaveAs(ItemTableFile(Folder(), 1));
    const TFixedClock clock(QDateTime(QDate(2024, 3, 3), QTime(18, 0)));
    auto catalog = Open(clock);
    const TRow& row = *catalog->Items(1).Items(0);
    // Both empty dates become the clock's time as a day number: .75 is 18 of 24 hours.
    EXPECT_EQ(CellText(row, ItemAdded), u"45354.75"_s);
    EXPECT_EQ(CellText(row, ItemModified), u"45354.75"_s);
    // The row holds -1 in the selected and handed-over cells, yet both read false after loading.
    EXPECT_FALSE(CellBool(row, ItemSelected)); // view state never comes back from the file
    EXPECT_FALSE(CellBool(row, ItemHandedOver));
}
