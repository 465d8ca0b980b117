// The JPEG and BMP option dialogs.

#include "editor/BmpOptionDialog.h"
#include "editor/JpgOptionDialog.h"

#include "common/KaStrUtils.h"
#include "document/ImageDraw.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TDocumentSource Picture()
{
    TDocumentSource Source;
    Source.Width = 64;
    Source.Height = 48;
    return Source;
}

TEST(JpgOptionDialog, EstimatesTheSizeAfterShowingAndAfterEachChange)
{
    TImageDraw Doc(Picture());
    Doc.InitBitmap();
    Doc.Draw();
    // Quality 1 is estimated with CalcJpgFileSize(10), so the estimate passes ten times the chosen
    // quality.
    TfrmJpgOption Dialog(Doc, 0); // out of range: the lowest quality
    EXPECT_EQ(Dialog.Choice().Quality, 1);
    Dialog.show();
    // Showing the dialog only starts Timer1; the size label is filled later, so qWaitFor processes
    // events for up to 2000 ms until it has text.
    EXPECT_TRUE(Dialog.Timer1.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Dialog.lblSize->text().isEmpty(); }, 2000));
    EXPECT_EQ(Dialog.lblSize->text(), ka::SizeText(Doc.CalcJpgFileSize(10)));

    // Index 9 is quality 10, estimated with CalcJpgFileSize(100); the change restarts the timer
    // instead of estimating at once.
    Dialog.cbQuality->setCurrentIndex(9);
    EXPECT_TRUE(Dialog.Timer1.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dialog.lblSize->text() == ka::SizeText(Doc.CalcJpgFileSize(100)); },
                                2000));
    Dialog.chkSameOnNext->setChecked(true);
    EXPECT_EQ(Dialog.Choice().Quality, 10);
    EXPECT_TRUE(Dialog.Choice().SameNextTime);
}

TEST(BmpOptionDialog, TwentyFourBitsUnlessAnotherDepthIsChosen)
{
    TfrmBmpOption Dialog;
    // With no radio button touched, Bits() reports 24.
    EXPECT_EQ(Dialog.Bits(), 24);
    Dialog.rb4bit->setChecked(true);
    EXPECT_EQ(Dialog.Bits(), 4);
}

} // namespace
