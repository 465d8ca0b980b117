// The new-picture dialog: unit conversions, what OK checks and stores.

#include "editor/NewPictureDialog.h"

#include "settings/Global.h"
#include "settings/LangText.h"

#include "raster/KaPackages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using U = TNewPictureUnit;

// 720 pixels to 10 inches fixes 72 pixels per inch, and with 25.4 millimetres per inch 10 mm gives
// 28.346 pixels; a unit converted to itself comes back unchanged.
TEST(NewPictureUnits, ConvertBetweenPixelsInchesAndMillimetres)
{
    struct {
        double Value;
        U From, To;
        double Expected;
    } const Cases[] = {
        {720, U::Pixels, U::Inches, 10},         {28.346, U::Pixels, U::Millimetres, 10},
        {25.4, U::Millimetres, U::Inches, 1},    {2, U::Inches, U::Millimetres, 50.8},
        {2, U::Inches, U::Pixels, 144},          {10, U::Millimetres, U::Pixels, 28.346},
        {5, U::Pixels, U::Pixels, 5},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(ConvertNewPictureUnit(Case.Value, Case.From, Case.To), Case.Expected, 1e-9);
    // 416.666 inches times 72 is 29999.95, so the pixel count is rounded, not truncated, to 30000.
    EXPECT_EQ(NewPicturePixels(416.666, U::Inches), 30000);
    EXPECT_EQ(NewPicturePixels(1, U::Millimetres), 3); // 2.8346
}

// The globals of a fresh data folder, made before the dialog reads them.
struct TFreshGlobals {
    QTemporaryDir Data;
    TFreshGlobals() { InitGlobals(u"QuilletFre"_s, Data.path()); }
};

// Each test gets a fresh data folder, a dialog built on its globals, and a list of the messages
// the dialog reports instead of showing them.
class NewPictureDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Globals.Data.isValid());
        // NewPicturePattern returns shared state that a test can fill by choosing a pattern, so it
        // is emptied here to keep one test's pattern out of the next.
        NewPicturePattern() = TBitmap32();
        Dialog.OnMessage = [this](const QString& Text) { Messages << Text; };
    }
    // Row 1 of ConfigDT is where OK stores its choices; the tests read item 0 as width, item 1 as
    // height, item 3 as the background kind and item 4 as the unit index.
    TRow& S() const { return *ConfigDT->Items(1); }

    // Members are built in declaration order, so Globals must stay above Dialog or the dialog
    // would read uninitialised globals.
    TFreshGlobals Globals;
    TfrmImageNew Dialog;
    QStringList Messages;
};

TEST_F(NewPictureDialogTest, OkRefusesAMissingPatternAndTooManyPixels)
{
    // The pattern was emptied in SetUp, so choosing the pattern background with no pattern makes
    // OK report exactly one message and stay open.
    Dialog.rbPattern->setChecked(true);
    Dialog.accept();
    EXPECT_EQ(Messages, QStringList{LangText(1, 131)});
    EXPECT_NE(Dialog.result(), QDialog::Accepted);

    Dialog.rbColor->setChecked(true);
    // 30000 x 1001 is 30,030,000 pixels, which OK refuses with a second message.
    Dialog.editWidth->setValue(30000);
    Dialog.editHeight->setValue(1001);
    Dialog.accept();
    EXPECT_EQ(Messages.last(), LangText(1, 123));
    EXPECT_NE(Dialog.result(), QDialog::Accepted);
}

TEST_F(NewPictureDialogTest, OkStoresThePixelSizeUnitAndBackground)
{
    // Switching the unit converts the shown values: 600 pixels / 72 is 8.333 inches, and the 1e-9
    // tolerance shows the spin box keeps three decimals.
    Dialog.cbUnit->setCurrentIndex(int(U::Inches)); // 600 x 400 pixels by default
    EXPECT_NEAR(Dialog.editWidth->value(), 8.333, 1e-9);
    Dialog.editHeight->setValue(2);
    Dialog.rbTransparent->setChecked(true);
    Dialog.accept();
    ASSERT_EQ(Dialog.result(), QDialog::Accepted);
    // OK stores pixels, not the shown unit: 8.333 x 72 is 599.976, which rounds to 600, and 2
    // inches become 144.
    EXPECT_EQ(S().Items(0).Value(), 600); // round(8.333 x 72)
    EXPECT_EQ(S().Items(1).Value(), 144);
    EXPECT_EQ(S().Items(3).Value(), 2);
    EXPECT_EQ(S().Items(4).Value(), int(U::Inches));
    EXPECT_TRUE(Dialog.Choice().Pattern.Empty());
}

TEST_F(NewPictureDialogTest, APresetSwitchesToPixelsAndAPatternFileBecomesThePattern)
{
    Dialog.cbUnit->setCurrentIndex(int(U::Millimetres));
    Dialog.cbPresets->setCurrentIndex(7);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the preset
    // handler.
    Q_EMIT Dialog.cbPresets->activated(7); // 640 x 480
    EXPECT_EQ(Dialog.cbUnit->currentIndex(), int(U::Pixels));
    EXPECT_EQ(Dialog.editWidth->value(), 640);
    EXPECT_EQ(Dialog.editHeight->value(), 480);

    // A file that cannot be loaded returns false and adds one message.
    EXPECT_FALSE(Dialog.LoadPattern(Globals.Data.filePath(u"none.png"_s)));
    EXPECT_EQ(Messages.size(), 1);
    QImage Tile(3, 2, QImage::Format_ARGB32);
    Tile.fill(0xFF00FF00);
    ASSERT_TRUE(Tile.save(Globals.Data.filePath(u"tile.png"_s)));
    ASSERT_TRUE(Dialog.LoadPattern(Globals.Data.filePath(u"tile.png"_s)));
    EXPECT_TRUE(Dialog.rbPattern->isChecked());
    Dialog.accept();
    ASSERT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(S().Items(3).Value(), 1);
    EXPECT_EQ(Dialog.Choice().Pattern.Width(), 3);
}

} // namespace

namespace {

TEST_F(NewPictureDialogTest, PatternsComeBuiltInAndFromTheInstalledPackage)
{
    // The dialog reads the pattern package of the program folder it is made in.
    QTemporaryDir Program;
    // AppDir is global, so it is saved here and put back once the second dialog has been built.
    const QString KeptAppDir = AppDir;
    AppDir = Program.path() + u'/';

    // Without a package the drawn ones are offered; choosing one picks the pattern background.
    const auto Bare = std::make_unique<TfrmImageNew>();
    QList<QAction*> Offered = Bare->mbPattern->menu()->actions();
    ASSERT_EQ(Offered.size(), 4);
    // Triggering a built-in entry both fills the shared pattern and checks the pattern radio
    // button.
    Offered[2]->trigger();
    EXPECT_TRUE(Bare->rbPattern->isChecked());
    EXPECT_FALSE(NewPicturePattern().Empty());
    EXPECT_FALSE(Bare->Choice().Pattern.Empty());

    // An installed pattern package adds its pictures after them.
    ASSERT_TRUE(QDir(Program.path()).mkpath(u"src"_s) && QDir(Program.path()).mkpath(u"Media"_s));
    QImage Grain(5, 4, QImage::Format_RGB32);
    Grain.fill(0xFF804020);
    ASSERT_TRUE(Grain.save(Program.filePath(u"src/grain.jpg"_s), "JPG"));
    QFile Table(Program.filePath(u"src/table.txt"_s));
    ASSERT_TRUE(Table.open(QIODevice::WriteOnly));
    // The table names grain.jpg so that BuildPackage includes that picture in the pattern package.
    Table.write("#p#,,,,,,,,,,,,,,grain.jpg,");
    Table.close();
    QFile Package(Program.filePath(u"Media/Pattern.dat"_s));
    ASSERT_TRUE(Package.open(QIODevice::WriteOnly));
    Package.write(BuildPackage(Program.filePath(u"src"_s), TPackageKind::pkPatterns));
    Package.close();
    // The package is read when the dialog is constructed, which is why AppDir can be restored
    // right after.
    const auto WithPackage = std::make_unique<TfrmImageNew>();
    AppDir = KeptAppDir;
    Offered = WithPackage->mbPattern->menu()->actions();
    // The package's picture follows the four built-in entries and is listed by its file name
    // without the extension.
    ASSERT_EQ(Offered.size(), 5);
    EXPECT_EQ(Offered[4]->text(), u"grain"_s);
    Offered[4]->trigger();
    EXPECT_EQ(NewPicturePattern().Width(), 5);
}

} // namespace
