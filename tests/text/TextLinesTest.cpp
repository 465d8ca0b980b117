// Joining read words into lines: Chinese side by side, Latin with spaces.

#include "text/TextLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Words of height 14 placed from left to right with the given gaps.
ka::TTextLine LineOf(std::initializer_list<std::pair<QString, int>> WordsAndGaps)
{
    ka::TTextLine Line;
    int X = 0;
    for (const auto& [Text, Gap] : WordsAndGaps) {
        X += Gap;
        const int Width = 10 * int(Text.size());
        Line.Words.push_back({Text, QRect(X, 0, Width, 14), 90});
        X += Width;
    }
    return Line;
}

} // namespace

TEST(TextLines, ChineseJoinsWithoutSpacesAndLatinKeepsThem)
{
    const struct {
        ka::TTextLine Line;
        QString Expected;
    } Cases[] = {
        {LineOf({{u"Save"_s, 0}, {u"changes?"_s, 5}}), u"Save changes?"_s},
        {LineOf({{u"无"_s, 0}, {u"法"_s, 6}, {u"打"_s, 6}, {u"开"_s, 1}}), u"无法打开"_s},
        // Chinese next to Latin: a space only where the picture has a gap.
        {LineOf({{u"使用"_s, 0}, {u"Python"_s, 8}, {u"编程"_s, 1}}), u"使用 Python编程"_s},
        {LineOf({{u"文件"_s, 0}, {u"，"_s, 1}, {u"好"_s, 1}}), u"文件，好"_s},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Case.Line.Text(), Case.Expected);
}

TEST(TextLines, WordStartsPointIntoTheJoinedText)
{
    const ka::TTextLine Line = LineOf({{u"电"_s, 0}, {u"话"_s, 6}, {u"138"_s, 8}, {u"mail"_s, 4}});
    std::vector<qsizetype> Starts;
    const QString Text = Line.Text(&Starts);
    ASSERT_EQ(Starts.size(), Line.Words.size());
    for (std::size_t i = 0; i < Starts.size(); ++i)
        EXPECT_EQ(Text.mid(Starts[i], Line.Words[i].Text.size()), Line.Words[i].Text);
}
