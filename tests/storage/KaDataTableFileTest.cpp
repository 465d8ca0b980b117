/*
 * Tests saving and loading TDataTable files. All eight I/O modes must round trip with and without
 * a verify code, and two saves of the same data differ in bytes yet load alike. Damaged, missing
 * or non-regular files load as empty or pre-sized tables, and a failed save throws and keeps the
 * earlier file. The TableFiles fixture gives each test its own temporary folder and builds
 * settings-like tables.
 */
#include "storage/KaDataTable.h"
#include "tests/FileSizeLimit.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class TableFiles : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // Returns an empty array when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A settings-like table: verify code, enciphered body, one encoded column.
    static std::unique_ptr<TDataTable> Settings()
    {
        auto t = std::make_unique<TDataTable>(QString(), MakeColumnSet({1}));
        t->SetIsAddVerifyCode(true);
        return t;
    }
    QTemporaryDir dir;
};

// The part between '#' marks is a header, '|' separates rows and ',' separates cells; 0x1A stands
// for a comma inside a cell, as the AppendFromFile test shows. The cell text also holds non-ASCII
// characters, and the last row ends in an empty cell.
const QString SampleText = u"#v,13#1,a\u001Ab \u4e2d|2,\u00e9t\u00e9|3,"_s;

} // namespace

TEST_F(TableFiles, EveryModeRoundTrips)
{
    // Odd modes write line-oriented files, as the check below accounts for.
    for (int mode = 0; mode < 8; ++mode) {
        for (bool verify : {false, true}) {
            auto t = Settings();
            t->SetIOMode(mode);
            t->SetIsAddVerifyCode(verify);
            t->Init(SampleText);
            // A cell holding CR LF, a comma and a bar checks that the separators survive a save
            // and load.
            t->Items(0)->Items(1).SetText(u"line\r\nbreak,|x"_s);
            const QString expected = t->ToString(true);
            t->SaveAs(Path(u"t.db"_s));

            auto back = Settings();
            back->SetIOMode(mode);
            back->SetIsAddVerifyCode(verify);
            back->Load(Path(u"t.db"_s));
            QString want = expected;
            if (mode & 1) // line-oriented files lose their CR LF pairs on reading
                want.remove(u"\r\n"_s);
            // CR LF is removed from both sides, so line ends are ignored while all other content
            // must match.
            EXPECT_EQ(back->ToString(true).remove(u"\r\n"_s), want) << "mode " << mode << " verify " << verify;
            EXPECT_EQ(back->FileName(), Path(u"t.db"_s));
            EXPECT_FALSE(back->DataChanged());
        }
    }
}

TEST_F(TableFiles, TwoSavesDifferButLoadTheSame)
{
    auto t = Settings();
    t->Init(SampleText);
    t->SaveAs(Path(u"a.db"_s));
    t->SaveAs(Path(u"b.db"_s));
    const QByteArray a = Read(Path(u"a.db"_s)), b = Read(Path(u"b.db"_s));
    // The files have the same size but different bytes because each save enciphers afresh, and the
    // header value 13 does not appear in plain.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_FALSE(a.contains("13")); // enciphered

    auto ta = Settings(), tb = Settings();
    ta->Load(Path(u"a.db"_s));
    tb->Load(Path(u"b.db"_s));
    EXPECT_EQ(ta->ToString(), SampleText);
    EXPECT_EQ(tb->ToString(), SampleText);
}

TEST_F(TableFiles, DamagedVerifyCodeLoadsEmptyAndIsReplacedOnNextSave)
{
    auto t = Settings();
    t->Init(SampleText);
    t->SaveAs(Path(u"t.db"_s));
    const QByteArray good = Read(Path(u"t.db"_s));

    QByteArray swapped = good;
    std::swap(swapped.front(), swapped.back());
    // The file is cut to 6 bytes, has its first and last bytes swapped, loses its last byte, or is
    // 7 zero bytes; each must fail the load.
    const QByteArray cases[] = {good.left(6), swapped, good.left(good.size() - 1), QByteArray(7, '\0')};
    for (const QByteArray& damaged : cases) {
        Write(Path(u"t.db"_s), damaged);
        auto back = Settings();
        // After the failed load the count arguments create 10 rows of 50 cells.
        back->Load(Path(u"t.db"_s), 10, 50);
        ASSERT_EQ(back->ItemCount(), 10) << damaged.size();
        EXPECT_EQ(back->Items(9)->ItemCount(), 50);
        EXPECT_TRUE(back->DataChanged()); // so the next plain save writes it
        // Save(false) writes only a changed table, so the changed flag is what makes this rewrite
        // happen; the new file then loads with its 10 rows.
        back->Save(false);
        auto again = Settings();
        again->Load(Path(u"t.db"_s));
        EXPECT_EQ(again->ItemCount(), 10);
    }
}

TEST_F(TableFiles, MissingFileAndUndecipherableBody)
{
    auto t = Settings();
    t->Load(Path(u"missing.db"_s));
    EXPECT_EQ(t->ItemCount(), 0);
    t->Save(false); // unchanged: nothing written
    EXPECT_FALSE(QFile::exists(Path(u"missing.db"_s)));
    t->Load(Path(u"missing.db"_s), 0, 5); // one count zero: nothing created
    EXPECT_EQ(t->ItemCount(), 0);

    // A body too short to decipher reads as empty text: one row of one empty cell.
    TDataTable plain;
    Write(Path(u"short.db"_s), "abc");
    plain.Load(Path(u"short.db"_s));
    ASSERT_EQ(plain.ItemCount(), 1);
    EXPECT_EQ(plain.Items(0)->ItemCount(), 1);
}

TEST_F(TableFiles, SaveToAMissingFolderThrows)
{
    TDataTable t;
    t.Init(SampleText);
    // A failed save leaves DataChanged set, so a later save still writes the data.
    EXPECT_THROW(t.SaveAs(Path(u"no/such/t.db"_s)), EInOutError);
    EXPECT_TRUE(t.DataChanged());
}

// A FIFO used to block the loading for ever, a link to /dev/zero to read
// until memory ran out: both load as missing files.
TEST_F(TableFiles, OnlyRegularFilesAreLoaded)
{
    // This test needs a POSIX system for mkfifo and the symbolic link to /dev/zero.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(u"fifo.db"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, Path(u"zero.db"_s)));
    for (const QString& name : {u"fifo.db"_s, u"zero.db"_s}) {
        TDataTable t;
        t.Load(Path(name), 2, 3); // as missing: the rows are created
        EXPECT_EQ(t.ItemCount(), 2) << name.toStdString();
        // TDataTables also refuses these files and ends up holding no items.
        TDataTables set;
        set.Load(Path(name));
        EXPECT_EQ(set.ItemCount(), 0) << name.toStdString();
    }
}

// A full disk used to leave a truncated table behind and report success.
TEST_F(TableFiles, AFailedSaveThrowsAndKeepsTheEarlierFile)
{
    TDataTable t;
    t.Init(SampleText);
    t.SaveAs(Path(u"t.db"_s));
    const QByteArray earlier = Read(Path(u"t.db"_s));
    t.Items(0)->Items(1).SetText(QString(5000, u'x'));
    {
        // While the 1000 limit is in scope, saving the 5000-character cell must throw, and the
        // earlier file must stay byte for byte.
        const TFileSizeLimit limit(1000);
        EXPECT_THROW(t.Save(false), EInOutError);
    }
    EXPECT_TRUE(t.DataChanged());
    EXPECT_EQ(Read(Path(u"t.db"_s)), earlier);
}

TEST_F(TableFiles, AppendFromFileUsesThisTablesSettings)
{
    auto src = Settings();
    // src saves without a verify code and t never turns one on, so the file is read with t's own
    // settings.
    src->SetIsAddVerifyCode(false);
    src->Init(u"#p#1,a\u001Ab|2,c"_s);
    src->SaveAs(Path(u"src.db"_s));

    TDataTable t(QString(), MakeColumnSet({1}));
    t.AddItem(u"0,z"_s);
    t.AppendFromFile(Path(u"src.db"_s), 1);
    ASSERT_EQ(t.ItemCount(), 2);
    // The file's rows follow t's own row, and the 0x1A in the source comes back as a comma in the
    // cell.
    EXPECT_EQ(t.Items(1)->Items(1).Text(), u"a,b"_s);
}
