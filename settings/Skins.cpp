/*
 * Reads skin files into a palette and a style sheet and keeps the process-wide choice of skin. A
 * skin file lists "Role = #RRGGBB" lines, then a "[style]" line after which everything is style
 * sheet. ParseSkinFile checks both parts, and OversizedSkinValue scans the sheet for lengths
 * beyond the MaxSkin limits. The chosen skin is stored by name in the configuration table's
 * properties and read back by StoredSkinIndex, while CurrentSkinIndex is the skin of this run.
 */
#include "settings/Skins.h"

#include "settings/Global.h"

#include "common/KaOutsideFile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Palette lines may name only these roles, matched exactly, case included.
const QStringList PaletteRoles = {
    QStringLiteral("Window"),        QStringLiteral("WindowText"),      QStringLiteral("Base"),
    QStringLiteral("AlternateBase"), QStringLiteral("Text"),            QStringLiteral("Button"),
    QStringLiteral("ButtonText"),    QStringLiteral("BrightText"),      QStringLiteral("Highlight"),
    QStringLiteral("HighlightedText"), QStringLiteral("ToolTipBase"),   QStringLiteral("ToolTipText"),
    QStringLiteral("Light"),         QStringLiteral("Midlight"),        QStringLiteral("Mid"),
    QStringLiteral("Dark"),          QStringLiteral("Shadow"),          QStringLiteral("PlaceholderText"),
    QStringLiteral("Link"),
};

std::optional<unsigned> ParseColor(QStringView Text)
{
    // The value must be '#' and six more characters that toUInt reads as base 16.
    if (Text.size() != 7 || !Text.startsWith(u'#'))
        return std::nullopt;
    bool ok = false;
    const unsigned value = Text.mid(1).toUInt(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

// Starts as DawnSkin and changes only through SetCurrentSkin, which ignores indexes out of range.
int CurrentSkin = DawnSkin;

} // namespace

QString SkinName(int Index)
{
    return Index >= 0 && Index < SkinCount ? QString::fromUtf16(SkinSchemes[Index].Name) : QString();
}

int SkinIndexOf(const QString& Name)
{
    for (int i = 0; i < SkinCount; ++i)
        if (Name == SkinName(i))
            return i;
    return -1;
}

QString SkinFileName(const QString& AppDir, int Index)
{
    return AppDir + QStringLiteral("Skin/") + SkinName(Index) + QStringLiteral(".skn");
}

bool SkinAvailable(const QString& AppDir, int Index)
{
    // DawnSkin is built in through DawnSkinLook and needs no file; every other skin needs its .skn
    // file under AppDir's Skin folder.
    return Index == DawnSkin || (Index >= 0 && Index < SkinCount && QFileInfo(SkinFileName(AppDir, Index)).isFile());
}

int StoredSkinIndex(const QString& AppDir)
{
    // An unknown name gives -1, and a skin whose file has gone is unavailable; both fall back to
    // DawnSkin.
    const int Index = SkinIndexOf(ConfigDT->Props(ConfigPropSkin).Text());
    return SkinAvailable(AppDir, Index) ? Index : DawnSkin;
}

int CurrentSkinIndex()
{
    return CurrentSkin;
}

void SetCurrentSkin(int Index)
{
    if (Index >= 0 && Index < SkinCount)
        CurrentSkin = Index;
}

void StoreSkinChoice(int Index)
{
    if (Index >= 0 && Index < SkinCount)
        ConfigDT->Props(ConfigPropSkin).SetText(SkinName(Index));
}

QString OversizedSkinValue(const QString& StyleSheet)
{
    // Lengths are looked for in declarations ("name: value"), outside
    // strings and brackets (colours and gradient positions live there);
    // selectors and comments hold none.
    static const QRegularExpression Comment(QStringLiteral(R"(/\*.*?(\*/|$))"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The lookbehind skips digits that continue a word, a hex colour, a decimal or a minus-joined
    // name, so "h1" or "#100" are not read as lengths. Group 2 takes the unit.
    static const QRegularExpression Number(QStringLiteral(R"((?<![\w#.\\-])[-+]?(\d+\.?\d*|\.\d+)([a-zA-Z%\\]*))"));
    const QString sheet = QString(StyleSheet).remove(Comment);
    QString piece;
    // The property is the text before the piece's first colon; without a colon the whole piece is
    // scanned with no property. Any unit other than px, pt, em or ex counts as too large. A bare
    // number is held to 1000 for font-weight and opacity and to MaxSkinPixels otherwise, so
    // "opacity: 2000" returns "2000".
    const auto check = [&]() -> QString {
        const qsizetype colon = piece.indexOf(u':');
        const QString property = piece.left(std::max<qsizetype>(colon, 0)).trimmed().toLower();
        const bool unitless = property == u"font-weight" || property == u"opacity";
        for (auto it = Number.globalMatch(piece, colon + 1); it.hasNext();) {
            const auto match = it.next();
            const double value = std::abs(match.captured(1).toDouble());
            const QString unit = match.captured(2).toLower();
            const bool within = unit.isEmpty() ? value <= (unitless ? 1000 : MaxSkinPixels)
                                : unit == u"px"                   ? value <= MaxSkinPixels
                                : unit == u"pt"                   ? value <= MaxSkinPoints
                                : unit == u"em" || unit == u"ex"  ? value <= MaxSkinEms
                                                                  : false;
            if (!within)
                return match.captured(0).trimmed();
        }
        return {};
    };
    int depth = 0;
    QChar quote;
    for (const QChar c : sheet) {
        if (!quote.isNull()) {
            // Inside quotes only the closing quote matters; nothing there joins the piece.
            quote = c == quote ? QChar() : quote;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A stray ')' cannot drive the depth below zero.
            depth = std::max(depth - 1, 0);
        } else if (depth == 0 && c == u'{') {
            piece.clear(); // a selector
        } else if (depth == 0 && (c == u';' || c == u'}')) {
            if (const QString found = check(); !found.isEmpty())
                return found;
            piece.clear();
        } else if (depth == 0) {
            piece += c;
        }
    }
    // The last declaration may end without ';' or '}'.
    return check();
}

TSkinLook ParseSkinFile(const QByteArray& Utf8)
{
    TSkinLook look;
    const QString text = QString::fromUtf8(Utf8);
    const QStringList lines = text.split(u'\n');
    qsizetype n = 0;
    for (; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line == QStringLiteral("[style]"))
            break;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString role = line.left(eq).trimmed();
        const auto color = eq > 0 ? ParseColor(QStringView(line).mid(eq + 1).trimmed()) : std::nullopt;
        // A bad line is reported with its 1-based number and skipped; the rest of the palette
        // still counts.
        if (!color || !PaletteRoles.contains(role)) {
            look.Problems << QStringLiteral("line %1: not \"Role = #RRGGBB\" with a known role").arg(n + 1);
            continue;
        }
        look.Palette.emplace_back(role, *color);
    }
    if (n < lines.size()) {
        const QString sheet = lines.mid(n + 1).join(u'\n');
        // A sheet naming files is dropped whole, yet it is still checked for oversized values.
        if (sheet.contains(QStringLiteral("url("), Qt::CaseInsensitive))
            look.Problems << QStringLiteral("the style sheet names files and is left out");
        else
            look.StyleSheet = sheet;
        look.Oversized = OversizedSkinValue(sheet);
    }
    return look;
}

TSkinLook DawnSkinLook()
{
    // Silver white: the style's own palette with lighter panels.
    return ParseSkinFile("Window = #EFEEEC\n"
                         "Button = #E6E4E1\n"
                         "AlternateBase = #F6F5F3\n"
                         "Highlight = #4A79B5\n"
                         "HighlightedText = #FFFFFF\n"
                         "[style]\n"
                         "QToolBar#CommandBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FBFAF9, "
                         "stop:1 #E3E1DE); border-bottom: 1px solid #C9C5C0; }\n");
}

std::optional<TSkinLook> LoadSkinFile(const QString& FileName)
{
    // Reading is capped at MaxSkinFileSize; when ReadOutsideFile gives no bytes, there is no look
    // at all.
    const auto bytes = ka::ReadOutsideFile(FileName, MaxSkinFileSize);
    if (!bytes)
        return std::nullopt;
    return ParseSkinFile(*bytes);
}
