#pragma once
// Process-wide values every window shares, set once at start-up by
// InitGlobals, and the table shared with the maker's other programs.

#include "storage/KaDataTable.h"
#include "storage/KaPresets.h"

#include <QtCore/QString>

#include <memory>

extern QString AppKey;         // "QuilletFre"
extern QString MakerDir;       // the maker's folder in the user's data folder, with trailing "/"
extern QString ShareFileName;  // MakerDir + "Share6.db"
extern QString DataDir;        // this program's data folder, with trailing "/"
extern QString ConfigFileName; // DataDir + "Config.db"
extern QString AppDir;         // folder of the program's files (Media/, Skin/), with trailing "/"
extern QString AppVersion;     // "major.minor.patch.build"
extern QString OSVersion;
extern bool TimingMode;        // operations report their duration (diagnostic builds)
extern std::unique_ptr<TDataTable> ConfigDT;
extern std::unique_ptr<TRow> AppShareRow; // private copy of this program's shared row
extern int LangIndex;          // 0 Chinese, 2 English: the column of two-language tables
extern QString AppTitle;       // the program's title in the current language
extern quintptr MainHandle;    // the main window's X window id
extern QString GalleryDir;
// Why a settings file could not be written at start, for the user once the
// window shows; empty when all went well.
extern QString StartProblem;

// Rows of the configuration table and cells of its property row that
// start-up guarantees.
inline constexpr int ConfigRowCount = 10;
inline constexpr int ConfigCellCount = 50;
inline constexpr int ConfigPropCount = 100;
// Cells of a shared row.
inline constexpr int ShareCellHandle = 1;
inline constexpr int ShareCellGallery = 14;
inline constexpr int ShareRowCells = 15;

// Fills the globals, opens (or creates) the configuration table and makes
// sure this program has its row in the shared table. Throws EInOutError
// when the data folder cannot be made; a settings file that cannot be
// written leaves the start going, with the reason in StartProblem.
void InitGlobals(const QString& AKey, const QString& ADataDir);

// "- " and the program's title in the language of LangIndex: the part of
// the main window's caption a second start looks for.
QString TitleSuffix();

// The language the configuration keeps (0 Chinese, 2 English): LangIndex
// of the next start. Storing it changes no text of this run.
int StoredLanguageIndex();
void StoreLanguageIndex(int Index);

// The default font and text of new text objects in the language of LangIndex.
TLanguageDefaults LanguageDefaults();

// Name of the channel on which the running main window listens.
QString InstanceChannelName();

// True when a running main window of this program was found and brought to
// the front; the caller then ends.
bool ActivateRunningInstance(const QString& ATitleSuffix);

// The shared table: every call reads the file afresh and writes it back
// when it changed something. Rows are found by a case-insensitive key.
std::unique_ptr<TRow> GetShareRow(const QString& AKey);
void PutShareRow(const QString& AKey, const TRow& ARow);
QString GetShareCell(const QString& AKey, int ACol);
void SetShareCell(const QString& AKey, int ACol, const QString& AText, const QString& AText2 = {}, int ACol2 = -1);
