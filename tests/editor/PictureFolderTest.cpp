// The sticker picture chooser opens where the last picture was chosen.

#include "editor/PictureFolder.h"

#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PictureFolder, TheChosenFolderIsRememberedInItsCell)
{
    TDataTable Config;
    Config.Init(2, 3); // a short row 1, as an old configuration has
    EXPECT_TRUE(LastPictureFolder(&Config).isEmpty());
    RememberPictureFolder(&Config, u"/pictures/holiday/beach.png"_s);
    EXPECT_EQ(LastPictureFolder(&Config), u"/pictures/holiday"_s);
    EXPECT_EQ(Config.Items(1)->Items(40).Text(), u"/pictures/holiday"_s);
    EXPECT_TRUE(Config.DataChanged());

    // No row to keep it in: nothing is kept, nothing breaks.
    TDataTable Empty;
    RememberPictureFolder(&Empty, u"/a/b.png"_s);
    EXPECT_TRUE(LastPictureFolder(&Empty).isEmpty());
    EXPECT_TRUE(LastPictureFolder(nullptr).isEmpty());
}
