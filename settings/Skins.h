#pragma once
// The colour schemes ("skins") of the user interface: four schemes, of
// which "Dawn" is built in and the others are scheme files beside the
// program, "Skin/<name>.skn". The scheme in use is kept by name in
// property cell 2 of the configuration.
//
// A scheme file is UTF-8 text of "Role = #RRGGBB" lines naming palette
// colours (Window, WindowText, Base, AlternateBase, Text, Button,
// ButtonText, BrightText, Highlight, HighlightedText, ToolTipBase,
// ToolTipText, Light, Midlight, Mid, Dark, Shadow, PlaceholderText, Link),
// then, after a line "[style]", a style sheet. "#" starts a comment line
// before "[style]".

#include "settings/LangText.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

struct TSkinScheme {
    const char16_t* Name;
    TTextId Title;
    int LabelColor; // tool-group captions; 0x00BBGGRR as in tables
    int PanelColor; // lists and panels
};

inline constexpr TSkinScheme SkinSchemes[] = {
    {u"Charm", {1, 9800}, 0xE9D6C9, 0xEEE7E1},
    {u"Laconic", {1, 9801}, 0xC0C0C0, 0xE6E6E6},
    {u"Dawn", {1, 9802}, 0xD6CFC9, 0xE8E6E3},
    {u"Cool", {1, 9803}, 0xD3CBC5, 0xEAE7E3},
};
inline constexpr int SkinCount = int(std::size(SkinSchemes));
inline constexpr int DawnSkin = 2;
inline constexpr int ConfigPropSkin = 2;
inline constexpr qint64 MaxSkinFileSize = 256 * 1024;

QString SkinName(int Index);
// The index of a scheme name (case as written), -1 for names not in the table.
int SkinIndexOf(const QString& Name);
QString SkinFileName(const QString& AppDir, int Index);
// "Dawn" always; the others when their file exists.
bool SkinAvailable(const QString& AppDir, int Index);

// The scheme the configuration names, "Dawn" when it names none or its
// file is gone.
int StoredSkinIndex(const QString& AppDir);

// The scheme in use in this run. A scheme used for this run only (the
// chosen one's file is gone) leaves the stored choice alone; the user's
// choice from the menu is stored.
int CurrentSkinIndex();
void SetCurrentSkin(int Index);
void StoreSkinChoice(int Index);

// The largest sizes a scheme's style sheet may set: room for any border,
// padding or icon, far from sizes that make every window huge.
inline constexpr double MaxSkinPixels = 64;
inline constexpr double MaxSkinPoints = 48;
inline constexpr double MaxSkinEms = 4;

struct TSkinLook {
    std::vector<std::pair<QString, unsigned>> Palette; // role name, 0xRRGGBB
    QString StyleSheet;
    QStringList Problems; // lines left out, for the log
    QString Oversized;    // a size beyond the bounds: the scheme is not used
};

// Reads a scheme file's text. Unknown roles, malformed colours and lines
// are left out and described in Problems; a style sheet that names files
// (url(...)) is left out as a whole, as the look must not read other files.
// A sheet that sets a length beyond the bounds above (or in a unit we do
// not know) names it in Oversized.
TSkinLook ParseSkinFile(const QByteArray& Utf8);
// The first size in a style sheet beyond the bounds, as written; empty when
// every size is within them.
QString OversizedSkinValue(const QString& StyleSheet);
// The built-in look of "Dawn".
TSkinLook DawnSkinLook();
// The file of a scheme; nullopt when it is missing, not a regular file or
// larger than MaxSkinFileSize.
std::optional<TSkinLook> LoadSkinFile(const QString& FileName);
