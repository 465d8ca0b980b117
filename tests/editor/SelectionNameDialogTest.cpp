// The saved selections' dialogs: a name is needed, blanks around it go,
// and loading offers the saved names with the first one chosen.

#include "editor/SelectionNameDialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QPushButton* OkOf(const QDialog& Dialog)
{
    for (QPushButton* B : Dialog.findChildren<QPushButton*>())
        if (B->isDefault())
            return B;
    return nullptr;
}

TEST(SelectionNameDialog, SavingNeedsANameWithoutSurroundingBlanks)
{
    TfrmSelectionName Dialog({u"face"_s, u"sky"_s}, true);
    QPushButton* Ok = OkOf(Dialog);
    ASSERT_NE(Ok, nullptr);
    EXPECT_FALSE(Ok->isEnabled());
    Dialog.cbName->setCurrentText(u"   "_s);
    EXPECT_FALSE(Ok->isEnabled());
    Dialog.cbName->setCurrentText(u"  tree "_s);
    EXPECT_TRUE(Ok->isEnabled());
    EXPECT_EQ(Dialog.Name(), u"tree"_s);
}

TEST(SelectionNameDialog, LoadingOffersTheSavedNamesFirstChosen)
{
    TfrmSelectionName Dialog({u"face"_s, u"sky"_s}, false);
    EXPECT_FALSE(Dialog.cbName->isEditable());
    EXPECT_EQ(Dialog.cbName->count(), 2);
    EXPECT_EQ(Dialog.Name(), u"face"_s);
    EXPECT_TRUE(OkOf(Dialog)->isEnabled());
}

} // namespace
