/*
 * Tests the file helpers: splitting a path into name and extension, adding the extension a save
 * filter asks for, and listing a folder's files by extension. It also checks a file's size and
 * times, the version reported for a program, and which raw name bytes survive as text. Files are
 * created in temporary folders, and each case list pairs an input with its expected result.
 */
#include "common/KaFileUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace ka;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT inside a void helper leaves only this helper, so the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

} // namespace

TEST(KaFileUtils, NameAndExtension)
{
    // Only the last dot of the file name splits off the extension. A dot in a folder name, or a
    // trailing dot, gives an empty extension, and letter case is kept.
    const struct {
        QString path, name, ext;
    } cases[] = {
        {u"pics/a.b.png"_s, u"a.b"_s, u"png"_s},
        {u"photo"_s, u"photo"_s, u""_s},
        {u"shots.v2/photo"_s, u"photo"_s, u""_s},
        {u"a."_s, u"a"_s, u""_s},
        {u"dir/\u4e2d\u6587.JPG"_s, u"\u4e2d\u6587"_s, u"JPG"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameWithoutExt(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(ExtWithoutDot(c.path), c.ext) << c.path.toStdString();
    }
}

TEST(KaFileUtils, EnsureExtension)
{
    // The index picks one entry of the comma list, and the name gains that extension unless it
    // already ends with it. A chosen "*" keeps any existing extension, otherwise adds defaultExt,
    // and with an empty defaultExt leaves the name unchanged.
    const struct {
        QString name, filters;
        int index;
        QString defaultExt, result;
    } cases[] = {
        {u"A"_s, u"jpg,png,gif,bmp"_s, 0, u""_s, u"A.jpg"_s},
        {u"A.jpg"_s, u"jpg,png,gif,bmp"_s, 0, u""_s, u"A.jpg"_s},
        {u"A.JPG"_s, u"jpg,png,gif,bmp"_s, 0, u""_s, u"A.JPG.jpg"_s}, // the comparison is exact
        {u"A.jpg"_s, u"jpg,png,gif,bmp"_s, 1, u""_s, u"A.jpg.png"_s},
        {u"A"_s, u"jpg,png,gif,bmp"_s, 3, u"png"_s, u"A.bmp"_s},
        {u"A"_s, u"png,*"_s, 1, u"bmp"_s, u"A.bmp"_s},
        {u"A.x"_s, u"png,*"_s, 1, u"bmp"_s, u"A.x"_s},
        {u"A"_s, u"png,*"_s, 1, u""_s, u"A"_s},
        {u"shots.v2/A"_s, u"png,*"_s, 1, u"bmp"_s, u"shots.v2/A.bmp"_s}, // a dot in a folder is no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnsureExtension(c.name, c.filters, c.index, c.defaultExt), c.result)
            << c.name.toStdString() << " #" << c.index;
    // An index outside the list, here 2 of two entries or -1, throws instead of being clamped.
    EXPECT_THROW(EnsureExtension(u"A"_s, u"jpg,png"_s, 2, {}), std::out_of_range);
    EXPECT_THROW(EnsureExtension(u"A"_s, u"jpg,png"_s, -1, {}), std::out_of_range);
}

TEST(KaFileUtils, ListFilesTakesOnlyVisiblePlainFilesOfTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder holds two jpg files differing in case, a png, a hidden jpg, a file without an
    // extension, and a folder named folder.jpg with more inside it.
    for (const QString& name : {u"b.jpg"_s, u"A.JPG"_s, u"c.png"_s, u".hidden.jpg"_s, u"noext"_s})
        WriteFile(dir.filePath(name), "x");
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"folder.jpg/deeper.jpg"_s));
    WriteFile(dir.filePath(u"folder.jpg/inner.jpg"_s), "x");

    // Matching ignores case. Hidden files and folders are skipped even when their names match, and
    // nothing below the folder is searched. With true the paths are full, and a trailing slash on
    // the folder changes nothing.
    EXPECT_EQ(ListFiles(dir.path(), u"jpg"_s, false), (QStringList{u"A.JPG"_s, u"b.jpg"_s}));
    EXPECT_EQ(ListFiles(dir.path() + u'/', u"png"_s, true), QStringList{dir.filePath(u"c.png"_s)});
    EXPECT_EQ(ListFiles(dir.path(), u"png"_s, true), QStringList{dir.filePath(u"c.png"_s)});
    EXPECT_EQ(ListFiles(dir.path(), u"*"_s, false), (QStringList{u"A.JPG"_s, u"b.jpg"_s, u"c.png"_s, u"noext"_s}));
    // No match gives an empty list, while a missing folder or a file given as the folder gives
    // nullopt.
    EXPECT_EQ(ListFiles(dir.path(), u"gif"_s, false), QStringList());

    EXPECT_EQ(ListFiles(dir.filePath(u"missing"_s), u"jpg"_s, false), std::nullopt);
    EXPECT_EQ(ListFiles(dir.filePath(u"c.png"_s), u"*"_s, false), std::nullopt);
}

TEST(KaFileUtils, SizeAndTimesOfFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"five.bin"_s);
    WriteFile(file, "12345");
    // The access time is set a day after the modification time so that the two cannot be mixed up.
    const QDateTime written(QDate(2019, 5, 17), QTime(13, 45, 10));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        ASSERT_TRUE(f.setFileTime(written.addDays(1), QFileDevice::FileAccessTime));
    }
    EXPECT_EQ(FileSizeOf(file), 5);
    EXPECT_EQ(FileTimeOf(file, TFileTimeKind::ftLastWrite), written);
    EXPECT_EQ(FileTimeOf(file, TFileTimeKind::ftLastAccess), written.addDays(1));
    // Times come back in local time. The creation time is only checked for validity.
    EXPECT_EQ(FileTimeOf(file, TFileTimeKind::ftLastWrite).timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(FileTimeOf(file, TFileTimeKind::ftCreation).isValid());
    EXPECT_EQ(FileDateOf(file, TFileTimeKind::ftLastWrite), written);

    // For a missing path and for a folder, the size is -1 and the time is invalid, while
    // FileDateOf gives this fixed fallback.
    const QDateTime fallback(QDate(2001, 1, 1), QTime(0, 0));
    for (const QString& notAFile : {dir.filePath(u"missing"_s), dir.path()}) {
        EXPECT_EQ(FileSizeOf(notAFile), -1);
        EXPECT_FALSE(FileTimeOf(notAFile, TFileTimeKind::ftCreation).isValid());
        EXPECT_EQ(FileDateOf(notAFile, TFileTimeKind::ftLastWrite), fallback);
    }
}

TEST(KaFileUtils, FileVersionStringAnswersOnlyForTheRunningProgram)
{
    // The application version is process-wide, so it is saved here and put back at the end.
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(u"1.2.3.4"_s);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString other = dir.filePath(u"other"_s);
    WriteFile(other, "x");

    // Only the running program's own path answers, with the version just set. Another existing
    // file and a missing path both give an empty string.
    EXPECT_EQ(FileVersionString(QCoreApplication::applicationFilePath()), u"1.2.3.4"_s);
    EXPECT_EQ(FileVersionString(other), QString());
    EXPECT_EQ(FileVersionString(dir.filePath(u"missing"_s)), QString());
    QCoreApplication::setApplicationVersion(before);
}

TEST(KaFileUtils, OnlyNamesThatSurviveAsTextAreKept)
{
    // Names are raw bytes. Well-formed UTF-8 is kept, but the byte 0xFE, which UTF-8 never uses,
    // and a three-byte character cut after two bytes are both refused.
    const struct {
        QByteArray Name;
        bool Kept;
    } cases[] = {
        {"p.png", true},
        {"\xE5\x9B\xBE.png", true}, // UTF-8
        {"o\xFE.png", false},
        {"\xE5\x9B.png", false}, // cut in the middle of a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepsFileNameBytes(c.Name), c.Kept) << c.Name.toStdString();
}
