#include "settings/Global.h"

#include "settings/ErrorText.h"
#include "settings/LangBinding.h"
#include "settings/LangText.h"

#include "common/ProgramFilesDir.h"

#include "platform/DisplaySession.h"
#include "platform/InstanceChannel.h"
#include "platform/SystemInfo.h"
#include "platform/X11Windows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <exception>

QString AppKey;
QString MakerDir;
QString ShareFileName;
QString DataDir;
QString ConfigFileName;
QString AppDir;
QString AppVersion;
QString OSVersion;
bool TimingMode = false;
std::unique_ptr<TDataTable> ConfigDT;
std::unique_ptr<TRow> AppShareRow;
int LangIndex = 2;
QString AppTitle = QStringLiteral("Torvane Quillet Free");
quintptr MainHandle = 0;
QString GalleryDir;
QString StartProblem;

namespace {


QString WithSlash(const QString& dir)
{
    const QString clean = QDir::fromNativeSeparators(dir);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

void MakeFolder(const QString& dir)
{
    if (!QDir().mkpath(dir))
        throw EInOutError("cannot create the folder " + dir.toStdString());
}

// An integer cell, or 0 for anything else: a damaged cell must not stop a start.
int IntOrZero(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A configuration from another version or a damaged one never stops the
// start: rows, cells and property cells the program reads are added where
// missing, and whatever else the file holds is kept. Only a file that
// yields no rows at all (missing, or failing its verify code) is created
// anew with the defaults and written at once; when that write fails the
// start goes on with the defaults and the failure is handed back.
std::exception_ptr LoadConfig()
{
    ConfigDT = std::make_unique<TDataTable>();
    ConfigDT->SetIsAddVerifyCode(true);
    ConfigDT->Load(ConfigFileName, 0, 0);
    if (ConfigDT->ItemCount() > 0) {
        while (ConfigDT->ItemCount() < ConfigRowCount)
            ConfigDT->AddItem(std::make_unique<TRow>());
        for (int r = 0; r < ConfigRowCount; ++r)
            while (ConfigDT->Items(r)->ItemCount() < ConfigCellCount)
                ConfigDT->Items(r)->AddItem(QString());
        ConfigDT->EnsurePropCount(ConfigPropCount);
        return nullptr;
    }
    ConfigDT->Init(ConfigRowCount, ConfigCellCount);
    ConfigDT->SetPropCount(ConfigPropCount);
    ConfigDT->Props(1).SetValue(ka::AnsiCodePage());
    ConfigDT->Props(46).SetText(OSVersion);
    try {
        ConfigDT->SaveAs(ConfigFileName);
    } catch (const EInOutError& e) {
        qWarning("quillet: %s", e.what());
        return std::current_exception();
    }
    return nullptr;
}

std::unique_ptr<TDataTable> LoadShareTable()
{
    auto t = std::make_unique<TDataTable>();
    t->Load(ShareFileName);
    return t;
}

// Writes the shared table back when something changed; its folder may be
// missing when the data folder was given from outside.
void SaveShareTable(TDataTable& t)
{
    if (!t.DataChanged())
        return;
    MakeFolder(MakerDir);
    t.Save(false);
}

TRow* FindShareRow(const TDataTable& t, const QString& AKey)
{
    for (int i = 0; i < t.ItemCount(); ++i) {
        TRow* row = t.Items(i);
        if (row->ItemCount() > 0 && row->Items(0).Text().compare(AKey, Qt::CaseInsensitive) == 0)
            return row;
    }
    return nullptr;
}

void SetCellGrowing(TRow& row, int col, const QString& text)
{
    while (row.ItemCount() <= col)
        row.AddItem(QString());
    row.Items(col).SetText(text);
}

} // namespace

void InitGlobals(const QString& AKey, const QString& ADataDir)
{
    AppKey = AKey;
    MakerDir = WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
               QStringLiteral("Torvane/");
    ShareFileName = MakerDir + QStringLiteral("Share6.db");
    AppDir = ka::ProgramFilesDir(QCoreApplication::applicationDirPath());
    AppVersion = QStringLiteral(QUILLET_VERSION ".0");
    QCoreApplication::setApplicationVersion(AppVersion);
    OSVersion = ka::OSVersionText();

    DataDir = ADataDir.isEmpty() ? MakerDir + AKey + u'/' : WithSlash(ADataDir);
    MakeFolder(DataDir);
    ConfigFileName = DataDir + QStringLiteral("Config.db");

    // Diagnostic builds are recognised by the executable's name.
    TimingMode = QCoreApplication::applicationFilePath().contains(QStringLiteral("DiderAverar"));

    std::exception_ptr notSaved = LoadConfig();

    AppShareRow = GetShareRow(AppKey);
    if (!AppShareRow) {
        AppShareRow = std::make_unique<TRow>();
        QStringList cells(ShareRowCells);
        cells[0] = AppKey;
        AppShareRow->Init(cells);
        try {
            PutShareRow(AppKey, *AppShareRow);
        } catch (const EInOutError& e) {
            qWarning("quillet: %s", e.what());
            if (!notSaved)
                notSaved = std::current_exception();
        }
    }

    LangIndex = StoredLanguageIndex();
    AppTitle = LangText(0, 160);
    ApplyToolkitLanguage();
    StartProblem.clear();
    if (notSaved) {
        try {
            std::rethrow_exception(notSaved);
        } catch (const std::exception& e) {
            StartProblem = LangText(0, 11309).arg(ErrorText(e));
        }
    }
}

// The code page kept in the configuration chooses the language.
constexpr int ChineseCodePage = 936;
constexpr int WesternCodePage = 1252;

int StoredLanguageIndex()
{
    return IntOrZero(ConfigDT->Props(1).Text()) == ChineseCodePage ? 0 : 2;
}

void StoreLanguageIndex(int Index)
{
    ConfigDT->Props(1).SetValue(Index == 0 ? ChineseCodePage : WesternCodePage);
}

QString TitleSuffix()
{
    return QStringLiteral("- ") + LangText(0, 160);
}

TLanguageDefaults LanguageDefaults()
{
    // Missing fonts fall back through fontconfig to an installed one of the same script.
    return {LangText(1, 161), LangText(1, 160)};
}

QString InstanceChannelName()
{
    return ka::TInstanceChannel::NameFor(DataDir);
}

bool ActivateRunningInstance(const QString& ATitleSuffix)
{
    if (!AppShareRow || AppShareRow->ItemCount() <= ShareCellHandle)
        return false;
    const int handle = IntOrZero(AppShareRow->Items(ShareCellHandle).Text());
    if (handle == 0)
        return false;
    // A Wayland desktop lets no program look at another's windows: there the
    // running editor's answer on the per-user channel is the proof.
    if (ka::CurrentDisplaySession() == ka::TDisplaySession::dsWayland)
        return ka::TInstanceChannel::Send(InstanceChannelName(), {ka::TInstanceMessage::BringToFront, 1, {}});
    // The id stays in the shared table after the editor ends and the X
    // server may have given it to another window since: trust it only when
    // the window still carries our title and class.
    const auto window = ka::QueryX11Window(std::uint32_t(handle));
    if (!window || !window->Title.contains(ATitleSuffix) ||
        window->ClassName.compare(QStringLiteral("quillet"), Qt::CaseInsensitive) != 0)
        return false;
    return ka::TInstanceChannel::Send(InstanceChannelName(), {ka::TInstanceMessage::BringToFront, 1, {}});
}

std::unique_ptr<TRow> GetShareRow(const QString& AKey)
{
    const auto t = LoadShareTable();
    const TRow* row = FindShareRow(*t, AKey);
    if (!row)
        return nullptr;
    auto copy = std::make_unique<TRow>();
    copy->CopyFrom(*row);
    return copy;
}

void PutShareRow(const QString& AKey, const TRow& ARow)
{
    const auto t = LoadShareTable();
    if (TRow* row = FindShareRow(*t, AKey))
        row->CopyFrom(ARow);
    else
        t->AddItemCopy(ARow);
    SaveShareTable(*t);
}

QString GetShareCell(const QString& AKey, int ACol)
{
    const auto t = LoadShareTable();
    const TRow* row = FindShareRow(*t, AKey);
    return row && ACol >= 0 && ACol < row->ItemCount() ? row->Items(ACol).Text() : QString();
}

void SetShareCell(const QString& AKey, int ACol, const QString& AText, const QString& AText2, int ACol2)
{
    const auto t = LoadShareTable();
    TRow* row = FindShareRow(*t, AKey);
    if (!row) {
        QStringList cells(ShareRowCells);
        cells[0] = AKey;
        row = t->AddItem(std::make_unique<TRow>());
        row->Init(cells);
    }
    SetCellGrowing(*row, ACol, AText);
    if (ACol2 >= 0)
        SetCellGrowing(*row, ACol2, AText2);
    SaveShareTable(*t);
}
