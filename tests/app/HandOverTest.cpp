/*
 * Checks the two filters applied to what is handed over. A path is accepted only when it is
 * absolute and names an existing plain file. A caller id is taken only as a whole integer, either
 * from text or from a 64-bit number, and is refused when too large, as 99999999999 and 2^40 are
 * here.
 */
#include "app/HandOver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(HandOver, OnlyAbsolutePathsToExistingFiles)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"picture.png"_s);
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();

    EXPECT_TRUE(IsAcceptableHandOverPath(picture));
    const QString refused[] = {
        QString(),
        u"picture.png"_s,                   // relative
        dir.path(),                         // a folder
        dir.filePath(u"missing.png"_s),     // not there
        picture + QChar(0) + u"x"_s,        // embedded NUL
        u"/"_s + QString(5000, u'a'),       // too long
    };
    // Each entry breaks one rule. The message shows only the first 60 characters, so the
    // 5000-character path stays readable.
    for (const QString& p : refused)
        EXPECT_FALSE(IsAcceptableHandOverPath(p)) << p.left(60).toStdString();
}

TEST(HandOver, CallerIdsMustBeIntegers)
{
    // " 2 " gives 2, so surrounding spaces are trimmed, while a trailing letter as in "2x" refuses
    // the whole text.
    EXPECT_EQ(ParseCallerId(u" 2 "_s), 2);
    EXPECT_EQ(ParseCallerId(u"-1"_s), -1);
    EXPECT_EQ(ParseCallerId(u"2x"_s), std::nullopt);
    EXPECT_EQ(ParseCallerId(QString()), std::nullopt);
    EXPECT_EQ(ParseCallerId(u"99999999999"_s), std::nullopt);
    EXPECT_EQ(ParseCallerId(qint64(7)), 7);
    EXPECT_EQ(ParseCallerId(qint64(1) << 40), std::nullopt);
}
