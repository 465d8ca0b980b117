#include "common/ProgramFilesDir.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A build folder keeps Media/ beside the executables; an installed program
// keeps it in its data folder; the executables' own folder wins when both
// exist, so a build never picks up an older installed copy.
TEST(ProgramFilesDir, BuildFolderThenInstalledDataFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(u"prefix/bin"_s);
    const QString data = QDir::cleanPath(bin + u'/' + QStringLiteral(QUILLET_DATA_FROM_BIN));
    ASSERT_TRUE(QDir().mkpath(bin));

    EXPECT_EQ(ka::ProgramFilesDir(bin), bin + u'/') << "neither folder: the executables' one";

    ASSERT_TRUE(QDir().mkpath(data + u"/Media"_s));
    EXPECT_EQ(ka::ProgramFilesDir(bin), data + u'/');
    EXPECT_EQ(ka::ProgramFilesDir(bin + u'/'), data + u'/');

    ASSERT_TRUE(QDir().mkpath(bin + u"/Media"_s));
    EXPECT_EQ(ka::ProgramFilesDir(bin), bin + u'/');
    EXPECT_EQ(ka::ProgramFilesDir(bin + u'/'), bin + u'/');
}
