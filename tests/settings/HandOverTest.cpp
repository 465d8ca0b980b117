/*
 * Tests the checks on what reaches the program from outside. IsAcceptableHandOverPath takes only
 * absolute paths to existing files. ParseCallerId takes whole numbers in range, from text or from
 * an integer. CommandLineArguments turns argv into text, refusing names that would not convert
 * back unchanged.
 */
#include "settings/HandOver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

TEST(HandOver, OnlyAbsolutePathsToExistingFiles)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"picture.png"_s);
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();

    // The path of a file that really exists is the one accepted case; each refused entry below
    // breaks one condition.
    EXPECT_TRUE(IsAcceptableHandOverPath(picture));
    const QString refused[] = {
        QString(),
        u"picture.png"_s,                   // relative
        dir.path(),                         // a folder
        dir.filePath(u"missing.png"_s),     // not there
        picture + QChar(0) + u"x"_s,        // embedded NUL
        u"/"_s + QString(5000, u'a'),       // too long
    };
    for (const QString& p : refused)
        EXPECT_FALSE(IsAcceptableHandOverPath(p)) << p.left(60).toStdString();
}

TEST(HandOver, CallerIdsMustBeIntegers)
{
    // Spaces around the number and a leading minus are accepted.
    EXPECT_EQ(ParseCallerId(u" 2 "_s), 2);
    EXPECT_EQ(ParseCallerId(u"-1"_s), -1);
    EXPECT_EQ(ParseCallerId(u"2x"_s), std::nullopt);
    EXPECT_EQ(ParseCallerId(QString()), std::nullopt);
    // Numbers beyond the range ParseCallerId returns are refused, both as text and as a 64-bit
    // integer.
    EXPECT_EQ(ParseCallerId(u"99999999999"_s), std::nullopt);
    EXPECT_EQ(ParseCallerId(qint64(7)), 7);
    EXPECT_EQ(ParseCallerId(qint64(1) << 40), std::nullopt);
}

// A name that is not valid in the file-name encoding would come back as
// another name; it is refused, with the caller id that came with it.
TEST(HandOver, CommandLinePictureNamesMustSurviveAsText)
{
    struct Case {
        std::vector<const char*> Argv;
        QStringList Args;
        bool Refused;
    } Cases[] = {
        {{"quillet"}, {}, false},
        {{"quillet", "shot.png", "2"}, {u"shot.png"_s, u"2"_s}, false},
        {{"quillet", "\xe5\x9b\xbe.png"}, {u"\u56fe.png"_s}, false},
        {{"quillet", "o\xfe.png", "2"}, {}, true},
    };
    for (const Case& c : Cases) {
        QString Refused;
        // The result leaves out argv[0]; in the last case the byte 0xfe is not valid UTF-8, so the
        // whole list is empty and Refused is filled.
        EXPECT_EQ(CommandLineArguments(int(c.Argv.size()), c.Argv.data(), Refused), c.Args);
        EXPECT_EQ(!Refused.isEmpty(), c.Refused);
    }
}
