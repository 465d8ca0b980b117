/*
 * Exercises TDataTables, a list of named TDataTable objects with its own property row. Its text
 * form is the property row in braces followed by the tables joined by &, and each table is written
 * as #name#rows. Changes to the list or to any table inside it are reported through the list's
 * OnDataChanged handler, and deletions through OnTableDeleting. Save writes nothing while the list
 * is unchanged and writes UTF-8 with no byte-order mark. Loading tolerates line breaks, a missing
 * file and stray bytes.
 */
#include "storage/KaDataTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using CM = TDataTableChangeMode;
using namespace Qt::StringLiterals;

TEST(TDataTables, TextFormRoundTrip)
{
    TDataTables list;
    // The property row is split on commas into two cells, which the text form shows in braces.
    list.PropertyRow()->Init(u"name,2"_s, u',');
    list.AddEmptyItem(2);
    // Rows are split by | and cells by commas, so this table has the two rows "1,x" and "2,y".
    list.Items(0)->Init(u"#a#1,x|2,y"_s);
    list.Items(1)->Init(u"#b#3"_s);
    const QString text = list.ToString();
    EXPECT_EQ(text, u"{name,2}#a#1,x|2,y&#b#3"_s);

    TDataTables back;
    back.Init(text);
    ASSERT_EQ(back.ItemCount(), 2);
    EXPECT_EQ(back.Props(0).Text(), u"name"_s);
    EXPECT_EQ(back.Items(0)->Name(), u"a"_s);
    EXPECT_EQ(back.Items(0)->IOMode(), 0);
    EXPECT_EQ(back.Items(1)->Items(0)->ToString(), u"3"_s);
    EXPECT_EQ(back.ToString(), text);

    // An empty string clears the list rather than leaving the earlier tables in place.
    back.Init(QString());
    EXPECT_EQ(back.ItemCount(), 0);
}

TEST(TDataTables, ListAndTableChangesReachTheListsEvent)
{
    TDataTables list;
    std::vector<std::pair<CM, int>> events;
    list.OnDataChanged = [&](TDataTables*, CM m, int, TDataTable*, int index) { events.emplace_back(m, index); };
    TDataTable* a = list.AddItem(std::make_unique<TDataTable>());
    // Adding two empty tables at once is reported as a single cmTableAdd with index -1.
    list.AddEmptyItem(2);
    list.Items(2)->AddItem(u"x"_s);
    list.MoveItem(2, 0);
    std::vector<int> deleting;
    list.OnTableDeleting = [&](bool, TDataTables*, TDataTable*, int i) { deleting.push_back(i); };
    // After the move the order is the moved table, a, then the other empty table, so removing a
    // returns index 1. A null table returns -1, and index 9 is out of range; neither produces an
    // event.
    EXPECT_EQ(list.RemoveItem(a, -1), 1);
    EXPECT_EQ(list.RemoveItem(nullptr, -1), -1);
    list.RemoveItemByIndex(9);
    list.Clear();
    EXPECT_EQ(events, (std::vector<std::pair<CM, int>>{{CM::cmTableAdd, 0},
                                                       {CM::cmTableAdd, -1},
                                                       {CM::cmRowAdd, 2},
                                                       {CM::cmTableMove, 0},
                                                       {CM::cmTableDeleted, 1},
                                                       {CM::cmTablesClear, -1}}));
    // Clear raises cmTablesClear but no OnTableDeleting, so only the single removal is listed.
    EXPECT_EQ(deleting, std::vector<int>{1});
}

TEST(TDataTables, CopyAndAssign)
{
    TDataTables src;
    src.SetTag(4);
    src.PropertyRow()->Init(u"p"_s, u',');
    // MakeColumnSet({0}) gives the table a convert set on column 0, so that column's text is
    // converted when stored.
    TDataTable* t = src.AddItem(std::make_unique<TDataTable>(QString(), MakeColumnSet({0})));
    t->Init(u"#n#a"_s);
    t->Items(0)->Items(0).SetText(u"a,b"_s);

    TDataTables dst;
    // Assign copies the tag, the property row and each table with its name and convert set, so the
    // comma text reads back unchanged.
    dst.Assign(src);
    EXPECT_EQ(dst.Tag(), 4);
    EXPECT_EQ(dst.Props(0).Text(), u"p"_s);
    ASSERT_EQ(dst.ItemCount(), 1);
    EXPECT_EQ(dst.Items(0)->Name(), u"n"_s);
    EXPECT_EQ(dst.Items(0)->Items(0)->Items(0).Text(), u"a,b"_s);

    // A single added copy takes rows, not the property row nor the convert set.
    TDataTable* copy = dst.AddItemCopy(*t);
    EXPECT_EQ(copy->Name(), QString());
    // The stored form of the cell matches the source's stored form even though the copy has no
    // convert set.
    EXPECT_EQ(copy->Items(0)->Items(0).StoredText(), t->Items(0)->Items(0).StoredText());
}

TEST(TDataTables, FilesSaveOnlyWhenChangedAndSurviveBadInput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.db"_s);
    TDataTables list;
    // A new list has no changes, so Save writes no file at all.
    list.Save(path); // unchanged: nothing written
    EXPECT_FALSE(QFile::exists(path));

    list.AddEmptyItem(1);
    list.Items(0)->Init(u"#\u4e2d#1,\u00e9"_s);
    list.Save(path);
    // A successful save clears the changed flag.
    EXPECT_FALSE(list.DataChanged());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), u"{,,,,,,,,,}#\u4e2d#1,\u00e9"_s.toUtf8()); // UTF-8, no byte-order mark
    f.close();

    TDataTables back;
    back.Load(path);
    EXPECT_EQ(back.ToString(), list.ToString());
    EXPECT_FALSE(back.DataChanged());

    // A CR LF inside the row text does not stop loading; the table still splits into two rows at
    // the pipe.
    back.LoadFromBytes("{}#a#1\r\n|2", 1);
    EXPECT_EQ(back.Items(0)->ItemCount(), 2);
    back.Load(dir.filePath(u"missing.db"_s));
    EXPECT_EQ(back.ItemCount(), 0);
    // A UTF-16 byte-order mark and a NUL byte do not stop loading, and the two & separators still
    // give three tables.
    back.LoadFromBytes(QByteArray("\xff\xfe{\x00}&&#", 8));
    EXPECT_EQ(back.ItemCount(), 3);

    // A change is made first, because an unchanged list would skip the write and never try the
    // missing folder.
    list.AddEmptyItem(1);
    EXPECT_THROW(list.Save(dir.filePath(u"no/such/folder/list.db"_s)), EInOutError);
}
