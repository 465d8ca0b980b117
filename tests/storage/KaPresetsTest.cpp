/*
 * Tests that CreatePresetTables builds the preset tables in a fresh data folder and upgrades a
 * saved tool table step by step to the current preset version. It also checks that a damaged tool
 * table does not stop the start, and that language texts containing separators keep their cells.
 * Further tests cover the gradient, style and selection tables, the built-in effect and frame
 * catalogues, and ApplyConfigDefaults, which runs only the steps above the stored config version.
 * A test that saves tables and then calls Create again takes the load-and-upgrade path rather than
 * the first-start path.
 */
#include "storage/KaPresets.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own QTemporaryDir, removed with the fixture, so files written by
// SavePresetTables never carry over into another test.
class Presets : public testing::Test {
protected:
    // The path ends with a slash because file names such as Property1.db are appended to it
    // directly.
    QString Data() const { return dir.path() + u'/'; }
    // The two strings fill the text tool's font and default-text cells, which the first test reads
    // back from row 9.
    TPresetTables Create() { return CreatePresetTables(Data(), {u"Noto Sans"_s, u"Text"_s}); }
    // Reads a saved file back through a separate TDataTable rather than through
    // CreatePresetTables, so a comparison checks what the file holds and not the tables still in
    // memory.
    static std::unique_ptr<TDataTable> Reload(const QString& file, TColumnSet convert = {})
    {
        auto t = std::make_unique<TDataTable>(QString(), convert);
        // The verify-code flag is set before Load, as the damaged-table test sets it before
        // SaveAs, so both sides read and write the same file form.
        t->SetIsAddVerifyCode(true);
        t->Load(file);
        return t;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Presets, FirstStartBuildsToolDefaultsAtTheNewestVersion)
{
    // The folder is empty here, so there is no Property1.db to load and Create builds the tables
    // from scratch.
    const TPresetTables t = Create();
    const TDataTable& prop = *t.PropDT;
    ASSERT_EQ(prop.ItemCount(), 23); // shNone .. shGradientFill
    EXPECT_EQ(prop.Props(PresetVersionProp).Value(), 13);
    for (int r = 0; r < prop.ItemCount(); ++r) {
        const TRow& row = *prop.Items(r);
        // Every row must be 70 or 100 cells wide; the checks below read cells up to index 98 only
        // on the wide rows.
        ASSERT_TRUE(row.ItemCount() == 70 || row.ItemCount() == 100) << r;
        EXPECT_EQ(row.Items(27).Value(), -1) << r;
        if (row.ItemCount() == 100) {
            EXPECT_EQ(row.Items(98).Value(), 15) << r;
            // Checks a slice of cells as one comma-joined string rather than cell by cell.
            EXPECT_EQ(row.ToString(true, u',', 90, 87), u"3,255,65535"_s) << r;
            EXPECT_EQ(row.Items(75).Value(), 175) << r; // shadow opacity
        }
    }
    // The text tool: font, size, default text; its text gradient from version 12.
    const TRow& text = *prop.Items(9);
    EXPECT_EQ(text.Items(40).Text(), u"Noto Sans"_s);
    EXPECT_EQ(text.Items(54).Text(), u"Text"_s);
    EXPECT_EQ(text.Items(60).Text(), u"26367/65535/26367"_s);
    EXPECT_EQ(prop.Items(12)->Items(15).Value(), 4259839); // highlight box colour
    EXPECT_EQ(prop.Items(18)->Items(40).Value(), 100);      // brush flow

    // Saving and then reloading through Reload, with the two ToString forms compared, shows the
    // file holds exactly the built table.
    SavePresetTables(t);
    const auto again = Reload(Data() + u"Property1.db"_s);
    EXPECT_EQ(again->ToString(), prop.ToString());
}

// Makes a file that looks saved at version 12: the last tool row is removed, cell 87 is blanked
// and cell 98 set to 7 on each wide row, and the version property is set to 12.
TEST_F(Presets, AVersion12FileGainsOnlyTheGradientToolAndHatchCells)
{
    {
        // The inner scope ends this set of tables after saving, so the second Create below reads
        // only what reached the file.
        TPresetTables t = Create();
        TDataTable& prop = *t.PropDT;
        prop.RemoveItemByIndex(22);
        for (int r = 0; r < prop.ItemCount(); ++r)
            if (prop.Items(r)->ItemCount() == 100) {
                prop.Items(r)->Items(87).SetText(QString());
                prop.Items(r)->Items(98).SetValue(7); // a user's edging width
            }
        prop.Props(PresetVersionProp).SetValue(12);
        SavePresetTables(t);
    }
    const TPresetTables t = Create();
    EXPECT_EQ(t.PropDT->ItemCount(), 23);
    // Cell 87, blanked above, reads 3 again, so the upgrade step above version 12 refilled it.
    EXPECT_EQ(t.PropDT->Items(2)->Items(87).Value(), 3);
    EXPECT_EQ(t.PropDT->Items(2)->Items(98).Value(), 7); // the version-12 step did not run again
    EXPECT_EQ(t.PropDT->Props(PresetVersionProp).Value(), 13);
}

TEST_F(Presets, ADamagedToolTableDoesNotStopTheStart)
{
    {
        TDataTable prop;
        prop.SetIsAddVerifyCode(true);
        prop.Init(u"#,,,,,,,,,10#1,2|3"_s); // two short rows at version 10
        prop.SaveAs(Data() + u"Property1.db"_s);
    }
    const TPresetTables t = Create();
    // The two short rows are not dropped: the table ends with three rows at version 13 instead of
    // the start failing.
    EXPECT_EQ(t.PropDT->ItemCount(), 3);
    EXPECT_EQ(t.PropDT->Props(PresetVersionProp).Value(), 13);
}

TEST_F(Presets, CommasInLanguageTextsDoNotShiftCells)
{
    // Comma and pipe are the cell and row separators of the text form, so these texts only survive
    // if they are escaped when written.
    const TPresetTables t = CreatePresetTables(Data(), {u"Sans, Bold"_s, u"a|b,c"_s});
    TDataTable back;
    // Reparsing the text form is the step where an unescaped comma would split a cell.
    back.Init(t.PropDT->ToString());
    ASSERT_EQ(back.Items(13)->ItemCount(), 100);
    EXPECT_EQ(UnescapeText(back.Items(13)->Items(40).Text()), u"Sans, Bold"_s);
    EXPECT_EQ(UnescapeText(back.Items(13)->Items(54).Text()), u"a|b,c"_s);
    // Cell 55 still reads 0, so nothing from the text in cell 54 spilled into the next cell.
    EXPECT_EQ(back.Items(13)->Items(55).Value(), 0);
}

TEST_F(Presets, GradientsStyleAndSelectionTables)
{
    const TPresetTables t = Create();
    ASSERT_EQ(t.GradientDT->ItemCount(), 12);
    const TCell& english = t.GradientDT->Items(4)->Items(12);
    EXPECT_EQ(english.Text(), u"Blue,Red,Yellow"_s);
    EXPECT_EQ(english.StoredText(), u"Blue\u001ARed\u001AYellow"_s);
    EXPECT_EQ(t.GradientDT->Items(11)->Items(1).Text().count(u"ForeColor"_s), 14);
    EXPECT_EQ(t.CustomGradientDT->ItemCount(), 10);
    EXPECT_EQ(t.CustomGradientDT->Items(8)->ToString(true, u',', 4), u",26367/65535/26367,100/100/100,0/0.5/1"_s);
    EXPECT_EQ(t.ShadowDT->ItemCount(), 6);
    EXPECT_EQ(t.ReflectDT->Items(3)->Items(6).Value(), 90);
    EXPECT_EQ(t.ObjGradientDT->Items(5)->ToString(), u"16542462/65535,80/40,0/1,,,1,0,,15,0"_s);

    ASSERT_EQ(t.StyleDT->ItemCount(), 53);
    // IndexOfValue(1, 9) finds the first row whose column 1 holds 9, as the row text starting
    // "0,9" shows; lastCallout is the row just before the first row holding 15.
    const int firstText = t.StyleDT->IndexOfValue(1, 9);
    EXPECT_EQ(t.StyleDT->Items(firstText)->ToString(),
              u"0,9,0,,,,,,,,,,,,255,,255,0,2,0,-1,,,,0,,,-1,-1,-1,-1,-1,,,,,,,,,Tahoma,18,255,,,,1,1,,,,,,,Ab,,"_s);
    const int lastCallout = t.StyleDT->IndexOfValue(1, 15) - 1;
    EXPECT_EQ(t.StyleDT->Items(lastCallout)->Items(14).Value(), 617699);
    EXPECT_EQ(t.StyleDT->Items(lastCallout)->Items(54).Text(), QString());
    EXPECT_EQ(t.StyleDT->Items(lastCallout - 4)->Items(18).Value(), 1);

    const TDataTable& sel = *t.SelectionDT;
    // The selection table carries its own version, separate from the tool table's 13.
    EXPECT_EQ(sel.Props(PresetVersionProp).Value(), 11);
    EXPECT_TRUE(sel.Items(4)->Items(0).AsBool());
    EXPECT_FALSE(sel.Items(5)->Items(0).AsBool());
    EXPECT_TRUE(sel.Items(5)->Items(2).AsBool());
}

TEST_F(Presets, BuiltInCatalogues)
{
    const auto effects = CreateBuiltInEffectCatalogue();
    ASSERT_EQ(effects->ItemCount(), 24);
    // Props(2) holds the category names joined by dots, and the leading space of the first name is
    // part of the stored text.
    EXPECT_EQ(effects->Props(2).Text().split(u'.'), (QStringList{u" Basic"_s, u"Stylized"_s, u"Color"_s, u"Scene"_s}));
    EXPECT_EQ(effects->Items(0)->ToString(false), u"0,0,补光,,Increase light,9,,,,,0,,,,,,"_s);
    EXPECT_EQ(effects->GetRowCount(1, 3), 6);
    EXPECT_EQ(effects->Items(23)->Items(14).Text(), u"star.jpg"_s);
    EXPECT_EQ(CreateFrameCatalogue()->Props(2).Text(), u" Pad . Band.Pattern. Edge"_s);
}

// A stored version of 4 means steps up to 4 count as done; only later steps write their cells.
TEST(ConfigDefaults, StepsRunFromTheStoredVersion)
{
    QTemporaryDir home, app;
    TDataTable config;
    config.Init(10, 50);
    config.SetPropCount(100);
    // Property 0 holds the config version that ApplyConfigDefaults reads and then raises to
    // ConfigDefaultsVersion.
    config.Props(0).SetValue(4);
    // This cell is reset whatever the stored version, so it is seeded with a non-zero value to
    // make the reset visible.
    config.Items(1)->Items(3).SetValue(2);
    ApplyConfigDefaults(config, app.path() + u'/', home.path() + u'/');
    EXPECT_EQ(config.Props(0).Value(), ConfigDefaultsVersion);
    EXPECT_EQ(config.Items(1)->Items(0).Text(), QString()); // step 1 did not run
    EXPECT_EQ(config.Items(1)->Items(10).Text(), QString()); // nor step 4
    EXPECT_EQ(config.Items(2)->Items(25).Value(), 120);    // step 5 did
    EXPECT_EQ(config.Items(2)->Items(43).Value(), 50);     // step 9 did
    EXPECT_EQ(config.Items(1)->Items(3).Value(), 0);       // reset at every start
}

// The version is left at 0, so every step runs, including the one that points the config at a
// sample picture copied into the home folder.
TEST(ConfigDefaults, FirstStartCopiesTheSamplePictureOnce)
{
    QTemporaryDir home, app;
    QDir(app.path()).mkpath(u"Media"_s);
    QFile sample(app.filePath(u"Media/Sample.jpg"_s));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write("new sample");
    sample.close();
    const QString copy = home.path() + u"/Torvane/Sample2.jpg"_s;
    // A copy already present in the home folder stands for a picture the user has changed.
    QDir(home.path()).mkpath(u"Torvane"_s);
    QFile existing(copy);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("user's picture");
    existing.close();

    TDataTable config;
    config.Init(10, 50);
    config.SetPropCount(100);
    ApplyConfigDefaults(config, app.path() + u'/', home.path() + u'/');
    EXPECT_EQ(config.Items(1)->Items(0).Value(), 600);
    EXPECT_EQ(config.Items(6)->Items(6).Value(), 180);
    EXPECT_TRUE(config.Items(1)->Items(30).AsBool());
    // The stored path is escaped text, so it is unescaped before it is compared with the copy's
    // path.
    EXPECT_EQ(UnescapeText(config.Items(1)->Items(33).Text()), copy);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "user's picture"); // never overwritten
}
