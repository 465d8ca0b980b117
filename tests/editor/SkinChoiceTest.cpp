// The colour scheme chosen at start: a scheme whose file is gone, or whose
// style sheet sets sizes beyond the bounds, leaves the built-in look for
// this run and the user's stored choice as it was.

#include "editor/ImageEditorForm.h"

#include "settings/Global.h"
#include "settings/Skins.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SkinChoice, AMissingOrOversizedSchemeIsLeftOutForThisRunOnly)
{
    QTemporaryDir Data, Program;
    InitGlobals(u"QuilletFre"_s, Data.path());
    const QString KeptAppDir = AppDir;
    AppDir = Program.path() + u'/';
    ASSERT_TRUE(QFile::link(KeptAppDir + u"Media"_s, AppDir + u"Media"_s));
    ASSERT_TRUE(QDir().mkpath(AppDir + u"Skin"_s));
    QFile Huge(SkinFileName(AppDir, 1));
    ASSERT_TRUE(Huge.open(QIODevice::WriteOnly));
    Huge.write("Window = #FF0000\n[style]\nQWidget { min-width: 2000000px; }\n");
    Huge.close();

    for (const QString& Stored : {u"Cool"_s, SkinName(1)}) {
        SCOPED_TRACE(Stored.toStdString());
        ConfigDT->Props(ConfigPropSkin).SetText(Stored);
        {
            TfrmImageEditor Window;
            EXPECT_EQ(CurrentSkinIndex(), DawnSkin);
            EXPECT_FALSE(qApp->styleSheet().contains(u"2000000"_s));
        }
        EXPECT_EQ(ConfigDT->Props(ConfigPropSkin).Text(), Stored);
    }
    AppDir = KeptAppDir;
}
