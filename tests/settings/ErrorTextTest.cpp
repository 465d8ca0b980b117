// A save that did not happen is told in the user's language, naming the
// file meant (never the hidden one written first) and the reason.

#include "settings/ErrorText.h"
#include "settings/Global.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "tests/FileSizeLimit.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Writes Size bytes through ka::WriteFileAtomically and returns the ErrorText of any
// std::exception thrown; an empty string means the write succeeded.
QString SaveFailure(const QString& FileName, qsizetype Size)
{
    try {
        ka::WriteFileAtomically(FileName, QByteArray(Size, 'x'), ka::TWriteTarget::wtUserFile);
    } catch (const std::exception& e) {
        return ErrorText(e);
    }
    return {};
}

} // namespace

TEST(ErrorText, AFailedSaveNamesTheFileAndTheReasonInTheUsersLanguage)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"shot.png"_s);
    const QString fifo = dir.filePath(u"pipe.png"_s);
    // A FIFO under a picture name gives the case where the target exists but is not a regular
    // file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // LangIndex is shared global state; it is saved here and put back after the loop, so later
    // tests keep their language.
    const int kept = LangIndex;
    const struct {
        int Language;
        QString Full, NotRegular;
    } cases[] = {
        {0, u"文件会超过允许的大小"_s, u"不是普通文件"_s},
        {2, u"the file would be larger than allowed"_s, u"not a regular file"_s},
    };
    for (const auto& c : cases) {
        LangIndex = c.Language;
        QString full;
        {
            // The limit lives only in this block, so only the 5000-byte save runs against the
            // 100-byte limit.
            const TFileSizeLimit limit(100);
            full = SaveFailure(picture, 5000);
        }
        EXPECT_TRUE(full.contains(picture)) << full.toStdString();
        EXPECT_TRUE(full.contains(c.Full)) << full.toStdString();
        // The message must not name the staged file that the atomic write creates first.
        EXPECT_FALSE(full.contains(u".staged"_s)) << full.toStdString();
        // The 10-byte write to the FIFO runs with no size limit, so only the file type can refuse
        // it.
        const QString refused = SaveFailure(fifo, 10);
        EXPECT_TRUE(refused.contains(fifo)) << refused.toStdString();
        EXPECT_TRUE(refused.contains(c.NotRegular)) << refused.toStdString();
    }
    LangIndex = kept;
    // Other errors keep their own words.
    EXPECT_EQ(ErrorText(EConvertError("not a number")), u"not a number"_s);
}
