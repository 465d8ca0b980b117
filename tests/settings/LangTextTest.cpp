/*
 * Tests the text table. LangText picks a text by LangIndex: in these cases 0 gives the Chinese
 * text and 2 the English one, and a missing id falls back to the id itself. ParseLangFile reads
 * tab-separated lines and reports bad ones, TLangTable keeps the first of repeated ids, and the
 * embedded table is checked against every id the sources name. The InLanguage fixture puts the
 * global LangIndex back after each test so one test's language does not leak into the next.
 */
#include "settings/Global.h"
#include "settings/LangText.h"
#include "settings/Skins.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace {

class InLanguage : public testing::Test {
protected:
    void TearDown() override { LangIndex = saved; }
    // Captured when the fixture is constructed, before the test body changes LangIndex.
    const int saved = LangIndex;
};

// Gives section:index followed by where the entry came from, e.g. "3:7 (t.txt:3)", for failure
// messages.
QString Describe(const TLangEntry& Entry)
{
    return u"%1:%2 (%3)"_s.arg(Entry.Id.Section).arg(Entry.Id.Index).arg(Entry.Origin);
}

// The ids the code names: those declared in the texts headers and those
// asked for by number, read from the sources so that a new id without
// texts is noticed here.
std::vector<std::pair<QString, TTextId>> NamedTextIds()
{
    // Matches a decimal id pair written either as a TTextId variable's brace initializer or as the
    // first two arguments of LangText; capture 1 is the section and capture 2 the index, so
    // LangText(1, 149) yields {1, 149}.
    static const QRegularExpression named(uR"((?:TTextId\s+\w+\{|LangText\()(\d+),\s*(\d+)[,)}])"_s);
    std::vector<std::pair<QString, TTextId>> ids;
    for (QDirIterator it(QStringLiteral(QUILLET_SOURCE_DIR), {u"*.h"_s, u"*.cpp"_s}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        // QUILLET_SOURCE_DIR is a string literal, so sizeof also counts its terminating null; that
        // one extra character skips the separator after the directory and leaves a relative path.
        const QString relative = path.mid(qsizetype(sizeof(QUILLET_SOURCE_DIR)));
        // Build folders, the tests themselves and hidden folders are not scanned, so only ids
        // named by program code are counted.
        if (relative.startsWith(u"build"_s) || relative.startsWith(u"tests/"_s) || relative.startsWith(u'.'))
            continue;
        QFile source(path);
        // A file that cannot be opened is skipped rather than failing the scan.
        if (!source.open(QIODevice::ReadOnly))
            continue;
        for (auto m = named.globalMatch(QString::fromUtf8(source.readAll())); m.hasNext();) {
            const auto match = m.next();
            ids.push_back({relative, {match.captured(1).toInt(), match.captured(2).toInt()}});
        }
    }
    return ids;
}

} // namespace

TEST_F(InLanguage, TextFollowsLangIndexAndTakesAColonWhenAsked)
{
    struct Case {
        int Lang;
        TTextId Id;
        bool WithColon;
        QString Expected;
    };
    // The last two cases use an id with no entry: the result is section:index, and the colon is
    // still appended when asked.
    const Case cases[] = {
        {0, {0, 160}, false, u"Torvane Quillet 免费版"_s},
        {2, {0, 160}, false, u"Torvane Quillet Free"_s},
        {0, {1, 1}, false, u"未命名"_s},
        {2, {1, 1}, false, u"Untitled"_s},
        {0, {1, 237}, true, u"羽化:"_s},
        {2, {1, 237}, true, u"Feather:"_s},
        {2, {9, 4242}, false, u"9:4242"_s}, // missing: the id shows where the text belongs
        {0, {9, 4242}, true, u"9:4242:"_s},
    };
    for (const Case& c : cases) {
        LangIndex = c.Lang;
        EXPECT_EQ(LangText(c.Id, c.WithColon), c.Expected) << c.Id.Section << ':' << c.Id.Index << " in " << c.Lang;
    }
}

TEST_F(InLanguage, EmbeddedTextsDecodeLineBreaksAndKeepEdgeBlanks)
{
    LangIndex = 2;
    // Id 0:197 must come back with one real newline and no backslash-n left, showing the escape is
    // decoded when the embedded table is read.
    EXPECT_EQ(LangText(0, 197).count(u'\n'), 1);
    EXPECT_FALSE(LangText(0, 197).contains(u"\\n"_s));
    // The save question puts a quoted file name straight after this text.
    EXPECT_TRUE(LangText(1, 149).endsWith(u' '));
}

TEST(LangFile, DecodesEscapesAndReportsMalformedLines)
{
    const QByteArray file = "\xEF\xBB\xBF# comment\n"
                            "\n"
                            "3:7\tA\\nB\tC\\tD\\x\r\n"
                            "3:8\tonly two fields\n"
                            "x:9\tbad\tid\n"
                            "3:10\t\t\n";
    QStringList errors;
    const auto entries = ParseLangFile(u"t.txt"_s, file, errors);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Id.Section, 3);
    EXPECT_EQ(entries[0].Id.Index, 7);
    EXPECT_EQ(entries[0].Chinese, u"A\nB"_s);
    EXPECT_EQ(entries[0].English, u"C\tD\\x"_s);
    // Origin counts lines from 1, including the comment and the blank line.
    EXPECT_EQ(entries[0].Origin, u"t.txt:3"_s);
    EXPECT_EQ(entries[1].Id.Index, 10);
    EXPECT_TRUE(entries[1].English.isEmpty());
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(u"t.txt:4:"_s));
    EXPECT_TRUE(errors[1].startsWith(u"t.txt:5:"_s));
}

TEST(LangFile, AnIdGivenTwiceKeepsTheFirstTextAndIsReported)
{
    TLangTable table;
    // Both files give 1:5. The entry from a.txt, added first, stays, and the single problem names
    // both places, b.txt:2 and a.txt:1.
    table.AddFile(u"a.txt"_s, "1:5\tyi\tone\n");
    table.AddFile(u"b.txt"_s, "# other\n1:5\ter\ttwo\n");
    ASSERT_NE(table.Find({1, 5}), nullptr);
    EXPECT_EQ(table.Find({1, 5})->English, u"one"_s);
    EXPECT_EQ(table.Find({5, 1}), nullptr);
    ASSERT_EQ(table.Problems().size(), 1);
    EXPECT_TRUE(table.Problems()[0].contains(u"b.txt:2"_s));
    EXPECT_TRUE(table.Problems()[0].contains(u"a.txt:1"_s));
}

TEST(EmbeddedLangTable, HasNoMalformedLinesOrRepeatedIds)
{
    EXPECT_THAT(EmbeddedLangTable().Problems(), testing::IsEmpty());
}

TEST(EmbeddedLangTable, EveryTextExistsInBothLanguages)
{
    const TLangTable& table = EmbeddedLangTable();
    ASSERT_FALSE(table.Entries().empty());
    for (const TLangEntry& entry : table.Entries()) {
        EXPECT_FALSE(entry.Chinese.trimmed().isEmpty()) << Describe(entry).toStdString();
        EXPECT_FALSE(entry.English.trimmed().isEmpty()) << Describe(entry).toStdString();
    }
    // Requiring more than 100 matches shows the directory scan really found the sources, so an
    // empty scan cannot pass the lookup loop below unnoticed.
    const auto named = NamedTextIds();
    ASSERT_GT(named.size(), 100u) << "the sources were not read";
    for (const auto& [file, id] : named)
        EXPECT_NE(table.Find(id), nullptr) << id.Section << ':' << id.Index << " named in " << file.toStdString();
    // Scheme titles are looked up separately from the ids found by the source scan.
    for (const TSkinScheme& scheme : SkinSchemes)
        EXPECT_NE(table.Find(scheme.Title), nullptr) << "the title of the scheme " << QString::fromUtf16(scheme.Name).toStdString();
}
