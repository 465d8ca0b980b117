#pragma once
// The texts of the user interface in Chinese and English. A text is
// addressed by its section and index ("s:i"): section 0 the application
// (titles, tray, general messages), 1 the editor, 2 dialogs, 4 print,
// 5 gallery, 7 capture. The language is LangIndex (0 Chinese, 2 English).
//
// The table is written in UTF-8 files embedded under ":/lang/", one text a
// line: "section:index<TAB>Chinese<TAB>English". Lines starting with "#" and
// blank lines are skipped; "\n" and "\t" inside a text stand for a line
// break and a tab. Every file of the folder is merged at the first lookup.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct TTextId {
    int Section;
    int Index;
};

// The text in the language of LangIndex, with ":" appended when asked; an
// id the table lacks gives "s:i" so that a missing text shows where it is.
QString LangText(int Section, int Index, bool WithColon = false);
inline QString LangText(TTextId Id, bool WithColon = false)
{
    return LangText(Id.Section, Id.Index, WithColon);
}

// One line of a table file, decoded.
struct TLangEntry {
    TTextId Id;
    QString Chinese;
    QString English;
    QString Origin; // "file:line", for messages about the entry
};

// Table files merged in the order they are added. An id given twice keeps
// its first text; the second is recorded as a problem, never overwrites.
class TLangTable {
public:
    void AddFile(const QString& FileName, const QByteArray& Utf8);
    const TLangEntry* Find(TTextId Id) const;
    // Every entry added, duplicates included, in file and line order.
    const std::vector<TLangEntry>& Entries() const { return FEntries; }
    // Malformed lines and repeated ids; empty when the table is sound.
    const QStringList& Problems() const { return FProblems; }

private:
    std::vector<TLangEntry> FEntries;
    QHash<quint64, std::size_t> FFirstById;
    QStringList FProblems;
};

// Reads one table file. A line that is not "s:i<TAB>text<TAB>text" is left
// out and described in Errors.
std::vector<TLangEntry> ParseLangFile(const QString& FileName, const QByteArray& Utf8, QStringList& Errors);

// The table embedded in the program, read at the first call.
const TLangTable& EmbeddedLangTable();
