// The secrets dialog over text already read: groups by kind, tick boxes,
// the user's words found as they are typed, and the marks on the picture.

#include "editor/FindSecretsDialog.h"
#include "editor/PictureView.h"
#include "editor/SecretMarks.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One line of words, each 10 pixels a character, from (10, Top).
ka::TTextLine LineOf(const QString& Text, int Top)
{
    ka::TTextLine Line;
    int X = 10;
    for (const QString& Word : Text.split(u' ')) {
        Line.Words.push_back({Word, QRect(X, Top, 10 * int(Word.size()), 14), 90});
        X += 10 * int(Word.size()) + 6;
    }
    return Line;
}

// The picture says an e-mail address; a sticker over (100, 200) at twice
// its picture's size says a phone number.
std::vector<ka::TReadSource> Read()
{
    ka::TReadSource Picture{{-1, TBitmap32(400, 300), QRect(0, 0, 400, 300)}, {}};
    Picture.Read.Lines = {LineOf(u"mail bob@example.com today"_s, 20)};
    ka::TReadSource Sticker{{3, TBitmap32(200, 40), QRect(100, 200, 400, 80)}, {}};
    Sticker.Read.Lines = {LineOf(u"call +1 415 555 0132"_s, 10)};
    return {Picture, Sticker};
}

} // namespace

TEST(FindSecretsDialog, ListsByKindTicksAndFindsTypedWords)
{
    TPictureView View;
    auto Dialog = std::make_unique<TfrmFindSecrets>(Read(), QStringList{u"today"_s}, View, nullptr);
    QTreeWidget& Tree = *Dialog->treeFound;
    // E-mail, phone, then the user's word, each ticked.
    ASSERT_EQ(Tree.topLevelItemCount(), 3);
    EXPECT_EQ(Tree.topLevelItem(0)->child(0)->text(0), u"bob@example.com"_s);
    EXPECT_TRUE(Tree.topLevelItem(1)->child(0)->text(0).startsWith(u"+1 415 555 0132 "_s)); // in a sticker
    EXPECT_EQ(Tree.topLevelItem(2)->child(0)->text(0), u"today"_s);
    std::vector<ka::TDocumentSecret> Ticked = Dialog->Ticked();
    ASSERT_EQ(Ticked.size(), 3u);
    // The sticker's box is where the sticker shows it on the picture.
    EXPECT_EQ(Ticked[1].StickerRow, 3);
    EXPECT_EQ(Ticked[1].Shown.topLeft(), QPoint(100 + 2 * Ticked[1].Found.Box.left(), 200 + 2 * 10));

    Tree.topLevelItem(1)->child(0)->setCheckState(0, Qt::Unchecked);
    Ticked = Dialog->Ticked();
    ASSERT_EQ(Ticked.size(), 2u);
    EXPECT_EQ(Ticked[1].Found.Kind, ka::TSecretKind::Word);

    // Typing finds again; the words come back as the dialog keeps them.
    Dialog->editWords->clear();
    QTest::keyClicks(Dialog->editWords, u"Mail, ,call"_s);
    EXPECT_EQ(Dialog->Words(), (QStringList{u"Mail"_s, u"call"_s}));
    ASSERT_EQ(Tree.topLevelItemCount(), 3);
    EXPECT_EQ(Tree.topLevelItem(2)->childCount(), 2);
    EXPECT_EQ(Dialog->Ticked().size(), 4u);

    for (int g = 0; g < Tree.topLevelItemCount(); ++g)
        Tree.topLevelItem(g)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(Dialog->Ticked().empty());
    EXPECT_FALSE(Dialog->btnOk->isEnabled());

    EXPECT_EQ(Dialog->Style(), ka::TRedactStyle::Solid);
    Dialog->rdoMosaic->click();
    EXPECT_EQ(Dialog->Style(), ka::TRedactStyle::Mosaic);

    // The marks live over the view as long as the dialog.
    EXPECT_NE(View.viewport()->findChild<TSecretMarks*>(), nullptr);
    Dialog.reset();
    EXPECT_EQ(View.viewport()->findChild<TSecretMarks*>(), nullptr);
}
