/*
 * Reads, edits and stores the watermark settings kept in one settings row. ReadWatermarkSettings
 * turns the row into a TWatermarkSettings with each value forced into its range. The dialog loads
 * that into its controls, and every later edit emits SettingsChanged with the values read back by
 * Current. The placement mode and the four distance fields are written to the row as soon as they
 * change; the remaining cells are written only when OK finds the picture file. The window's
 * position carries over to the next dialog in the same run.
 */
#include "editor/ImageWatermarkDialog.h"

#include "editor/DialogParts.h"
#include "editor/GeometryTexts.h"
#include "editor/PictureFilesFilters.h"

#include "common/KaMath.h"
#include "dialogs/KaDialogs.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"
#include "raster/KaImageFiles.h"
#include "storage/KaDataTable.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// ED1 and ED2 feed the fields enabled for a single mark, SD1 and SD2 those enabled for tiling.
enum TCell : int {
    EnabledCell = 0,
    LocationTypeCell = 2,
    LocationCell = 3,
    ED1Cell = 4,
    ED2Cell = 5,
    SD1Cell = 6,
    SD2Cell = 7,
    AngleCell = 8,
    OpacityCell = 9,
    FileCell = 11,
    UseTCCell = 12,
    TCCell = 13,
};

// Where the dialog was last closed in this run.
std::optional<QPoint> LastPosition;

QSpinBox* NumberEdit(int Max, QWidget* Parent)
{
    auto* Edit = new QSpinBox(Parent);
    Edit->setRange(0, Max);
    return Edit;
}

} // namespace

TWatermarkSettings ReadWatermarkSettings(const TRow& Row)
{
    TWatermarkSettings S;
    S.Enabled = ka::ReadBoolCell(Row, EnabledCell, false);
    // A row too short for the file cell gives an empty name; the stored name is kept escaped.
    S.FileName = Row.ItemCount() > FileCell ? UnescapeText(Row.Items(FileCell).Text()) : QString();
    // Each choice falls back to its lowest value and is held to the range its control offers: 0 to
    // 4 for the five locations, and 0 to 99 and 0 to 999 for the spin boxes.
    S.LocationType = ka::ReadChoiceCell(Row, LocationTypeCell, 0, 0, 1);
    S.Location = ka::ReadChoiceCell(Row, LocationCell, 0, 0, 4);
    S.ED1 = ka::ReadChoiceCell(Row, ED1Cell, 0, 0, 99);
    S.ED2 = ka::ReadChoiceCell(Row, ED2Cell, 0, 0, 99);
    S.SD1 = ka::ReadChoiceCell(Row, SD1Cell, 0, 0, 999);
    S.SD2 = ka::ReadChoiceCell(Row, SD2Cell, 0, 0, 999);
    // Stored 0 to 359: 270 to 359 are the turns the other way.
    const int Angle = ka::ReadChoiceCell(Row, AngleCell, 0, 0, 359);
    // For example, 300 becomes -60, 120 is clamped to 90, and 200 becomes -160 and then -90, the
    // slider's limit.
    S.Angle = std::clamp(Angle > 180 ? Angle - 360 : Angle, -90, 90);
    // Opacity defaults to 77 of 255, shown as 30%.
    S.Opacity = ka::ReadChoiceCell(Row, OpacityCell, 77, 0, 255);
    S.UseTC = ka::ReadBoolCell(Row, UseTCCell, false);
    // Only the low 24 bits are kept, 0xFFFFFF when the cell is absent.
    S.TC = ka::ReadIntCell(Row, TCCell, 0xFFFFFF) & 0xFFFFFF;
    return S;
}

TfrmImageWatermark::TfrmImageWatermark(TRow& Settings, QWidget* Parent) : QDialog(Parent), FSettings(Settings)
{
    OnMessage = [](const QString& Text) { ka::ShowInfo(Text); };
    BuildControls();
    // The settings are loaded after every control exists. The last position applies only once an
    // earlier dialog of this run has been destroyed.
    Load(ReadWatermarkSettings(Settings));
    if (LastPosition)
        move(*LastPosition);
}

TfrmImageWatermark::~TfrmImageWatermark()
{
    // The destructor stores the position, so it is remembered even when the dialog is cancelled.
    LastPosition = pos();
}

void TfrmImageWatermark::BuildControls()
{
    setWindowTitle(LangText(tx::WatermarkTitle));
    auto* Layout = new QVBoxLayout(this);
    auto* Form = new QFormLayout;
    chkEnable = new QCheckBox(this);
    Form->addRow(LangText(tx::WatermarkEnable), chkEnable);
    auto* FileRow = new QHBoxLayout;
    editFile = new QLineEdit(this);
    editFile->setReadOnly(true);
    editFile->setMinimumWidth(240);
    btnBrowse = new QPushButton(u"..."_s, this);
    FileRow->addWidget(editFile);
    FileRow->addWidget(btnBrowse);
    Form->addRow(LangText(tx::WatermarkPicture), FileRow);
    auto* TCRow = new QHBoxLayout;
    chkUseTC = new QCheckBox(LangText(tx::WatermarkUseTC), this);
    btnTC = new QPushButton(this);
    btnTC->setFixedSize(48, 22);
    TCRow->addWidget(chkUseTC);
    TCRow->addWidget(btnTC);
    TCRow->addStretch();
    Form->addRow(QString(), TCRow);
    const auto SliderRow = [this, Form](TTextId Text, int Min, int Max, QSlider*& Slider, QLabel*& Label) {
        auto* Row = new QHBoxLayout;
        Slider = new QSlider(Qt::Horizontal, this);
        Slider->setRange(Min, Max);
        Label = new QLabel(this);
        Label->setMinimumWidth(40);
        Row->addWidget(Slider);
        Row->addWidget(Label);
        Form->addRow(LangText(Text), Row);
    };
    SliderRow(tx::WatermarkOpacity, 0, 255, sliderOpacity, lblOpacity);
    SliderRow(tx::WatermarkAngle, -90, 90, sliderAngle, lblAngle);
    Layout->addLayout(Form);

    auto* Place = new QGroupBox(LangText(tx::WatermarkPosition), this);
    auto* PlaceForm = new QFormLayout(Place);
    rbSingle = new QRadioButton(LangText(tx::WatermarkSingle), Place);
    cbLocation = new QComboBox(Place);
    // Combo entries 0 to 3 take four consecutive text ids from WatermarkTopLeft, and entry 4 is
    // the centre, matching the stored range 0 to 4.
    for (int i = 0; i < 4; ++i)
        cbLocation->addItem(LangText(tx::WatermarkTopLeft.Section, tx::WatermarkTopLeft.Index + i));
    cbLocation->addItem(LangText(tx::WatermarkCentre));
    PlaceForm->addRow(rbSingle, cbLocation);
    editED1 = NumberEdit(99, Place);
    editED2 = NumberEdit(99, Place);
    PlaceForm->addRow(LangText(tx::WatermarkMarginX), editED1);
    PlaceForm->addRow(LangText(tx::WatermarkMarginY), editED2);
    rbTiled = new QRadioButton(LangText(tx::WatermarkTiled), Place);
    PlaceForm->addRow(rbTiled);
    editSD1 = NumberEdit(999, Place);
    editSD2 = NumberEdit(999, Place);
    PlaceForm->addRow(LangText(tx::WatermarkGapX), editSD1);
    PlaceForm->addRow(LangText(tx::WatermarkGapY), editSD2);
    Layout->addWidget(Place);

    auto* Buttons = new QHBoxLayout;
    ka::AddOkCancel(*this, *Buttons, btnOk, btnCancel);
    Layout->addLayout(Buttons);

    for (QCheckBox* Box : {chkEnable, chkUseTC})
        connect(Box, &QCheckBox::toggled, this, &TfrmImageWatermark::Changed);
    for (QSlider* Slider : {sliderOpacity, sliderAngle})
        connect(Slider, &QSlider::valueChanged, this, &TfrmImageWatermark::Changed);
    // Only rbTiled is connected: switching between the two radio buttons toggles it in either
    // direction, so each switch runs once.
    connect(rbTiled, &QRadioButton::toggled, this, [this] {
        StorePlacement();
        Changed();
    });
    // The location choice reaches the row only in accept, unlike the distances and the mode.
    connect(cbLocation, &QComboBox::currentIndexChanged, this, &TfrmImageWatermark::Changed);
    for (QSpinBox* Edit : {editED1, editED2, editSD1, editSD2})
        connect(Edit, &QSpinBox::valueChanged, this, [this] {
            StorePlacement();
            Changed();
        });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        // The file dialog opens at the current file; a cancelled dialog returns an empty name and
        // changes nothing.
        const QString Name = QFileDialog::getOpenFileName(this, LangText(tx::WatermarkPicture), editFile->text(),
                                                          OpenPictureFilter());
        if (!Name.isEmpty())
            TakePicture(Name);
    });
    connect(btnTC, &QPushButton::clicked, this, [this] {
        // FTC holds the colour because no control keeps its value; the button only shows it
        // through its style.
        if (const std::optional<int> Chosen = ka::ChooseTableColor(this, FTC)) {
            FTC = *Chosen;
            Changed();
        }
    });
}

void TfrmImageWatermark::Load(const TWatermarkSettings& S)
{
    // FLoading stops the setters below from emitting SettingsChanged or writing the row, so
    // ShowLabels is called once at the end instead.
    FLoading = true;
    chkEnable->setChecked(S.Enabled);
    editFile->setText(S.FileName);
    chkUseTC->setChecked(S.UseTC);
    FTC = S.TC;
    sliderOpacity->setValue(S.Opacity);
    sliderAngle->setValue(S.Angle);
    (S.LocationType == 1 ? rbTiled : rbSingle)->setChecked(true);
    cbLocation->setCurrentIndex(S.Location);
    editED1->setValue(S.ED1);
    editED2->setValue(S.ED2);
    editSD1->setValue(S.SD1);
    editSD2->setValue(S.SD2);
    FLoading = false;
    ShowLabels();
}

TWatermarkSettings TfrmImageWatermark::Current() const
{
    TWatermarkSettings S;
    S.Enabled = chkEnable->isChecked();
    S.FileName = editFile->text();
    S.LocationType = rbTiled->isChecked() ? 1 : 0;
    S.Location = cbLocation->currentIndex();
    S.ED1 = editED1->value();
    S.ED2 = editED2->value();
    S.SD1 = editSD1->value();
    S.SD2 = editSD2->value();
    S.Angle = sliderAngle->value();
    S.Opacity = sliderOpacity->value();
    S.UseTC = chkUseTC->isChecked();
    S.TC = FTC;
    return S;
}

bool TfrmImageWatermark::TakePicture(const QString& FileName)
{
    // The header is checked first so an oversized picture is refused before a full read. Width
    // times height is taken in 64 bits, since e.g. 50000 x 50000 is past the int range.
    const TLoadedImage Header = ka::ReadImageHeader(FileName);
    if (Header.Status == TImageLoadStatus::lsOk &&
        qint64(Header.Size.width()) * Header.Size.height() > TImageDraw::MaxWatermarkPixels) {
        OnMessage(LangText(tx::WatermarkTooLarge));
        return false;
    }
    const TLoadedImage Loaded = ka::ReadImageFile(FileName);
    // Only a full read that succeeds with a non-empty bitmap changes the file name. Otherwise
    // lsTooLarge gives the size message and any other failure the unreadable one.
    if (Loaded.Status != TImageLoadStatus::lsOk || Loaded.Bitmap.Empty()) {
        OnMessage(LangText(Loaded.Status == TImageLoadStatus::lsTooLarge ? tx::WatermarkTooLarge : tx::WatermarkUnreadable));
        return false;
    }
    editFile->setText(FileName);
    Changed();
    return true;
}

void TfrmImageWatermark::ShowLabels()
{
    // Opacity shows as a rounded percentage, e.g. 128 as 50%.
    lblOpacity->setText(QString::number(ka::RoundToInt(sliderOpacity->value() / 255.0 * 100)) + u'%');
    lblAngle->setText(QString::number(sliderAngle->value()) + u"°"_s);
    // The colour button shows only while the colour option is on, and single or tiled mode enables
    // just its own fields.
    btnTC->setVisible(chkUseTC->isChecked());
    btnTC->setStyleSheet(ka::TableColorStyle(FTC));
    const bool Single = rbSingle->isChecked();
    cbLocation->setEnabled(Single);
    editED1->setEnabled(Single);
    editED2->setEnabled(Single);
    editSD1->setEnabled(!Single);
    editSD2->setEnabled(!Single);
}

void TfrmImageWatermark::Changed()
{
    if (FLoading)
        return;
    ShowLabels();
    Q_EMIT SettingsChanged(Current());
}

void TfrmImageWatermark::StorePlacement()
{
    if (FLoading)
        return;
    // These writes happen on each change, so they stay in the row even if the dialog is later
    // cancelled.
    FSettings.Items(LocationTypeCell).SetValue(rbTiled->isChecked() ? 1 : 0);
    FSettings.Items(ED1Cell).SetValue(editED1->value());
    FSettings.Items(ED2Cell).SetValue(editED2->value());
    FSettings.Items(SD1Cell).SetValue(editSD1->value());
    FSettings.Items(SD2Cell).SetValue(editSD2->value());
}

void TfrmImageWatermark::accept()
{
    const TWatermarkSettings S = Current();
    // An enabled watermark needs an existing file; otherwise nothing is written and the dialog
    // stays open.
    if (S.Enabled && !QFileInfo(S.FileName).isFile()) {
        OnMessage(LangText(tx::WatermarkMissing));
        return;
    }
    FSettings.Items(EnabledCell).SetAsBool(S.Enabled);
    FSettings.Items(LocationTypeCell).SetValue(S.LocationType);
    FSettings.Items(LocationCell).SetValue(S.Location);
    // Negative angles go back to 0 to 359, e.g. -60 as 300, the form ReadWatermarkSettings reads.
    FSettings.Items(AngleCell).SetValue(S.Angle < 0 ? S.Angle + 360 : S.Angle);
    FSettings.Items(OpacityCell).SetValue(S.Opacity);
    // The file name is escaped, the form the reader unescapes.
    FSettings.Items(FileCell).SetText(EscapeText(S.FileName));
    FSettings.Items(UseTCCell).SetAsBool(S.UseTC);
    FSettings.Items(TCCell).SetValue(S.TC);
    QDialog::accept();
}
