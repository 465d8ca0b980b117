#include "settings/Global.h"
#include "settings/Skins.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SkinFile, ReadsPaletteAndStyleSheetAndLeavesOutWhatItCannotUse)
{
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

    const TSkinLook reaching = ParseSkinFile("[style]\nQWidget { background: URL(/etc/passwd); }");
    EXPECT_TRUE(reaching.StyleSheet.isEmpty());
    EXPECT_EQ(reaching.Problems.size(), 1);
    EXPECT_TRUE(ParseSkinFile(QByteArray("\xff\xfe\0\0garbage", 11)).Palette.empty());
}

TEST(Skins, StoredSchemeFallsBackToDawnWhenItsFileIsGoneOrItsNameUnknown)
{
    InitGlobals(u"QuilletFre"_s, QString());
    QTemporaryDir app;
    const QString appDir = app.path() + u'/';
    QDir().mkpath(appDir + u"Skin"_s);
    QFile cool(SkinFileName(appDir, 3));
    ASSERT_TRUE(cool.open(QIODevice::WriteOnly));
    cool.close();
    EXPECT_EQ(SkinFileName(appDir, 3), appDir + u"Skin/Cool.skn"_s);

    const std::pair<QString, int> cases[] = {
        {u"Cool"_s, 3}, {u"Charm"_s, DawnSkin}, {u"Dawn"_s, DawnSkin}, {u"Winter"_s, DawnSkin}, {QString(), DawnSkin}};
    for (const auto& [stored, expected] : cases) {
        ConfigDT->Props(ConfigPropSkin).SetText(stored);
        EXPECT_EQ(StoredSkinIndex(appDir), expected) << stored.toStdString();
    }
    EXPECT_FALSE(SkinAvailable(appDir, 0));
    EXPECT_TRUE(SkinAvailable(appDir, DawnSkin));
    EXPECT_FALSE(SkinAvailable(appDir, 7));

    SetCurrentSkin(9); // not a scheme: ignored
    SetCurrentSkin(3);
    EXPECT_EQ(CurrentSkinIndex(), 3);
    EXPECT_EQ(ConfigDT->Props(ConfigPropSkin).Text(), u"Cool"_s);
}
