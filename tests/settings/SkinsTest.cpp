/*
 * Tests the skin schemes. ParseSkinFile reads name = #RRGGBB palette lines until a [style] line
 * and keeps everything after it as a style sheet. It records the lines it cannot use as problems
 * and marks sheets holding sizes beyond its bounds as Oversized. A stored scheme name is mapped
 * back to an index, with DawnSkin as the fallback, and the scheme files shipped under AppDir must
 * parse within the same bounds. InitGlobals runs first in the tests that use ConfigDT or AppDir.
 */
#include "settings/Global.h"
#include "settings/Skins.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SkinFile, ReadsPaletteAndStyleSheetAndLeavesOutWhatItCannotUse)
{
    // Before [style] only Window and Button become palette entries: Nonsense, red, the five-digit
    // #12345 and the line without '=' make the four problems, while the comment and the blank line
    // count as nothing. Hex digits are read in either case, with or without spaces around '='.
    // After [style], even '#' lines are kept as part of the sheet.
    const TSkinLook look = ParseSkinFile("# comment\n"
                                         "Window = #E1E7EE\r\n"
                                         "Button=#0a0B0c\n"
                                         "Nonsense = #112233\n"
                                         "Text = red\n"
                                         "Base = #12345\n"
                                         "no equals sign\n"
                                         "\n"
                                         "[style]\n"
                                         "QToolBar { background: #E1E7EE; }\n"
                                         "# kept: part of the sheet\n");
    ASSERT_EQ(look.Palette.size(), 2u);
    EXPECT_EQ(look.Palette[0], std::pair(u"Window"_s, 0xE1E7EEu));
    EXPECT_EQ(look.Palette[1], std::pair(u"Button"_s, 0x0A0B0Cu));
    EXPECT_EQ(look.Problems.size(), 4);
    EXPECT_EQ(look.StyleSheet, u"QToolBar { background: #E1E7EE; }\n# kept: part of the sheet\n"_s);

    // A url() reference, here written in capitals, drops the whole sheet and adds one problem.
    const TSkinLook reaching = ParseSkinFile("[style]\nQWidget { background: URL(/etc/passwd); }");
    EXPECT_TRUE(reaching.StyleSheet.isEmpty());
    EXPECT_EQ(reaching.Problems.size(), 1);
    // Bytes that do not decode as text yield an empty palette instead of failing.
    EXPECT_TRUE(ParseSkinFile(QByteArray("\xff\xfe\0\0garbage", 11)).Palette.empty());
}

TEST(Skins, StoredSchemeFallsBackToDawnWhenItsFileIsGoneOrItsNameUnknown)
{
    InitGlobals(u"QuilletFre"_s, QString());
    QTemporaryDir app;
    const QString appDir = app.path() + u'/';
    QDir().mkpath(appDir + u"Skin"_s);
    // An empty Cool.skn is enough for the stored name Cool to be accepted below.
    QFile cool(SkinFileName(appDir, 3));
    ASSERT_TRUE(cool.open(QIODevice::WriteOnly));
    cool.close();
    EXPECT_EQ(SkinFileName(appDir, 3), appDir + u"Skin/Cool.skn"_s);

    // Only Cool has a file in this folder. Every other stored name, known or not, and an empty
    // setting all give DawnSkin.
    const std::pair<QString, int> cases[] = {
        {u"Cool"_s, 3}, {u"Charm"_s, DawnSkin}, {u"Dawn"_s, DawnSkin}, {u"Winter"_s, DawnSkin}, {QString(), DawnSkin}};
    for (const auto& [stored, expected] : cases) {
        ConfigDT->Props(ConfigPropSkin).SetText(stored);
        EXPECT_EQ(StoredSkinIndex(appDir), expected) << stored.toStdString();
    }
    // DawnSkin counts as available although no file for it exists in Skin, while indexes 0 and 7
    // have no file here.
    EXPECT_FALSE(SkinAvailable(appDir, 0));
    EXPECT_TRUE(SkinAvailable(appDir, DawnSkin));
    EXPECT_FALSE(SkinAvailable(appDir, 7));

    // The scheme of this run is not the stored choice; the menu stores it.
    ConfigDT->Props(ConfigPropSkin).SetText(u"Charm"_s);
    SetCurrentSkin(9); // not a scheme: ignored
    // SetCurrentSkin changes only the scheme in use. The setting keeps Charm until StoreSkinChoice
    // writes the name of index 3.
    SetCurrentSkin(3);
    EXPECT_EQ(CurrentSkinIndex(), 3);
    EXPECT_EQ(ConfigDT->Props(ConfigPropSkin).Text(), u"Charm"_s);
    StoreSkinChoice(3);
    EXPECT_EQ(ConfigDT->Props(ConfigPropSkin).Text(), u"Cool"_s);
}

// A 400-byte scheme could set sizes that take gigabytes to draw: any length
// beyond the bounds, or in a unit we do not know, refuses the scheme.
TEST(SkinFile, SizesBeyondTheBoundsRefuseTheScheme)
{
    // Each sheet breaks a different bound: a huge length in px, pt or em, a large negative margin,
    // an exponent, a bare number as icon size, a declaration outside any rule, and lengths that
    // follow a brace inside a quoted selector or a comment.
    const char* refused[] = {
        "QWidget { border: 100000px solid red; }",
        "QPushButton { min-width: 2000000px; }",
        "QToolButton { qproperty-iconSize: 20000px 20000px; }",
        "QToolBar { qproperty-iconSize: 20000; }",
        "QMenu { margin: -99999px; }",
        "QLabel { font-size: 1e9px; }",
        "QLabel { font-size: 500pt; }",
        "QLabel { padding: 100em; }",
        "min-height: 900000px",
        "QWidget[text=\"{\"] { min-width: 100000px }",
        "QWidget { /* a comment */ max-height: 7000000px }",
    };
    for (const char* sheet : refused) {
        SCOPED_TRACE(sheet);
        // Oversized stays empty for an accepted sheet, so any text in it means the scheme was
        // refused.
        EXPECT_FALSE(ParseSkinFile(QByteArray("[style]\n") + sheet).Oversized.isEmpty());
    }
    // These stay within bounds: small negative margins, gradient coordinates and stops, and a huge
    // px figure inside a quoted font family name, which is text rather than a length.
    const char* kept[] = {
        "QToolBar#CommandBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F3F7FC, stop:1 #D3E1F1); "
        "border-bottom: 1px solid #A9BFD9; }",
        "QMenu::item:selected { background: rgb(61, 124, 201); color: #FFFFFF; padding: 4px 24px; }",
        "QLabel { font: bold 10pt \"Noto Sans CJK SC 1000000px\"; font-weight: 700; }",
        "QToolButton { qproperty-iconSize: 32px 32px; border-radius: 3px; margin: -2px; }",
    };
    for (const char* sheet : kept) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(ParseSkinFile(QByteArray("[style]\n") + sheet).Oversized, QString());
    }
    // The built-in DawnSkin look must meet the same bounds.
    EXPECT_EQ(DawnSkinLook().Oversized, QString());
}

TEST(SkinFile, TheShippedSchemesAreWithinTheBounds)
{
    InitGlobals(u"QuilletFre"_s, QString());
    // DawnSkin is skipped because its look comes from DawnSkinLook rather than a file; every other
    // index must load from AppDir and stay within bounds.
    for (int i = 0; i < SkinCount; ++i) {
        if (i == DawnSkin)
            continue;
        const std::optional<TSkinLook> look = LoadSkinFile(SkinFileName(AppDir, i));
        ASSERT_TRUE(look) << SkinFileName(AppDir, i).toStdString();
        EXPECT_EQ(look->Oversized, QString()) << SkinFileName(AppDir, i).toStdString();
    }
}
