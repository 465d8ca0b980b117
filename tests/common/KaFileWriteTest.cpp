// Whole-file writes never take a failure for success.

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "tests/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace ka;

namespace {

QByteArray Contents(const QString& FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A buffered save on a full disk used to replace the file with a truncated
// one and report success, or fail with "Unknown error".
TEST(KaFileWrite, AFailedWriteSaysWhyAndKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(u"a.png"_s);
    WriteFileAtomically(name, "earlier", TWriteTarget::wtOwnFile);
    for (const qsizetype size : {qsizetype(5000), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        const TFileSizeLimit limit(1000);
        try {
            WriteFileAtomically(name, QByteArray(size, 'x'), TWriteTarget::wtOwnFile);
            ADD_FAILURE() << "the write was reported as done";
        } catch (const EFileWriteError& e) {
            // The file meant, never the hidden one written first.
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(name)) << e.what();
            EXPECT_FALSE(text.contains(u".staged"_s)) << e.what();
            EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << e.what();
            EXPECT_EQ(QString::fromStdString(e.FileName()), name);
            EXPECT_EQ(e.ErrorNumber(), EFBIG);
        }
    }
    EXPECT_EQ(Contents(name), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"a.png"_s});
}

namespace {

enum class TKindAt { Missing, Regular, Link, Fifo, Folder, Device };

TKindAt KindAt(const QString& Name)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(Name).constData(), &info) != 0)
        return TKindAt::Missing;
    if (S_ISLNK(info.st_mode))
        return TKindAt::Link;
    if (S_ISREG(info.st_mode))
        return TKindAt::Regular;
    if (S_ISFIFO(info.st_mode))
        return TKindAt::Fifo;
    return S_ISDIR(info.st_mode) ? TKindAt::Folder : TKindAt::Device;
}

} // namespace

// A save never replaces a FIFO, folder or device, whatever leads there. The
// program's own files replace a link at their name and leave what it leads
// to alone; a user's file is written through a link to a regular file only.
TEST(KaFileWrite, ReplacesOnlyRegularFilesAndTreatsLinksByWhoseFileItIs)
{
    QTemporaryDir dir;
    const auto path = [&](const char* Name) { return dir.filePath(QString::fromLatin1(Name)); };
    WriteFileAtomically(path("elsewhere"), "keep", TWriteTarget::wtOwnFile);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));

    struct TCase {
        const char* Name;
        const char* LinkTo; // made a link to this first, when given
        TWriteTarget Kind;
        bool Written;
        TKindAt After;      // what the name is afterwards
    };
    const TCase cases[] = {
        {"own-link", "elsewhere", TWriteTarget::wtOwnFile, true, TKindAt::Regular},
        {"own-dangling", "nothing", TWriteTarget::wtOwnFile, true, TKindAt::Regular},
        {"own-to-fifo", "fifo", TWriteTarget::wtOwnFile, true, TKindAt::Regular},
        {"fifo", nullptr, TWriteTarget::wtOwnFile, false, TKindAt::Fifo},
        {"folder", nullptr, TWriteTarget::wtOwnFile, false, TKindAt::Folder},
        {"fifo", nullptr, TWriteTarget::wtUserFile, false, TKindAt::Fifo},
        {"user-to-fifo", "fifo", TWriteTarget::wtUserFile, false, TKindAt::Link},
        {"user-to-device", "/dev/null", TWriteTarget::wtUserFile, false, TKindAt::Link},
        {"user-dangling", "nothing", TWriteTarget::wtUserFile, false, TKindAt::Link},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = path(c.Name);
        if (c.LinkTo) {
            const QString to = c.LinkTo[0] == '/' ? QString::fromLatin1(c.LinkTo) : path(c.LinkTo);
            ASSERT_TRUE(QFile::link(to, name));
        }
        try {
            WriteFileAtomically(name, "new", c.Kind);
            EXPECT_TRUE(c.Written);
            EXPECT_EQ(Contents(name), "new");
        } catch (const EFileWriteError& e) {
            EXPECT_FALSE(c.Written) << e.what();
            EXPECT_NE(e.Reason(), EFileWriteError::TReason::frSystem) << e.what();
            EXPECT_EQ(QString::fromStdString(e.FileName()), name);
        }
        EXPECT_EQ(KindAt(name), c.After);
    }
    EXPECT_EQ(Contents(path("elsewhere")), "keep");
    EXPECT_EQ(KindAt(path("fifo")), TKindAt::Fifo);
    EXPECT_EQ(KindAt(u"/dev/null"_s), TKindAt::Device);

    // A user's picture behind a link: the file it leads to takes the save
    // and keeps its mode, the link stays.
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("picture")));
    ASSERT_EQ(::chmod(QFile::encodeName(path("elsewhere")).constData(), 0640), 0);
    WriteFileAtomically(path("picture"), "saved", TWriteTarget::wtUserFile);
    EXPECT_EQ(KindAt(path("picture")), TKindAt::Link);
    EXPECT_EQ(Contents(path("elsewhere")), "saved");
    EXPECT_EQ(QFile::permissions(path("elsewhere")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // Nothing hidden is left behind by any of it.
    EXPECT_TRUE(QDir(dir.path()).entryList({u".staged*"_s}, QDir::Files | QDir::Hidden).isEmpty());
}
