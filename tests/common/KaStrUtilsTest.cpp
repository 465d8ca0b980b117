/*
 * Checks the string helpers: float cells that read back exactly in any locale, float parsing that
 * takes a point or a comma, human-readable sizes, dotted version comparison, padding, and random
 * text from chosen character kinds. The tests that switch the default QLocale to German set it
 * back to C before they end.
 */
#include "common/KaStrUtils.h"

#include "common/KaErrors.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

TEST(KaStrUtils, FloatsAreWrittenWithPointWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ka::FloatToCellText(0.82), QStringLiteral("0.82"));
    EXPECT_EQ(ka::FloatToCellText(-1.5), QStringLiteral("-1.5"));
    EXPECT_EQ(ka::FloatToCellText(3), QStringLiteral("3"));
    QLocale::setDefault(QLocale::c());
    // Each value must survive writing and reading bit for bit, so the text needs enough digits for
    // 1/3 and 1e-7. Because -0.0 compares equal to 0.0, its sign is not checked.
    for (double v : {0.1, 1.0 / 3.0, 1e-7, 123456.789, -0.0})
        EXPECT_EQ(ka::CellTextToFloat(ka::FloatToCellText(v)), v);
}

TEST(KaStrUtils, FloatsAreReadWithPointOrComma)
{
    // A comma serves as the decimal mark and outer spaces are trimmed. Trailing junk, a second
    // comma, an empty string and a non-ASCII digit all give no value.
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"0.5", 0.5}, {u"0,5", 0.5}, {u" 2.25 ", 2.25}, {u"-3", -3.0}, {u"+4", 4.0}, {u"1e3", 1000.0},
        {u"", std::nullopt}, {u"abc", std::nullopt}, {u"1.5x", std::nullopt}, {u"1,5,5", std::nullopt},
        {u"\u0661", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::CellTextToFloat(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    // Unreadable text falls back to the given default.
    EXPECT_EQ(ka::CellTextToFloatDef(QStringLiteral("x"), 7.5), 7.5);
}

TEST(KaStrUtils, SizeText)
{
    // Kilobytes are always whole: 1536 is 1.5 KB and rounds to 2, and 2560 is 2.5 KB and also
    // rounds to 2, halves going to even.
    constexpr std::int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    const struct {
        std::int64_t bytes;
        QString text;
    } cases[] = {
        {0, u"0 Bytes"_s},
        {1023, u"1023 Bytes"_s},
        {1024, u"1 KB"_s},
        {1536, u"2 KB"_s}, // 1.5 -> 2
        {2560, u"2 KB"_s}, // 2.5 -> 2
        {MB - 1, u"1024 KB"_s},
        {MB, u"1 MB"_s},
        {MB + MB / 2, u"1.5 MB"_s},
        {MB + MB / 4, u"1.2 MB"_s},     // 1.25 -> 1.2
        {MB + 3 * MB / 4, u"1.8 MB"_s}, // 1.75 -> 1.8
        {100 * MB, u"100 MB"_s},
        {100 * MB + MB / 2, u"100 MB"_s}, // above 100: whole, 100.5 -> 100
        {101 * MB + MB / 2, u"102 MB"_s},
        {150 * MB, u"150 MB"_s},
        {GB - 1, u"1024 MB"_s},
        {GB, u"1 GB"_s},
        {5 * GB / 2, u"2.5 GB"_s},
        {1500 * GB, u"1500 GB"_s},
    };
    // Below 100 MB or GB one decimal shows, rounded half to even: 1.25 gives 1.2 and 1.75 gives
    // 1.8. From 100 on the value is whole: 100.5 gives 100 and 101.5 gives 102. One byte short of
    // a unit stays in the smaller unit as 1024.
    for (const auto& c : cases)
        EXPECT_EQ(ka::SizeText(c.bytes), c.text) << c.bytes;

    // The decimal separator is the user's; whole numbers get no grouping.
    QLocale::setDefault(QLocale(QLocale::German));
    // German gives a comma here, and whole numbers like 1500 still get no thousands separator.
    EXPECT_EQ(ka::SizeText(MB + MB / 4), u"1,2 MB"_s);
    EXPECT_EQ(ka::SizeText(1023), u"1023 Bytes"_s);
    EXPECT_EQ(ka::SizeText(1500 * GB), u"1500 GB"_s);
    QLocale::setDefault(QLocale::c());
}

// The result is "=", "<" or ">", and it is empty when either side is empty. Parts compare as
// numbers, so 10 beats 9, and a trailing ".0" makes a version greater. A non-numeric part or an
// empty part between dots throws EConvertError.
TEST(KaStrUtils, CompareVersions)
{
    const struct {
        QString a, b, result;
    } cases[] = {
        {u"1.2.3"_s, u"1.2.3"_s, u"="_s}, {u"1.10"_s, u"1.9"_s, u">"_s},  {u"1.9"_s, u"1.10"_s, u"<"_s},
        {u"2"_s, u"10"_s, u"<"_s},         {u"1.2.0"_s, u"1.2"_s, u">"_s}, {u"1.2"_s, u"1.2.0"_s, u"<"_s},
        {u"3"_s, u"2.9.9"_s, u">"_s},      {u""_s, u"1"_s, u""_s},         {u"1"_s, u""_s, u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::CompareVersions(c.a, c.b), c.result) << c.a.toStdString() << " vs " << c.b.toStdString();
    EXPECT_THROW(ka::CompareVersions(u"1.2b"_s, u"1.2"_s), EConvertError);
    EXPECT_THROW(ka::CompareVersions(u"1..2"_s, u"1.1.2"_s), EConvertError);
}

// Padding goes on the left or on the right. Longer text is cut to its first width characters, and
// a width of zero or below gives an empty string.
TEST(KaStrUtils, PadText)
{
    const struct {
        QString text;
        int width;
        bool left;
        QString result;
    } cases[] = {
        {u"abc"_s, 5, true, u"00abc"_s}, {u"abc"_s, 5, false, u"abc00"_s}, {u"abcdef"_s, 3, true, u"abc"_s},
        {u"abc"_s, 3, false, u"abc"_s},  {u""_s, 2, true, u"00"_s},        {u"abc"_s, 0, true, u""_s},
        {u"abc"_s, -2, false, u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::PadText(c.text, c.width, u'0', c.left), c.result) << c.text.toStdString() << ' ' << c.width;
}

// Each kind bit adds its alphabet. Zero, or a value with no known bit such as 8, draws from all 62
// characters.
TEST(KaStrUtils, RandomTextDrawsOnlyAndEveryCharacterOfTheChosenKinds)
{
    const QString digits = u"0123456789"_s;
    const QString capitals = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    const QString small = u"abcdefghijklmnopqrstuvwxyz"_s;
    const QString all = digits + capitals + small;
    const struct {
        int kinds;
        QString alphabet;
    } cases[] = {
        {ka::rkDigits, digits},
        {ka::rkCapitals, capitals},
        {ka::rkSmall, small},
        {ka::rkDigits | ka::rkSmall, digits + small},
        {ka::rkCapitals | ka::rkSmall, capitals + small},
        {0, all},
        {8, all}, // no known kind: all, rather than drawing forever
    };
    for (const auto& c : cases) {
        const QString text = ka::RandomText(3000, c.kinds);
        ASSERT_EQ(text.size(), 3000);
        std::set<QChar> seen(text.begin(), text.end());
        // Missing one of 62 characters in 3000 fair draws has a chance below 1e-18.
        EXPECT_EQ(seen, std::set<QChar>(c.alphabet.begin(), c.alphabet.end())) << "kinds " << c.kinds;
    }
    // A length of zero or below gives an empty string.
    EXPECT_EQ(ka::RandomText(0, 0), QString());
    EXPECT_EQ(ka::RandomText(-3, 0), QString());
}
