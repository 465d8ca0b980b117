/*
 * Tests the print dialog against a fake printer. Values typed in the dialog go straight into row 4
 * of the configuration table. The custom size keeps the picture's proportions and decides the page
 * count and which position squares show. Margins wider than the sheet disable OK. While a job
 * runs, the dialog cannot be closed, and only the print button stops the job. Each test starts
 * from fresh globals in its own temporary directory.
 */
#include "dialogs/ImagePrintForm.h"
#include "dialogs/PrinterChoice.h"

#include "settings/Global.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One printer of 100 dots per inch with a sheet of 1000 x 1100 dots. What
// happens at the start of each page can be set.
struct TFakePrinters : TPrinterChoice {
    int PagesBegun = 0;
    bool Ended = false, Aborted = false;
    std::function<void()> OnPage;

    QStringList PrinterNames() const override { return {u"Fake"_s}; }
    int PrinterIndex() const override { return 0; }
    void SetPrinterIndex(int) override {}
    bool Landscape() const override { return false; }
    void SetLandscape(bool) override {}
    int Copies() const override { return 1; }
    void SetCopies(int) override {}
    bool RunSetup(QWidget*) override { return false; }
    bool PrepareJob(QWidget*) override { return true; }
    // 100 dots per inch and 1000 x 1100 dots give a sheet of 10 x 11 inches, that is 25.4 x 27.94
    // cm.
    TPrintPage Page() const override { return {100, QSize(1000, 1100), QPoint()}; }
    // The first page and each later page both go through StartPage, so OnPage runs once per page
    // and PagesBegun counts them.
    void BeginDocument() override { StartPage(); }
    void NewPage() override { StartPage(); }
    void DrawImage(const QRect&, const QImage&) override {}
    void EndDocument() override { Ended = true; }
    void Abort() override { Aborted = true; }
    void StartPage()
    {
        ++PagesBegun;
        if (OnPage)
            OnPage();
    }
};

class ImagePrintFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Data.isValid());
        // The globals read and write their settings under the temporary directory, which is new
        // for each test.
        InitGlobals(u"QuilletFre"_s, Data.path());
        ConfigDT->Items(4)->Items(1).SetValue(2); // custom size
    }
    std::unique_ptr<TfrmImagePrint> Open(int Width, int Height)
    {
        auto Fake = std::make_unique<TFakePrinters>();
        // The raw pointer stays usable while the dialog that owns the fake lives.
        Printer = Fake.get();
        return std::make_unique<TfrmImagePrint>(TBitmap32(Width, Height, 0xFF336699), std::move(Fake));
    }
    TRow& Row() const { return *ConfigDT->Items(4); }

    QTemporaryDir Data;
    TFakePrinters* Printer = nullptr;
};

} // namespace

TEST_F(ImagePrintFormTest, MarginsAreStoredAsTypedEvenAfterCancel)
{
    auto Dialog = Open(100, 100);
    Dialog->seMarginTop->setValue(1.5);
    Dialog->seMarginBottom->setValue(0.25);
    Dialog->seMarginLeft->setValue(2);
    Dialog->seMarginRight->setValue(0.01);
    Dialog->btnCancel->click();
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    // Cells 3 to 6 hold top, bottom, left and right, kept as the text typed, even though the
    // dialog was cancelled.
    EXPECT_EQ(Row().Items(3).Text(), u"1.5"_s);
    EXPECT_EQ(Row().Items(4).Text(), u"0.25"_s);
    EXPECT_EQ(Row().Items(5).Text(), u"2"_s);
    EXPECT_EQ(Row().Items(6).Text(), u"0.01"_s);
    // The next opening shows them.
    EXPECT_DOUBLE_EQ(Open(100, 100)->seMarginTop->value(), 1.5);
}

TEST_F(ImagePrintFormTest, KeptProportionsAndPagesFollowTheCustomSize)
{
    auto Dialog = Open(200, 100);
    // Position 8 is chosen first, so the test can later see it reset.
    Dialog->FPositionSquares[8]->click();
    Dialog->seCustomWidth->setValue(8);
    // The 200 x 100 picture with kept proportions: width 8 gives height 4.
    EXPECT_NEAR(Dialog->seCustomHeight->value(), 4, 0.01);
    EXPECT_EQ(Dialog->Layout().PageCount(), 1);
    EXPECT_FALSE(Dialog->FPositionSquares[8]->isHidden());
    // Cell 0 of the row holds the chosen position.
    EXPECT_EQ(Row().Items(0).Value(), 8);

    // 60 cm high on a sheet of 25.4 x 27.94 cm: several pages, the lower
    // positions hidden and the position back at top-left.
    Dialog->seCustomHeight->setValue(60);
    // Height 60 with the ratio 2:1 gives width 120.
    EXPECT_NEAR(Dialog->seCustomWidth->value(), 120, 0.01);
    EXPECT_GT(Dialog->Layout().PageCount(), 1);
    EXPECT_TRUE(Dialog->FPositionSquares[8]->isHidden());
    EXPECT_EQ(Dialog->Layout().Position, 0);
    EXPECT_EQ(Row().Items(0).Value(), 0);

    Dialog->chkPreserveRatio->setChecked(false);
    Dialog->seCustomWidth->setValue(3);
    // With the ratio unchecked, changing the width leaves the height as it was.
    EXPECT_DOUBLE_EQ(Dialog->seCustomHeight->value(), 60);
}

TEST_F(ImagePrintFormTest, MarginsWiderThanThePageDisablePrinting)
{
    auto Dialog = Open(100, 100);
    // 13 + 13 cm of margins exceed the sheet's 25.4 cm width.
    Dialog->seMarginLeft->setValue(13);
    Dialog->seMarginRight->setValue(13);
    EXPECT_FALSE(Dialog->btnOk->isEnabled());
    Dialog->seMarginRight->setValue(1);
    EXPECT_TRUE(Dialog->btnOk->isEnabled());
}

TEST_F(ImagePrintFormTest, CannotBeClosedWhilePrinting)
{
    auto Dialog = Open(100, 3000);
    Dialog->show();
    // Runs at each page start while the job is running. Reject and close have no effect then, and
    // the cancel button is hidden.
    Printer->OnPage = [&] {
        Dialog->reject();
        Dialog->close();
        EXPECT_TRUE(Dialog->isVisible());
        EXPECT_TRUE(Dialog->btnCancel->isHidden());
    };
    Dialog->btnOk->click();
    EXPECT_GT(Printer->PagesBegun, 1);
    EXPECT_TRUE(Printer->Ended);
    EXPECT_FALSE(Dialog->Printing());
    EXPECT_FALSE(Dialog->btnCancel->isHidden());
    // Idle again, it closes.
    Dialog->reject();
    EXPECT_FALSE(Dialog->isVisible());
}

TEST_F(ImagePrintFormTest, PrintButtonCancelsARunningJob)
{
    auto Dialog = Open(100, 3000);
    Dialog->show();
    // Clicking the print button again on the first page stops the job there. Abort is called and
    // EndDocument is not.
    Printer->OnPage = [&] { Dialog->btnOk->click(); };
    Dialog->btnOk->click();
    EXPECT_EQ(Printer->PagesBegun, 1);
    EXPECT_TRUE(Printer->Aborted);
    EXPECT_FALSE(Printer->Ended);
    // After the abort, the button's text equals its tooltip.
    EXPECT_EQ(Dialog->btnOk->text(), Dialog->btnOk->toolTip());
}
