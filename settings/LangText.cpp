/*
 * Parses the tab-separated text files embedded under the lang resource folder into one table and
 * answers lookups in the current language. ParseLangFile decodes lines into entries.
 * TLangTable::AddFile merges them, keeping a hash from a packed id to the first entry's position.
 * EmbeddedLangTable builds the table once, on the first LangText call.
 */
#include "settings/LangText.h"

#include "settings/Global.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

const QString TableFolder = QStringLiteral(":/lang/");

quint64 Key(TTextId Id)
{
    // The section goes in the high 32 bits and the index in the low, so 7:3 becomes
    // 0x0000000700000003. ParseId rejects negative parts, so distinct ids never share a key.
    return (quint64(quint32(Id.Section)) << 32) | quint32(Id.Index);
}

// Only "\n" and "\t" are escapes; any other backslash is kept as written.
QString Unescape(QStringView Text)
{
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A trailing lone backslash has no next character and is kept.
        if (Text[i] == u'\\' && i + 1 < Text.size() && (Text[i + 1] == u'n' || Text[i + 1] == u't')) {
            out += Text[i + 1] == u'n' ? u'\n' : u'\t';
            ++i;
        } else {
            out += Text[i];
        }
    }
    return out;
}

bool ParseId(QStringView Text, TTextId& Id)
{
    const qsizetype colon = Text.indexOf(u':');
    if (colon < 0)
        return false;
    bool sectionOk = false, indexOk = false;
    Id.Section = Text.left(colon).toInt(&sectionOk);
    Id.Index = Text.mid(colon + 1).toInt(&indexOk);
    return sectionOk && indexOk && Id.Section >= 0 && Id.Index >= 0;
}

TLangTable LoadEmbeddedTable()
{
    TLangTable table;
    // Files are merged in name order, which decides which text of a repeated id wins; a file that
    // cannot be opened is skipped without a problem.
    const QStringList files = QDir(TableFolder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(TableFolder + name);
        if (file.open(QIODevice::ReadOnly))
            table.AddFile(name, file.readAll());
    }
    return table;
}

} // namespace

std::vector<TLangEntry> ParseLangFile(const QString& FileName, const QByteArray& Utf8, QStringList& Errors)
{
    std::vector<TLangEntry> entries;
    QString content = QString::fromUtf8(Utf8);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    const QStringList lines = content.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Line numbers count blank and comment lines too, so n + 1 is the line as an editor shows
        // it.
        const QString origin = FileName + u':' + QString::number(n + 1);
        // There must be exactly three fields: a literal tab inside a text would add a field and
        // reject the line, hence the \t escape.
        const QList<QStringView> fields = line.split(u'\t');
        TLangEntry entry;
        if (fields.size() != 3) {
            Errors << origin + QStringLiteral(": expected an id and two texts separated by tabs");
        } else if (!ParseId(fields[0], entry.Id)) {
            Errors << origin + QStringLiteral(": the id is not \"section:index\"");
        } else {
            entry.Chinese = Unescape(fields[1]);
            entry.English = Unescape(fields[2]);
            entry.Origin = origin;
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

void TLangTable::AddFile(const QString& FileName, const QByteArray& Utf8)
{
    for (TLangEntry& entry : ParseLangFile(FileName, Utf8, FProblems)) {
        const auto first = FFirstById.constFind(Key(entry.Id));
        if (first != FFirstById.constEnd())
            FProblems << entry.Origin + QStringLiteral(": %1:%2 is already given at %3")
                                            .arg(entry.Id.Section)
                                            .arg(entry.Id.Index)
                                            .arg(FEntries[*first].Origin);
        else
            FFirstById.insert(Key(entry.Id), FEntries.size());
        // A duplicate is still appended so Entries shows it, but the hash keeps pointing at the
        // first.
        FEntries.push_back(std::move(entry));
    }
}

const TLangEntry* TLangTable::Find(TTextId Id) const
{
    const auto first = FFirstById.constFind(Key(Id));
    return first == FFirstById.constEnd() ? nullptr : &FEntries[*first];
}

const TLangTable& EmbeddedLangTable()
{
    static const TLangTable table = LoadEmbeddedTable();
    return table;
}

QString LangText(int Section, int Index, bool WithColon)
{
    const TLangEntry* entry = EmbeddedLangTable().Find({Section, Index});
    // Any LangIndex other than 0 reads the English column.
    QString text = !entry         ? QString::number(Section) + u':' + QString::number(Index)
                   : LangIndex == 0 ? entry->Chinese
                                    : entry->English;
    if (WithColon)
        text += u':';
    return text;
}
