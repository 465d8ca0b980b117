/*
 * Edits a frame's settings in a dialog that shows up to three slider rows, each with an optional
 * colour button and stereo controls, plus an optional texture-file row. FValues holds the working
 * values. It starts from Start when given, otherwise from the settings row's text cell parsed by
 * ReadFrameValues. Every control writes into FValues and then calls RunPreview, which hands the
 * values and the checked texture path to the Preview callback. Only accept writes FValues and the
 * texture choice back into the settings row, so Cancel leaves the row as it was.
 */
#include "editor/ImageFramesDialog.h"

#include "editor/DialogParts.h"
#include "editor/FrameTexts.h"

#include "settings/LangBinding.h"
#include "objects/RowCells.h"
#include "raster/KaImageFiles.h"
#include "storage/KaDataTable.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

namespace {

// Texture pictures larger than these are refused, or asked about.
constexpr qint64 MaxTexturePixels = 2'000'000;
// For example, 1000×700 is 700,000 pixels, so the user is asked, while 2000×1200 is 2,400,000
// pixels and is refused.
constexpr qint64 LargeTexturePixels = 600'000;

} // namespace

TImageFramesDialog::TImageFramesDialog(const ka::TFrameDialogSpec& Spec, TRow* Settings, TPreview Preview,
                                       QWidget* Parent, std::optional<ka::TFrameDialogValues> Start)
    : QDialog(Parent), FSpec(Spec), FSettings(Settings), FPreview(std::move(Preview))
{
    setWindowTitle(LangText(tx::FrameTitle));
    // Stored is empty when there is no settings row or SettingsCell is negative, and
    // ReadFrameValues then parses an empty string.
    const QString Stored = FSettings && FSpec.SettingsCell >= 0 ? ka::ReadTextCell(*FSettings, FSpec.SettingsCell) : QString();
    FValues = Start ? *Start : ka::ReadFrameValues(Stored, FSpec);

    auto* Column = new QVBoxLayout(this);
    auto* Grid = new QGridLayout;
    Column->addLayout(Grid);
    // At most three rows are built, and any further spec rows are ignored.
    for (int r = 0; r < int(FSpec.Rows.size()) && r < 3; ++r)
        BuildRow(*Grid, r);
    if (FSpec.HasTexture)
        BuildTextureRow(*Grid, int(FSpec.Rows.size()));
    auto* Buttons = new QHBoxLayout;
    QPushButton *Ok = nullptr, *Cancel = nullptr;
    ka::AddOkCancel(*this, *Buttons, Ok, Cancel);
    Column->addLayout(Buttons);
    // The first preview once the dialog is on screen.
    QTimer::singleShot(100, this, [this] { RunPreview(); });
}

void TImageFramesDialog::BuildRow(QGridLayout& Grid, int Row)
{
    const ka::TFrameRowSpec& S = FSpec.Rows[Row];
    Grid.addWidget(new QLabel(LangText(S.Label, true), this), Row, 0);
    auto* Slider = new QSlider(Qt::Horizontal, this);
    // The slider runs from 0 to S.Max. The label is filled before the connections, so it starts
    // out matching the slider.
    Slider->setRange(0, S.Max);
    Slider->setValue(FValues.Value[Row]);
    Slider->setMinimumWidth(180);
    Grid.addWidget(Slider, Row, 1);
    FSliders[Row] = Slider;
    FValueLabels[Row] = new QLabel(this);
    FValueLabels[Row]->setMinimumWidth(40);
    Grid.addWidget(FValueLabels[Row], Row, 2);
    ShowValue(Row);
    connect(Slider, &QSlider::valueChanged, this, [this, Row](int Value) {
        FValues.Value[Row] = Value;
        ShowValue(Row);
    });
    // Large pictures take a while: the preview runs when the slider is let go.
    connect(Slider, &QSlider::sliderReleased, this, [this] { RunPreview(); });
    // Keys, page clicks and the wheel trigger actions other than SliderMove. actionTriggered fires
    // before the value changes, so the preview is deferred until valueChanged has updated FValues.
    connect(Slider, &QSlider::actionTriggered, this, [this, Slider](int Action) {
        if (Action != QAbstractSlider::SliderMove)
            QTimer::singleShot(0, this, [this] { RunPreview(); });
    });
    if (S.HasStereo)
        BuildStereo(Grid, Row);
    if (!S.HasColor)
        return;
    auto* Button = new QToolButton(this);
    Button->setFixedSize(40, 22);
    Button->setStyleSheet(ka::TableColorStyle(FValues.Color[Row]));
    Grid.addWidget(Button, Row, 3);
    FColorButtons[Row] = Button;
    connect(Button, &QToolButton::clicked, this, [this, Row, Button] {
        // nullopt means the colour choice was cancelled, and then nothing changes.
        if (const std::optional<int> Chosen = ka::ChooseTableColor(this, FValues.Color[Row])) {
            FValues.Color[Row] = *Chosen;
            Button->setStyleSheet(ka::TableColorStyle(*Chosen));
            RunPreview();
        }
    });
}

void TImageFramesDialog::BuildStereo(QGridLayout& Grid, int Row)
{
    auto* Box = new QCheckBox(LangText(tx::FrameStereo), this);
    Box->setChecked(FValues.Stereo[Row]);
    Grid.addWidget(Box, Row, 4);
    auto* Widths = new QComboBox(this);
    for (int w = 1; w <= 9; ++w)
        Widths->addItem(QString::number(w));
    // Widths 1..9 map to indexes 0..8, so a stored width of 0 shows as index 0, which is width 1.
    Widths->setCurrentIndex(std::clamp(FValues.StereoWidth[Row], 1, 9) - 1);
    Widths->setVisible(FValues.Stereo[Row]);
    Grid.addWidget(Widths, Row, 5);
    FStereoBoxes[Row] = Box;
    FStereoWidths[Row] = Widths;
    connect(Box, &QCheckBox::toggled, this, [this, Row, Widths](bool On) {
        FValues.Stereo[Row] = On;
        Widths->setVisible(On);
        RunPreview();
    });
    connect(Widths, &QComboBox::currentIndexChanged, this, [this, Row](int Index) {
        FValues.StereoWidth[Row] = Index + 1;
        RunPreview();
    });
}

void TImageFramesDialog::SetStereo(int Row, bool On, int Width)
{
    // Rows without stereo have no check box, so the call does nothing for them.
    if (!FStereoBoxes[Row])
        return;
    // The blocker stops the combo's handler, and FValues is set here instead. The preview then
    // runs exactly once, either directly or through the check box's toggled handler.
    const QSignalBlocker Block(FStereoWidths[Row]);
    FStereoWidths[Row]->setCurrentIndex(std::clamp(Width, 1, 9) - 1);
    FValues.StereoWidth[Row] = FStereoWidths[Row]->currentIndex() + 1;
    if (FStereoBoxes[Row]->isChecked() == On)
        RunPreview();
    else
        FStereoBoxes[Row]->setChecked(On);
}

void TImageFramesDialog::BuildTextureRow(QGridLayout& Grid, int Row)
{
    chkOption1 = new QCheckBox(LangText(tx::FrameTextureOption), this);
    Grid.addWidget(chkOption1, Row, 0);
    editFile = new QLineEdit(this);
    editFile->setReadOnly(true);
    Grid.addWidget(editFile, Row, 1);
    btnFile = new QToolButton(this);
    btnFile->setText(QStringLiteral("..."));
    Grid.addWidget(btnFile, Row, 2);
    lblTextureMissing = new QLabel(LangText(tx::TextureMissing), this);
    lblTextureMissing->setStyleSheet(QStringLiteral("color: red;"));
    Grid.addWidget(lblTextureMissing, Row + 1, 0, 1, 4);
    if (FSettings) {
        chkOption1->setChecked(ka::ReadBoolCell(*FSettings, ka::TextureOptionCell, false));
        // The path is stored escaped in the row and unescaped for display.
        editFile->setText(UnescapeText(ka::ReadTextCell(*FSettings, ka::TextureFileCell)));
    }
    ShowTextureState();
    connect(chkOption1, &QCheckBox::toggled, this, [this] {
        ShowTextureState();
        RunPreview();
    });
    connect(btnFile, &QToolButton::clicked, this, [this] { ChooseTexture(); });
}

void TImageFramesDialog::ShowValue(int Row)
{
    // For example, a value of 35 on a percent row shows as "35%".
    FValueLabels[Row]->setText(QString::number(FValues.Value[Row]) + (FSpec.Rows[Row].Percent ? u"%"_qs : QString()));
}

QString TImageFramesDialog::TextureFile() const
{
    if (!chkOption1 || !chkOption1->isChecked())
        return QString();
    // A kept path is looked at before anything reads it: a file that has
    // gone, or is no regular file, gives the plain outline.
    const QFileInfo Info(editFile->text());
    // Relative paths and paths that are not files give an empty result, the same as an unticked
    // option.
    return Info.isAbsolute() && Info.isFile() ? Info.absoluteFilePath() : QString();
}

void TImageFramesDialog::ShowTextureState()
{
    const bool On = chkOption1->isChecked();
    editFile->setVisible(On);
    btnFile->setVisible(On);
    // The first row's colour button is hidden while the texture option is on.
    if (FColorButtons[0])
        FColorButtons[0]->setVisible(!On);
    // The warning shows when the option is on and a path is entered, but TextureFile rejected that
    // path.
    lblTextureMissing->setVisible(On && !editFile->text().isEmpty() && TextureFile().isEmpty());
}

void TImageFramesDialog::SetValue(int Row, int Value)
{
    // setValue fires valueChanged, which updates FValues and the label. The preview runs even when
    // the value is unchanged and so no signal fires.
    FSliders[Row]->setValue(Value);
    RunPreview();
}

void TImageFramesDialog::SetTexture(bool On, const QString& FileName)
{
    editFile->setText(FileName);
    chkOption1->setChecked(On);
    ShowTextureState();
    RunPreview();
}

void TImageFramesDialog::ChooseTexture()
{
    const QString Name = QFileDialog::getOpenFileName(this, LangText(tx::FrameTextureOption),
                                                      QFileInfo(editFile->text()).absolutePath());
    if (Name.isEmpty())
        return;
    const TLoadedImage Header = ka::ReadImageHeader(Name);
    // The product is taken in 64 bits, so a huge header size cannot overflow int.
    const qint64 Pixels = qint64(Header.Size.width()) * Header.Size.height();
    if (Header.Status == TImageLoadStatus::lsTooLarge || Pixels > MaxTexturePixels) {
        QMessageBox::information(this, windowTitle(), LangText(tx::TextureTooLarge));
        return;
    }
    // Reached when the header read did not succeed or gave a zero or negative size.
    if (Header.Status != TImageLoadStatus::lsOk || Pixels <= 0) {
        QMessageBox::information(this, windowTitle(), LangText(tx::TextureEmpty));
        return;
    }
    if (Pixels > LargeTexturePixels
        && QMessageBox::question(this, windowTitle(), LangText(tx::TextureLarge), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
        return;
    SetTexture(true, Name);
}

void TImageFramesDialog::RunPreview()
{
    if (FPreview)
        FPreview(FValues, TextureFile());
}

void TImageFramesDialog::accept()
{
    // A ticked texture with no file keeps the dialog open.
    if (chkOption1 && chkOption1->isChecked() && editFile->text().isEmpty()) {
        QMessageBox::information(this, windowTitle(), LangText(tx::FrameTextureNeeded));
        return;
    }
    if (FSettings && FSpec.SettingsCell >= 0) {
        // The row is grown so that TextureFileCell exists before any cell is written.
        ka::EnsureCellCount(*FSettings, ka::TextureFileCell + 1);
        FSettings->Items(FSpec.SettingsCell).SetText(ka::WriteFrameValues(FValues, FSpec));
        // The texture cells are written only when the texture row was built.
        if (chkOption1) {
            FSettings->Items(ka::TextureOptionCell).SetAsBool(chkOption1->isChecked());
            FSettings->Items(ka::TextureFileCell).SetText(EscapeText(editFile->text()));
        }
    }
    QDialog::accept();
}
