// The frame dialog: the values it starts from and keeps, a kept texture
// file that has gone, and OK refused while the texture has no file.

#include "editor/FrameDialogSpec.h"
#include "editor/ImageFramesDialog.h"
#include "editor/PatternFrameValues.h"

#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FrameDialogSpec, ValuesReadOverTheDefaultsAndWrittenAsKept)
{
    const ka::TFrameDialogSpec Round = *ka::FrameDialogSpec(ka::fkPad, 3);
    struct Case {
        QString Stored;
        std::array<int, 3> Values;
        int Color0;
    } Cases[] = {
        {u""_s, {1, 10, 20}, 16711680},
        {u"4.255.x.7.30"_s, {4, 10, 30}, 255}, // a damaged number takes its default
        {u"-8.255.500.7.30"_s, {0, 100, 30}, 255}, // kept within the sliders
    };
    for (const Case& C : Cases) {
        const ka::TFrameDialogValues V = ka::ReadFrameValues(C.Stored, Round);
        EXPECT_EQ(V.Value, C.Values) << C.Stored.toStdString();
        EXPECT_EQ(V.Color[0], C.Color0) << C.Stored.toStdString();
    }
    EXPECT_EQ(ka::WriteFrameValues(ka::ReadFrameValues(u""_s, Round), Round), u"1.16711680.10.13421619.20"_s);
    const ka::TFrameDialogSpec Band = *ka::FrameDialogSpec(ka::fkBand, 7);
    EXPECT_EQ(Band.Rows.front().Max, 50);
    EXPECT_EQ(ka::WriteFrameValues(ka::ReadFrameValues(u"60.1.2"_s, Band), Band), u"50.1.2"_s);
    EXPECT_FALSE(ka::FrameDialogSpec(ka::fkPad, 11));
    // The pattern frames: the middle row is the pattern itself, without colour.
    const ka::TFrameDialogSpec Pattern = *ka::FrameDialogSpec(ka::fkPattern, 1);
    ASSERT_EQ(Pattern.Rows.size(), 3u);
    EXPECT_TRUE(Pattern.Rows[0].HasStereo && Pattern.Rows[2].HasStereo);
    EXPECT_FALSE(Pattern.Rows[1].HasColor || Pattern.Rows[1].HasStereo);
    EXPECT_EQ(Pattern.SettingsCell, -1);
}

TEST(PatternFrameValues, RowsShowTheLayersFromTheOutsideIn)
{
    TDataTable Layers;
    // Cells 0 in use, 1 solid, 2 colour, 5 stereo, 6 its width, 10 to 13 top, left, right, bottom.
    Layers.AddItem(u"-1,-1,255,,,-1,4,,,,3,3,3,3"_s);      // inner
    Layers.AddItem(u"-1,0,0,1,,0,1,,,,16,12,12,16,piece"_s); // the pattern
    Layers.AddItem(u"-1,-1,65280,,,0,1,,,,6,7,8,9"_s);     // outer
    ka::TFrameDialogValues V = ka::PatternDialogValues(Layers);
    EXPECT_EQ(V.Value, (std::array<int, 3>{6, 16, 3}));
    EXPECT_EQ(V.Color[0], 65280);
    EXPECT_EQ(V.Color[2], 255);
    EXPECT_TRUE(V.Stereo[2]);
    EXPECT_EQ(V.StereoWidth[2], 4);

    // Only a row whose value moved sets all four widths of its layer.
    V.Value[1] = 20;
    V.Color[0] = 16711680;
    V.Stereo[0] = true;
    V.StereoWidth[0] = 2;
    ka::StorePatternDialogValues(Layers, V);
    EXPECT_EQ(Layers.Items(2)->ToString(false), u"-1,-1,16711680,,,-1,2,,,,6,7,8,9"_s);
    EXPECT_EQ(Layers.Items(1)->ToString(false), u"-1,0,0,1,,0,1,,,,20,20,20,20,piece"_s);
    EXPECT_EQ(Layers.Items(0)->ToString(false), u"-1,-1,255,,,-1,4,,,,3,3,3,3"_s);

    // A frame of one layer: the rows without a layer are passed over.
    TDataTable One;
    One.AddItem(u"-1,-1,255,,,0,1,,,,3,3,3,3"_s);
    V.Value = {9, 9, 5};
    ka::StorePatternDialogValues(One, V);
    ASSERT_EQ(One.ItemCount(), 1);
    EXPECT_EQ(One.Items(0)->Items(10).Text(), u"5"_s);
}

struct TBandDialog {
    QTemporaryDir Dir;
    TRow Settings;
    QString LastTexture = u"-"_s;
    int Previews = 0;

    std::unique_ptr<TImageFramesDialog> Open(const QString& TextureFile)
    {
        ka::EnsureCellCount(Settings, ka::TextureFileCell + 1);
        Settings.Items(ka::TextureOptionCell).SetAsBool(true);
        Settings.Items(ka::TextureFileCell).SetText(EscapeText(TextureFile));
        return std::make_unique<TImageFramesDialog>(*ka::FrameDialogSpec(ka::fkBand, 1), &Settings,
                                                    [this](const ka::TFrameDialogValues&, const QString& Texture) {
                                                        LastTexture = Texture;
                                                        ++Previews;
                                                    });
    }
};

TEST(FrameDialog, AKeptTextureThatHasGoneIsNotLoaded)
{
    TBandDialog F;
    auto Dialog = F.Open(F.Dir.filePath(u"gone.png"_s));
    Dialog->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return F.Previews > 0; }, 2000));
    EXPECT_EQ(F.LastTexture, QString());
    const auto Notes = Dialog->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(Notes.begin(), Notes.end(), [](QLabel* L) {
        return L->isVisible() && L->styleSheet().contains(u"red"_s);
    }));

    const QString Real = F.Dir.filePath(u"real.png"_s);
    QImage(4, 4, QImage::Format_RGB32).save(Real);
    Dialog->SetTexture(true, Real);
    EXPECT_EQ(F.LastTexture, Real);
}

TEST(FrameDialog, OkStaysOpenWhileTheTextureHasNoFileAndKeepsTheValues)
{
    TBandDialog F;
    auto Dialog = F.Open(QString());
    Dialog->show();
    // The message box that refuses OK is closed as soon as it shows.
    QTimer::singleShot(200, [] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            Box->accept();
    });
    Dialog->accept();
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(Dialog->isVisible());

    Dialog->SetTexture(false, QString());
    Dialog->SetValue(0, 12);
    Dialog->accept();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(F.Settings.Items(1 + 19).Text(), u"12.65535.50"_s);
    EXPECT_FALSE(F.Settings.Items(ka::TextureOptionCell).AsBool());
}

} // namespace
