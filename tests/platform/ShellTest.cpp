/*
 * Exercises the shell helpers with small sh scripts in temporary folders. IsProgramFile must
 * accept the test binary and an executable script, and reject a script without the execute bit, an
 * executable text file without a #! line, a folder and a missing path. RunProgram must split its
 * parameter text into separate arguments that no shell interprets, look bare names up in PATH, and
 * give nullopt when nothing starts. Each script writes its arguments to a .out file, which
 * WaitForLines polls for.
 */
#include "platform/Shell.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A failing ASSERT_TRUE in this void helper returns only from the helper, so the calling test goes
// on.
void WriteFile(const QString& path, const QByteArray& bytes, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) {
        // Only the owner's execute bit is added to the file's existing permissions.
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
}

// The lines a started program wrote, once it has written them.
QStringList WaitForLines(const QString& path)
{
    const QDeadlineTimer deadline(10000);
    // The script renames its output into place, so once the file exists it is complete; after 10
    // seconds the read is tried anyway and gives an empty list if the file is absent.
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Writes its arguments one per line to "<script>.out" (renamed into place
// so that a reader never sees half of it).
const QByteArray ArgumentWriter = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";

} // namespace

TEST(Shell, OnlyFilesTheKernelWouldRunArePrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath(u"script"_s), ArgumentWriter, true);
    WriteFile(dir.filePath(u"script-not-executable"_s), ArgumentWriter, false);
    // What a drive that marks every file executable shows of a text file.
    WriteFile(dir.filePath(u"notes.txt"_s), "touch pwned\n", true);

    EXPECT_TRUE(ka::IsProgramFile(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(ka::IsProgramFile(dir.filePath(u"script"_s)));
    EXPECT_FALSE(ka::IsProgramFile(dir.filePath(u"script-not-executable"_s)));
    // The execute bit alone is not enough: a text file without a #! line must not count as a
    // program.
    EXPECT_FALSE(ka::IsProgramFile(dir.filePath(u"notes.txt"_s)));
    EXPECT_FALSE(ka::IsProgramFile(dir.path()));
    EXPECT_FALSE(ka::IsProgramFile(dir.filePath(u"missing"_s)));
}

TEST(Shell, ParametersReachTheProgramAsDataNotAsShellText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(u"show args"_s);
    WriteFile(script, ArgumentWriter, true);

    // The expected lines show that double quotes group words, while ;, $IFS, $(...), backticks and
    // non-ASCII text reach the script literally.
    const auto pid = ka::RunProgram(script, u"\"two words\" a;touch$IFS'pwned' $(id) `id` \u4e2d\u6587"_s);
    ASSERT_TRUE(pid.has_value());
    EXPECT_GT(*pid, 0);
    EXPECT_EQ(WaitForLines(script + u".out"_s),
              (QStringList{u"two words"_s, u"a;touch$IFS'pwned'"_s, u"$(id)"_s, u"`id`"_s, u"\u4e2d\u6587"_s}));
    // Had a shell run the text, touch would have created this file.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"pwned"_s)));
}

TEST(Shell, BareNamesAreFoundInPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath(u"quillet-test-tool"_s), ArgumentWriter, true);
    const QByteArray oldPath = qgetenv("PATH");
    // The tool's folder goes first in PATH, and the old value is restored right after the call,
    // before any assertion could return early.
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + oldPath);
    const auto pid = ka::RunProgram(u"quillet-test-tool"_s, u"found"_s);
    qputenv("PATH", oldPath);

    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(WaitForLines(dir.filePath(u"quillet-test-tool.out"_s)), QStringList{u"found"_s});
}

TEST(Shell, NothingStartsForMissingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(ka::RunProgram(dir.filePath(u"missing"_s)), std::nullopt);
    EXPECT_EQ(ka::RunProgram(u"quillet-no-such-program"_s), std::nullopt);
    // An empty program name starts nothing either.
    EXPECT_EQ(ka::RunProgram(QString()), std::nullopt);
}
