#include "settings/Global.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Every test starts as a new user with an empty data folder.
class StartUp : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qputenv("LC_ALL", "en_GB.UTF-8");
    }
    QString Maker() const { return home.path() + u"/Torvane/"_s; }
    QTemporaryDir home;
};

std::unique_ptr<TDataTable> LoadConfigFile()
{
    auto t = std::make_unique<TDataTable>();
    t->SetIsAddVerifyCode(true);
    t->Load(ConfigFileName);
    return t;
}

} // namespace

TEST_F(StartUp, FirstStartCreatesFoldersConfigAndSharedRow)
{
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(MakerDir, Maker());
    EXPECT_EQ(DataDir, Maker() + u"QuilletFre/"_s);
    EXPECT_EQ(ConfigFileName, DataDir + u"Config.db"_s);
    EXPECT_TRUE(QDir(DataDir).exists());
    EXPECT_TRUE(AppDir.endsWith(u'/'));
    EXPECT_EQ(LangIndex, 2);
    EXPECT_EQ(TitleSuffix(), u"- Torvane Quillet Free"_s);

    const auto config = LoadConfigFile();
    ASSERT_EQ(config->ItemCount(), 10);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(config->Items(r)->ItemCount(), 50);
    ASSERT_EQ(config->PropCount(), 100);
    EXPECT_EQ(config->Props(1).Value(), 1252);
    EXPECT_EQ(config->Props(46).Text(), OSVersion);
    EXPECT_FALSE(OSVersion.isEmpty());

    ASSERT_TRUE(QFile::exists(ShareFileName));
    const auto row = GetShareRow(u"quilletfre"_s); // keys ignore case
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ItemCount(), 15);
    EXPECT_EQ(row->Items(0).Text(), u"QuilletFre"_s);
    EXPECT_EQ(AppShareRow->ToString(), row->ToString());
}

TEST_F(StartUp, LanguageComesFromTheStoredCodePage)
{
    qputenv("LC_ALL", "zh_CN.UTF-8");
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(LangIndex, 0);
    EXPECT_TRUE(TitleSuffix().startsWith(u"- Torvane Quillet "_s));
    EXPECT_NE(TitleSuffix(), u"- Torvane Quillet Free"_s);

    // The code page of the first start wins over a later locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(LangIndex, 0);
}

TEST_F(StartUp, ConfigurationIsKeptOrReplacedWhenItCannotServe)
{
    InitGlobals(u"QuilletFre"_s, QString());
    ConfigDT->Items(3)->Items(7).SetText(u"kept"_s);
    ConfigDT->Save(false);
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(ConfigDT->Items(3)->Items(7).Text(), u"kept"_s);

    // A damaged or older file with too few rows and cells, and one of a
    // newer version with more: what the program reads is added, the rest kept.
    ConfigDT->Items(9)->RemoveItemByIndex(49);
    ConfigDT->Items(2)->AddItem(u"newer cell"_s);
    ConfigDT->AddItem(u"newer,row"_s);
    ConfigDT->Props(1).SetValue(936);
    ConfigDT->Save(false);
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(ConfigDT->Items(3)->Items(7).Text(), u"kept"_s);
    EXPECT_EQ(ConfigDT->Items(2)->Items(50).Text(), u"newer cell"_s);
    ASSERT_EQ(ConfigDT->ItemCount(), 11);
    EXPECT_EQ(ConfigDT->Items(10)->ToString(), u"newer,row"_s);
    EXPECT_EQ(ConfigDT->Items(9)->ItemCount(), 50);
    EXPECT_EQ(LangIndex, 0);
    ConfigDT->RemoveItemByIndex(10);
    ConfigDT->RemoveItemByIndex(9);
    ConfigDT->Save(false);
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(ConfigDT->ItemCount(), 10);
    EXPECT_EQ(ConfigDT->Items(9)->ItemCount(), 50);
    EXPECT_EQ(ConfigDT->Items(3)->Items(7).Text(), u"kept"_s);

    // A property row shorter than the program's is padded: the stored
    // colour scheme and code page stay.
    ConfigDT->Props(2).SetText(u"Ocean"_s);
    ConfigDT->PropertyRow()->RemoveItemByIndex(99);
    ConfigDT->Save(true);
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(ConfigDT->PropCount(), 100);
    EXPECT_EQ(ConfigDT->Props(2).Text(), u"Ocean"_s);
    EXPECT_EQ(LangIndex, 0);

    // A file that fails its verify code is replaced as well.
    QFile f(ConfigFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(LoadConfigFile()->ItemCount(), 10);
}

TEST_F(StartUp, SharedCells)
{
    InitGlobals(u"QuilletFre"_s, QString());
    EXPECT_EQ(GetShareCell(u"Gallery"_s, 1), QString());
    SetShareCell(u"Gallery"_s, 1, u"4242"_s, u"/pictures"_s, 14);
    EXPECT_EQ(GetShareCell(u"GALLERY"_s, 1), u"4242"_s);
    EXPECT_EQ(GetShareCell(u"Gallery"_s, 14), u"/pictures"_s);
    EXPECT_EQ(GetShareCell(u"Gallery"_s, 99), QString());
    SetShareCell(u"Gallery"_s, 20, u"far"_s); // rows grow to the cell written
    EXPECT_EQ(GetShareCell(u"Gallery"_s, 20), u"far"_s);
    EXPECT_EQ(GetShareCell(u"QuilletFre"_s, 0), u"QuilletFre"_s);

    TRow replacement;
    replacement.Init(u"gallery,1,2"_s, u',');
    PutShareRow(u"Gallery"_s, replacement);
    EXPECT_EQ(GetShareRow(u"Gallery"_s)->ToString(), u"gallery,1,2"_s);
}

TEST_F(StartUp, StaleOrDamagedWindowIdDoesNotBlockAStart)
{
    InitGlobals(u"QuilletFre"_s, QString());
    for (const QString& cell : {QString(), u"not a number"_s, u"12345"_s}) {
        SetShareCell(AppKey, ShareCellHandle, cell);
        InitGlobals(u"QuilletFre"_s, QString());
        EXPECT_FALSE(ActivateRunningInstance(TitleSuffix())) << cell.toStdString();
    }
}

TEST_F(StartUp, DataFolderCanBeGiven)
{
    QTemporaryDir other;
    InitGlobals(u"QuilletFre"_s, other.path());
    EXPECT_EQ(DataDir, other.path() + u'/');
    EXPECT_TRUE(QFile::exists(other.path() + u"/Config.db"_s));
    EXPECT_TRUE(QFile::exists(ShareFileName));
}

// Settings files that cannot be written (a FIFO or a folder where the
// configuration or the shared table belongs) stop no start: the program
// runs on its defaults, says why, and leaves what is there alone.
TEST_F(StartUp, SettingsThatCannotBeWrittenDoNotStopTheStart)
{
    const QString data = Maker() + u"QuilletFre/"_s;
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_EQ(::mkfifo(QFile::encodeName(data + u"Config.db"_s).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(Maker() + u"Share6.db"_s));
    EXPECT_NO_THROW(InitGlobals(u"QuilletFre"_s, QString()));
    EXPECT_EQ(ConfigDT->ItemCount(), 10);
    EXPECT_TRUE(StartProblem.contains(data + u"Config.db"_s)) << qPrintable(StartProblem);
    EXPECT_TRUE(StartProblem.contains(u"not a regular file"_s)) << qPrintable(StartProblem);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(data + u"Config.db"_s).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(Maker() + u"Share6.db"_s).isDir());
}
