// Outside files: only regular files are opened, and reads stay within the
// reader's limit.

#include "common/KaOutsideFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace ka;

// A FIFO would block the opening for ever and /dev/zero never ends: both
// are refused before anything is read.
TEST(KaOutsideFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(u"a.db"_s), fifo = dir.filePath(u"f.png"_s);
    QFile f(regular);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, dir.filePath(u"z.png.qlda"_s)));
    ASSERT_TRUE(QFile::link(regular, dir.filePath(u"link.db"_s)));

    const struct {
        QString Name;
        qint64 Limit;
        TOutsideFileStatus Status;
    } cases[] = {
        {regular, 10, TOutsideFileStatus::fsOk},
        {dir.filePath(u"link.db"_s), -1, TOutsideFileStatus::fsOk}, // a link to a regular file is one
        {regular, 9, TOutsideFileStatus::fsTooLarge},
        {fifo, 100, TOutsideFileStatus::fsNotRegular},
        {dir.filePath(u"z.png.qlda"_s), 100, TOutsideFileStatus::fsNotRegular},
        {dir.path(), 100, TOutsideFileStatus::fsNotRegular},
        {dir.filePath(u"missing"_s), 100, TOutsideFileStatus::fsMissing},
        {QString(), 100, TOutsideFileStatus::fsMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        TOutsideFileStatus status = TOutsideFileStatus::fsUnreadable;
        const std::optional<QByteArray> bytes = ReadOutsideFile(c.Name, c.Limit, &status);
        EXPECT_EQ(status, c.Status);
        EXPECT_EQ(bytes.has_value(), c.Status == TOutsideFileStatus::fsOk);
        if (bytes) {
            EXPECT_EQ(*bytes, "0123456789");
        }
        QFile opened(c.Name);
        EXPECT_EQ(OpenOutsideFile(opened, c.Limit), c.Status);
        EXPECT_EQ(opened.isOpen(), c.Status == TOutsideFileStatus::fsOk);
    }
}

// Standard input has no size to check first: the bound holds for what is read.
TEST(KaOutsideFile, AStreamIsReadUpToTheLimit)
{
    for (const qint64 limit : {9, 10}) {
        QBuffer stream;
        stream.setData("0123456789");
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
        TOutsideFileStatus status = TOutsideFileStatus::fsUnreadable;
        const std::optional<QByteArray> bytes = ReadBounded(stream, limit, &status);
        EXPECT_EQ(bytes.has_value(), limit == 10);
        EXPECT_EQ(status, limit == 10 ? TOutsideFileStatus::fsOk : TOutsideFileStatus::fsTooLarge);
    }
}
