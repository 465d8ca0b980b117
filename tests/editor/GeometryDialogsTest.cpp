// The image-size, canvas, transform and watermark dialogs: what they let
// through, what they refuse, and what they store.

#include "editor/ImageCanvasDialog.h"
#include "editor/ImageSizeDialog.h"
#include "editor/ImageTransformDialog.h"
#include "editor/ImageWatermarkDialog.h"
#include "editor/SizeFields.h"

#include "settings/Global.h"
#include "settings/LangText.h"
#include "raster/KaImageFiles.h"
#include "storage/KaDataTable.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own temporary data directory. Data is built before the constructor body runs,
// so its path already exists when InitGlobals takes it.
struct TFreshGlobals {
    QTemporaryDir Data;
    TFreshGlobals() { InitGlobals(u"QuilletGeo"_s, Data.path()); }
};

// A settings row as the configuration has it: every cell empty.
struct TSettingsRow : TRow {
    TSettingsRow() { Init(QStringList(ConfigCellCount, QString())); }
};

TEST(ImageSizeDialog, KeptProportionsFollowAndNeverRoundToZero)
{
    TFreshGlobals Globals;
    // A 400 by 100 picture keeps 4:1 while proportions are kept. Width 800 gives height 200, and
    // width 2 gives 2 * 100 / 400 = 0.5, which is held at 1 instead of 0.
    TfrmImageSize Dialog(QSize(400, 100));
    Dialog.Fields->editWidth->setValue(800);
    EXPECT_EQ(Dialog.PixelSize(), QSize(800, 200));
    // 2 / 4 would round to 0.
    Dialog.Fields->editWidth->setValue(2);
    EXPECT_EQ(Dialog.PixelSize(), QSize(2, 1));
    Dialog.chkKeep->setChecked(false);
    Dialog.Fields->editHeight->setValue(50);
    EXPECT_EQ(Dialog.PixelSize(), QSize(2, 50));
    // Checking again starts from the picture, in pixels.
    Dialog.Fields->cbUnit->setCurrentIndex(1);
    Dialog.chkKeep->setChecked(true);
    EXPECT_EQ(Dialog.PixelSize(), QSize(400, 100));
    EXPECT_EQ(Dialog.Fields->Unit(), TNewPictureUnit::Pixels);
}

TEST(ImageSizeDialog, UnitsShowTheSameSize)
{
    TFreshGlobals Globals;
    // 720 by 144 pixels show as 10 by 2 inches, which is 72 pixels to the inch. Setting 5 inches
    // wide then keeps 5:1 and gives 360 by 72.
    TfrmImageSize Dialog(QSize(720, 144));
    Dialog.Fields->cbUnit->setCurrentIndex(int(TNewPictureUnit::Inches));
    EXPECT_DOUBLE_EQ(Dialog.Fields->editWidth->value(), 10);
    EXPECT_DOUBLE_EQ(Dialog.Fields->editHeight->value(), 2);
    Dialog.Fields->editWidth->setValue(5);
    EXPECT_EQ(Dialog.PixelSize(), QSize(360, 72));
}

TEST(ImageSizeDialog, OkRefusesTooManyPixelsAndStoresTheUnit)
{
    TFreshGlobals Globals;
    TfrmImageSize Dialog(QSize(400, 100));
    QStringList Messages;
    Dialog.OnMessage = [&](const QString& Text) { Messages << Text; };
    Dialog.chkKeep->setChecked(false);
    // 30000 by 1001 is 30,030,000 pixels and is refused with one message. 30000 by 1000, which is
    // 30,000,000 pixels, passes, so the limit lies between the two.
    Dialog.Fields->editWidth->setValue(30000);
    Dialog.Fields->editHeight->setValue(1001);
    Dialog.accept();
    EXPECT_EQ(Messages, QStringList{LangText(1, 123)});
    EXPECT_NE(Dialog.result(), QDialog::Accepted);
    Dialog.Fields->editHeight->setValue(1000);
    Dialog.Fields->cbUnit->setCurrentIndex(int(TNewPictureUnit::Millimetres));
    Dialog.accept();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    // The unit chosen at OK, millimetres, is stored in configuration row 1, cell 6, as 2.
    EXPECT_EQ(ConfigDT->Items(1)->Items(6).Value(), 2);
}

TEST(ImageCanvasDialog, RelativeSidesKeepAPixelAndBigCanvasIsRefused)
{
    TFreshGlobals Globals;
    // On an 8 by 4 picture, a relative left of -10 would leave 8 - 10 = -2 pixels, so the width is
    // held at 1.
    TfrmImageCanvas Dialog(QSize(8, 4), 0x0000FF, false);
    QStringList Messages;
    Dialog.OnMessage = [&](const QString& Text) { Messages << Text; };
    Dialog.editLeft->setValue(-10);
    EXPECT_EQ(Dialog.NewSize(), QSize(1, 4));
    // Adding 30000 on the left and at the bottom gives 30008 by 30004, which is refused with the
    // same message as the size dialog gives.
    Dialog.editLeft->setValue(30000);
    Dialog.editBottom->setValue(30000);
    Dialog.accept();
    EXPECT_EQ(Messages, QStringList{LangText(1, 123)});
    EXPECT_NE(Dialog.result(), QDialog::Accepted);

    Dialog.chkRelative->setChecked(false);
    Dialog.Fields->SetPixels(QSize(20, 30));
    Dialog.chkTransparent->setChecked(true);
    Dialog.accept();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    const TCanvasChoice Choice = Dialog.Choice();
    EXPECT_FALSE(Choice.Relative);
    EXPECT_EQ(Choice.Size, QSize(20, 30));
    EXPECT_EQ(Choice.CanvasColor, 0x0000FF);
    EXPECT_TRUE(Choice.Transparent);
}

TEST(TransformCorners, PresetsGiveFractionsOfThePicture)
{
    TFreshGlobals Globals;
    TSettingsRow Settings;
    TfrmImageTransform Dialog(Settings);
    // Preset 1 gives corner fractions of the picture: only the right edge is pulled in, and the
    // top-left and bottom-left corners stay at the picture's corners.
    Dialog.ChoosePreset(1);
    // The right edge spans about the middle half of the height.
    const std::array<QPointF, 4> F = Dialog.Fractions();
    EXPECT_EQ(F[0], QPointF(0, 0));
    EXPECT_DOUBLE_EQ(F[1].x(), 1);
    EXPECT_NEAR(F[1].y(), 33.0 / 133, 1e-9);
    EXPECT_NEAR(F[2].y(), 100.0 / 133, 1e-9);
    EXPECT_EQ(F[3], QPointF(0, 1));
    EXPECT_EQ(TransformFractions(TransformSquare),
              (std::array<QPointF, 4>{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)}));
}

TEST(TransformCorners, StoredTextIsCheckedBeforeUse)
{
    EXPECT_EQ(ParseTransformCorners(u"64.140.66.8.8.67.140.82"_s),
              (TBoxCorners{QPoint(64, 8), QPoint(140, 67), QPoint(66, 140), QPoint(8, 82)}));
    // Refused: no text, seven or nine numbers, a non-number, a negative value, a value far outside
    // the box, and a corner off its edges.
    for (const QString& Bad : {u""_s, u"8.140.140.8.8.8.140"_s, u"8.140.140.8.8.8.140.140.9"_s,
                               u"8.140.140.8.8.8.140.x"_s, u"-5.140.140.8.8.8.140.140"_s,
                               u"8.99999.140.8.8.8.140.140"_s,
                               // the top-left corner in the middle of the box, on neither of its edges
                               u"50.140.140.8.50.8.140.140"_s})
        EXPECT_FALSE(ParseTransformCorners(Bad).has_value()) << qPrintable(Bad);

    // A damaged last transform opens as the square.
    TFreshGlobals Globals;
    TSettingsRow Settings;
    // 1e9 is not accepted in cell 32, so the dialog opens with TransformSquare instead of the
    // damaged corners.
    Settings.Items(32).SetText(u"1e9.2.3.4.5.6.7.8"_s);
    TfrmImageTransform Dialog(Settings);
    EXPECT_EQ(Dialog.Box->Corners(), TransformSquare);
}

TEST(TransformCorners, CornersSlideAlongTheirEdgesAndKeepTheirDistance)
{
    // The cases show where the square's corners sit. Corner 0 is at (8,8) and its top neighbour at
    // x 140: a pointer at x 139 stops at 133, seven pixels short, and one at x -20 stops at the
    // box edge 8.
    const TBoxCorners Square = TransformSquare;
    struct {
        const char* Case;
        TBoxCorners From;
        int Index;
        QPoint Pointer, Movement, Expected;
    } const Cases[] = {
        {"right along the top", Square, 0, QPoint(60, 30), QPoint(5, 1), QPoint(60, 8)},
        {"down the left side", Square, 0, QPoint(12, 60), QPoint(1, 5), QPoint(8, 60)},
        {"not past the box", Square, 0, QPoint(-20, 8), QPoint(-5, 0), QPoint(8, 8)},
        {"7 pixels before the neighbour on the top", Square, 0, QPoint(139, 8), QPoint(5, 0), QPoint(133, 8)},
        {"off its side it stays on the top", {QPoint(60, 8), QPoint(140, 8), QPoint(140, 140), QPoint(8, 140)}, 0,
         QPoint(70, 90), QPoint(0, 9), QPoint(70, 8)},
        {"up the right side to the neighbour", {QPoint(8, 8), QPoint(140, 8), QPoint(140, 140), QPoint(8, 140)}, 2,
         QPoint(140, 2), QPoint(0, -9), QPoint(140, 15)},
    };
    // From the box corner, the larger part of Movement picks the edge: (5,1) slides along the top
    // and (1,5) down the left side. A corner already away from the box corner stays on its edge
    // whatever the movement. Corner 2 dragged up to y 2 stops at 15, seven below its neighbour at
    // 8.
    for (const auto& C : Cases)
        EXPECT_EQ(SlideTransformCorner(C.From, C.Index, C.Pointer, C.Movement), C.Expected) << C.Case;
}

TEST(TransformDialog, OkRefusesScaleZeroAndStoresTheCorners)
{
    TFreshGlobals Globals;
    TSettingsRow Settings;
    TfrmImageTransform Dialog(Settings);
    QStringList Messages;
    Dialog.OnMessage = [&](const QString& Text) { Messages << Text; };
    QSignalSpy Previews(&Dialog, &TfrmImageTransform::PreviewRequested);

    // A zero horizontal scale makes OK show one message and leave the dialog open. A scale away
    // from its default enables Reset, which brings the scale back to 100 and then disables itself.
    Dialog.sliderScaleX->setValue(0);
    EXPECT_TRUE(Dialog.btnReset->isEnabled());
    Dialog.accept();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_NE(Dialog.result(), QDialog::Accepted);
    Dialog.btnReset->click();
    EXPECT_EQ(Dialog.ScaleX(), 100);
    EXPECT_FALSE(Dialog.btnReset->isEnabled());

    Dialog.ChoosePreset(8); // the second user preset, never saved: the square
    Dialog.ChoosePreset(2);
    Dialog.cbPresets->setCurrentIndex(8);
    Dialog.chkPreview->setChecked(false);
    const int Before = int(Previews.count());
    Dialog.accept();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    // OK shows the final transform even without the preview.
    EXPECT_GT(Previews.count(), Before);
    // The text 8.140.140.8.41.8.140.107 reads as corners (8,41), (140,8), (140,140) and (8,107).
    // Cells 32 and 34 get it while cell 33 stays empty.
    EXPECT_EQ(Settings.Items(32).Text(), u"8.140.140.8.41.8.140.107"_s);
    EXPECT_EQ(Settings.Items(34).Text(), u"8.140.140.8.41.8.140.107"_s);
    EXPECT_TRUE(Settings.Items(33).Text().isEmpty());
}

TEST(WatermarkSettings, HostileCellsAreKeptInRange)
{
    TSettingsRow Row;
    // Each cell holds a value out of its range or badly written. The reader clamps or wraps these
    // values, and cell 0's -1 still reads as enabled.
    const std::pair<int, QString> Cells[] = {{0, u"-1"_s},  {2, u"7"_s},     {3, u"-3"_s}, {4, u"500"_s},
                                             {6, u"1e9"_s}, {8, u"300"_s},   {9, u"999"_s}, {11, u"a%2Cb.png"_s}};
    for (const auto& [Cell, Text] : Cells)
        Row.Items(Cell).SetText(Text);
    const TWatermarkSettings S = ReadWatermarkSettings(Row);
    EXPECT_TRUE(S.Enabled);
    EXPECT_GE(S.LocationType, 0);
    EXPECT_LE(S.LocationType, 1);
    EXPECT_GE(S.Location, 0);
    EXPECT_LE(S.ED1, 99);
    EXPECT_LE(S.SD1, 999);
    EXPECT_EQ(S.Angle, -60); // 300 is 60 the other way
    EXPECT_LE(S.Opacity, 255);
    EXPECT_EQ(S.FileName, UnescapeText(u"a%2Cb.png"_s));
}

TEST(WatermarkDialog, ChecksThePictureAndStoresOnOk)
{
    TFreshGlobals Globals;
    QTemporaryDir Dir;
    TSettingsRow Settings;
    TfrmImageWatermark Dialog(Settings);
    QStringList Messages;
    Dialog.OnMessage = [&](const QString& Text) { Messages << Text; };
    QSignalSpy Changes(&Dialog, &TfrmImageWatermark::SettingsChanged);

    const QString Large = Dir.filePath(u"large.png"_s);
    // A 2000 by 1001 picture is refused as too large, and a missing file is refused too. Each
    // refusal adds one message and leaves the file field empty.
    ka::SaveBitmap32(TBitmap32(2000, 1001, 0xFF0000FF), Large, TImageFormat::ifPng, -1, ka::TWriteTarget::wtUserFile);
    EXPECT_FALSE(Dialog.TakePicture(Large));
    EXPECT_FALSE(Dialog.TakePicture(Dir.filePath(u"missing.png"_s)));
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Dialog.editFile->text().isEmpty());

    // Enabled without a picture: refused.
    Dialog.chkEnable->setChecked(true);
    Dialog.accept();
    EXPECT_EQ(Messages.size(), 3);
    EXPECT_NE(Dialog.result(), QDialog::Accepted);

    const QString Mark = Dir.filePath(u"mark.png"_s);
    ka::SaveBitmap32(TBitmap32(20, 10, 0xFF0000FF), Mark, TImageFormat::ifPng, -1, ka::TWriteTarget::wtUserFile);
    ASSERT_TRUE(Dialog.TakePicture(Mark));
    // Gaps are stored as soon as they are edited.
    Dialog.rbTiled->setChecked(true);
    Dialog.editSD1->setValue(12);
    // Cells 2 and 6 are written as soon as the widgets change, before OK: tiled reads back as 1
    // and the gap as 12.
    EXPECT_EQ(Settings.Items(2).Value(), 1);
    EXPECT_EQ(Settings.Items(6).Value(), 12);
    Dialog.sliderAngle->setValue(-30);
    EXPECT_GT(Changes.count(), 0);
    EXPECT_EQ(Changes.last().at(0).value<TWatermarkSettings>().Angle, -30);
    Dialog.accept();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    // The slider's -30 is stored as 330, a whole turn up, just as a stored 300 reads back as -60.
    EXPECT_EQ(Settings.Items(8).Value(), 330);
    EXPECT_TRUE(Settings.Items(0).AsBool());
    EXPECT_EQ(ReadWatermarkSettings(Settings).FileName, Mark);
}

} // namespace
