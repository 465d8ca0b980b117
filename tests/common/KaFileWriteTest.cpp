// Whole-file writes never take a failure for success.

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "tests/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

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
    WriteFileAtomically(name, "earlier");
    for (const qsizetype size : {qsizetype(5000), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        const TFileSizeLimit limit(1000);
        try {
            WriteFileAtomically(name, QByteArray(size, 'x'));
            ADD_FAILURE() << "the write was reported as done";
        } catch (const EInOutError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(name)) << e.what();
            EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << e.what();
        }
    }
    EXPECT_EQ(Contents(name), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"a.png"_s});
}
