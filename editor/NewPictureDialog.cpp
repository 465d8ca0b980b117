/*
 * A dialog for the size and background of a new picture. Settings come from ConfigDT row 1. Size
 * can be entered in pixels, inches or millimetres, and the spin box values are converted whenever
 * the unit changes. On OK, the size (in pixels), unit, colour and background kind are written
 * back. The chosen pattern lives in a function-local static, shared by every dialog for the
 * program's run. Choice() reports only the clipboard flag and the pattern; the caller reads the
 * size from PixelSize.
 */
#include "editor/NewPictureDialog.h"

#include "editor/DialogParts.h"

#include "editor/FileTexts.h"
#include "editor/NewPicturePatterns.h"
#include "editor/PictureFilesFilters.h"

#include "settings/Global.h"
#include "common/Color32.h"
#include "common/KaMath.h"
#include "dialogs/KaDialogs.h"
#include "objects/RowCells.h"
#include "platform/Clipboard.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// ConfigDT row 1.
constexpr int WidthCell = 0;
constexpr int HeightCell = 1;
constexpr int ColorCell = 2;
constexpr int BackgroundCell = 3; // 0 colour, 1 pattern, 2 transparent
constexpr int UnitCell = 4;
constexpr int PatternFolderCell = 42;

// 2.8346 pixels per millimetre equals 72 divided by 25.4.
constexpr double PixelsPerInch = 72;
constexpr double PixelsPerMillimetre = 2.8346;
constexpr double MillimetresPerInch = 25.4;
constexpr int MaxSide = 30000;

struct TUnitRange {
    double Min, Max;
    int Decimals;
};
// One range per unit, in the order pixels, inches, millimetres. Each upper bound is 30000 pixels
// in that unit: 30000 / 72 = 416.666 and 30000 / 2.8346 = 10583.33.
constexpr std::array<TUnitRange, 3> UnitRanges{{{1, 30000, 0}, {0.014, 416.666, 3}, {0.36, 10583.33, 2}}};

// Items 2 and on of the preset list.
constexpr std::array<QSize, 10> PresetSizes{{{16, 16}, {32, 32}, {48, 48}, {120, 100}, {240, 160},
                                             {640, 480}, {800, 600}, {1024, 768}, {1366, 768}, {1280, 800}}};
// Preset index 0, and the clipboard preset when the clipboard holds no bitmap, fall back to the
// stored size.
constexpr int ClipboardPreset = 1;

TRow& Settings()
{
    return *ConfigDT->Items(1);
}

} // namespace

double ConvertNewPictureUnit(double Value, TNewPictureUnit From, TNewPictureUnit To)
{
    using U = TNewPictureUnit;
    if (From == To)
        return Value;
    if (From == U::Pixels)
        return To == U::Inches ? Value / PixelsPerInch : Value / PixelsPerMillimetre;
    if (From == U::Millimetres)
        return To == U::Inches ? Value / MillimetresPerInch : Value * PixelsPerMillimetre;
    return To == U::Millimetres ? Value * MillimetresPerInch : Value * PixelsPerInch;
}

int NewPicturePixels(double Value, TNewPictureUnit Unit)
{
    // The pixel value is rounded; for example, 1.5 in is 108 px.
    return ka::RoundToInt(ConvertNewPictureUnit(Value, Unit, TNewPictureUnit::Pixels));
}

TBitmap32& NewPicturePattern()
{
    // One pattern is shared by all dialogs, so a new dialog starts with the last one used.
    static TBitmap32 Pattern;
    return Pattern;
}

TfrmImageNew::TfrmImageNew(QWidget* Parent) : QDialog(Parent)
{
    OnMessage = [this](const QString& Text) { ka::ShowInfo(Text); };
    BuildControls();
    LoadSettings();
}

void TfrmImageNew::BuildControls()
{
    setWindowTitle(LangText(tx::NewPictureTitle));
    auto* Layout = new QVBoxLayout(this);

    auto* SizeBox = new QGroupBox(LangText(tx::NewPictureSize), this);
    auto* SizeForm = new QFormLayout(SizeBox);
    cbPresets = new QComboBox(SizeBox);
    cbPresets->addItems({LangText(1, 266), LangText(1, 267)});
    for (const QSize& Size : PresetSizes)
        cbPresets->addItem(QString::number(Size.width()) + u"×"_s + QString::number(Size.height()));
    editWidth = new QDoubleSpinBox(SizeBox);
    editHeight = new QDoubleSpinBox(SizeBox);
    cbUnit = new QComboBox(SizeBox);
    cbUnit->addItems({LangText(1, 260), LangText(1, 261), LangText(1, 262)});
    SizeForm->addRow(LangText(tx::NewPicturePresets, true), cbPresets);
    SizeForm->addRow(LangText(tx::NewPictureWidth, true), editWidth);
    SizeForm->addRow(LangText(tx::NewPictureHeight, true), editHeight);
    SizeForm->addRow(LangText(tx::NewPictureUnit, true), cbUnit);
    Layout->addWidget(SizeBox);

    auto* Background = new QGroupBox(LangText(tx::NewPictureBackground), this);
    auto* BackgroundGrid = new QGridLayout(Background);
    rbColor = new QRadioButton(LangText(1, 133), Background);
    cbNewColor = new QPushButton(Background);
    rbPattern = new QRadioButton(LangText(1, 132), Background);
    mbPattern = new QToolButton(Background);
    mbPattern->setObjectName(u"mbPattern"_s);
    mbPattern->setText(LangText(tx::PatternList));
    mbPattern->setPopupMode(QToolButton::InstantPopup);
    mbPattern->setMenu(new QMenu(mbPattern));
    FillPatternMenu();
    btnSelectPattern = new QPushButton(u"..."_s, Background);
    imgPattern = new QLabel(Background);
    imgPattern->setFixedSize(48, 24);
    imgPattern->setFrameShape(QFrame::Box);
    rbTransparent = new QRadioButton(LangText(1, 137), Background);
    BackgroundGrid->addWidget(rbColor, 0, 0);
    BackgroundGrid->addWidget(cbNewColor, 0, 1);
    BackgroundGrid->addWidget(rbPattern, 1, 0);
    BackgroundGrid->addWidget(imgPattern, 1, 1);
    BackgroundGrid->addWidget(mbPattern, 1, 2);
    BackgroundGrid->addWidget(btnSelectPattern, 1, 3);
    BackgroundGrid->addWidget(rbTransparent, 2, 0);
    Layout->addWidget(Background);

    chkFromClipboard = new QCheckBox(LangText(1, 265), this);
    Layout->addWidget(chkFromClipboard);

    auto* Buttons = new QHBoxLayout;
    btnOk = new QPushButton(LangText(1, 47), this);
    btnCancel = new QPushButton(LangText(1, 48), this);
    btnOk->setDefault(true);
    Buttons->addStretch();
    Buttons->addWidget(btnOk);
    Buttons->addWidget(btnCancel);
    Layout->addLayout(Buttons);

    // activated fires only on a user's choice, even of the current entry. It does not fire when
    // setCurrentIndex changes the list from code.
    connect(cbPresets, &QComboBox::activated, this, &TfrmImageNew::PresetChosen);
    connect(cbUnit, &QComboBox::currentIndexChanged, this, &TfrmImageNew::UnitChanged);
    connect(chkFromClipboard, &QCheckBox::toggled, this, &TfrmImageNew::FromClipboardToggled);
    for (QRadioButton* Choice : {rbColor, rbPattern, rbTransparent})
        connect(Choice, &QRadioButton::toggled, this, &TfrmImageNew::BackgroundChanged);
    connect(cbNewColor, &QPushButton::clicked, this, &TfrmImageNew::ChooseColor);
    connect(btnSelectPattern, &QPushButton::clicked, this, &TfrmImageNew::ChoosePatternFile);
    connect(btnOk, &QPushButton::clicked, this, &TfrmImageNew::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmImageNew::reject);
}

void TfrmImageNew::LoadSettings()
{
    const TRow& S = Settings();
    // Stored values are read with defaults: 600 × 400 for the size, white for the colour. Each
    // value is limited to its range: width and height 1 to MaxSide, unit 0 to 2.
    FColor = ka::ReadClampedCell(S, ColorCell, 0xFFFFFF, 0, 0xFFFFFF);
    FUnit = TNewPictureUnit(ka::ReadChoiceCell(S, UnitCell, 0, 0, 2));
    const QSize Stored(ka::ReadChoiceCell(S, WidthCell, 600, 1, MaxSide),
                       ka::ReadChoiceCell(S, HeightCell, 400, 1, MaxSide));
    // Ranges are set before values; otherwise a value outside the spin box's previous range, such
    // as 600 px, would be clipped.
    SetUnitRanges(FUnit);
    editWidth->setValue(ConvertNewPictureUnit(Stored.width(), TNewPictureUnit::Pixels, FUnit));
    editHeight->setValue(ConvertNewPictureUnit(Stored.height(), TNewPictureUnit::Pixels, FUnit));
    {
        // Signals are blocked, so UnitChanged doesn't convert values that are already in FUnit a
        // second time.
        const QSignalBlocker Quiet(cbUnit);
        cbUnit->setCurrentIndex(int(FUnit));
    }
    const std::array<QRadioButton*, 3> Backgrounds{rbColor, rbPattern, rbTransparent};
    Backgrounds[size_t(ka::ReadChoiceCell(S, BackgroundCell, 0, 0, 2))]->setChecked(true);
    // The clipboard option can be checked only while the clipboard holds a bitmap.
    chkFromClipboard->setEnabled(ka::ClipboardBitmapSize().has_value());
    ShowColor();
    ShowPattern();
    BackgroundChanged();
}

TNewPictureUnit TfrmImageNew::Unit() const
{
    return TNewPictureUnit(cbUnit->currentIndex());
}

void SetSizeUnitRange(QDoubleSpinBox& Edit, TNewPictureUnit Unit)
{
    const TUnitRange& Range = UnitRanges[size_t(Unit)];
    Edit.setDecimals(Range.Decimals);
    Edit.setRange(Range.Min, Range.Max);
}

void TfrmImageNew::SetUnitRanges(TNewPictureUnit Unit)
{
    for (QDoubleSpinBox* Edit : {editWidth, editHeight})
        SetSizeUnitRange(*Edit, Unit);
}

void TfrmImageNew::UnitChanged(int Index)
{
    const auto To = TNewPictureUnit(Index);
    // Values are converted from the previous unit, FUnit, which is updated last. Example: 600 px
    // becomes 8.333 in.
    const double Width = ConvertNewPictureUnit(editWidth->value(), FUnit, To);
    const double Height = ConvertNewPictureUnit(editHeight->value(), FUnit, To);
    SetUnitRanges(To);
    editWidth->setValue(Width);
    editHeight->setValue(Height);
    FUnit = To;
}

void TfrmImageNew::SetPixelSize(QSize Size)
{
    // Switching the list to pixels runs UnitChanged, which resets the ranges before the pixel
    // values are written.
    cbUnit->setCurrentIndex(int(TNewPictureUnit::Pixels));
    editWidth->setValue(Size.width());
    editHeight->setValue(Size.height());
}

void TfrmImageNew::PresetChosen(int Index)
{
    const TRow& S = Settings();
    const QSize Stored(ka::ReadChoiceCell(S, WidthCell, 600, 1, MaxSide),
                       ka::ReadChoiceCell(S, HeightCell, 400, 1, MaxSide));
    if (Index >= 2 && Index - 2 < int(PresetSizes.size()))
        SetPixelSize(PresetSizes[size_t(Index - 2)]);
    else if (const auto Clipboard = ka::ClipboardBitmapSize(); Index == ClipboardPreset && Clipboard)
        SetPixelSize(*Clipboard);
    else
        SetPixelSize(Stored);
}

void TfrmImageNew::FromClipboardToggled(bool Checked)
{
    // While checked, the size and background controls are disabled, and the size shows the
    // clipboard's.
    if (Checked) {
        cbPresets->setCurrentIndex(ClipboardPreset);
        PresetChosen(ClipboardPreset);
    }
    for (QWidget* Control : std::initializer_list<QWidget*>{cbPresets, editWidth, editHeight, cbUnit, rbColor,
                                                            cbNewColor, rbPattern, mbPattern, btnSelectPattern, rbTransparent})
        Control->setEnabled(!Checked);
}

void TfrmImageNew::BackgroundChanged()
{
    cbNewColor->setVisible(rbColor->isChecked());
}

void TfrmImageNew::ShowColor()
{
    cbNewColor->setStyleSheet(ka::TableColorStyle(FColor));
}

void TfrmImageNew::ChooseColor()
{
    if (const std::optional<int> Chosen = ka::ChooseTableColor(this, FColor)) {
        FColor = *Chosen;
        ShowColor();
    }
}

void TfrmImageNew::ChoosePatternFile()
{
    TCell& Folder = Settings().Items(PatternFolderCell);
    // A stored folder that no longer exists is ignored. The chosen file's folder is stored before
    // loading, even if loading then fails.
    const QString Start = QDir(Folder.Text()).exists() ? Folder.Text() : QString();
    const QString FileName = QFileDialog::getOpenFileName(this, QString(), Start, OpenPictureFilter());
    if (FileName.isEmpty())
        return;
    Folder.SetText(QFileInfo(FileName).absolutePath());
    LoadPattern(FileName);
}

bool TfrmImageNew::LoadPattern(const QString& FileName)
{
    TLoadedImage Loaded = ka::ReadImageFile(FileName);
    // An unreadable file leaves the current pattern as it was.
    if (Loaded.Bitmap.Empty()) {
        OnMessage(LangText(tx::PictureNotReadable));
        return false;
    }
    UsePattern(Loaded.Bitmap);
    return true;
}

void TfrmImageNew::UsePattern(const TBitmap32& Pattern)
{
    NewPicturePattern() = Pattern;
    // Taking a pattern also selects the pattern background.
    rbPattern->setChecked(true);
    ShowPattern();
}

// Read each time the dialog is made: the package may have been installed meanwhile.
void TfrmImageNew::FillPatternMenu()
{
    QMenu* Menu = mbPattern->menu();
    for (TPatternChoice& Choice : NewPicturePatterns(AppDir + u"Media/Pattern.dat"_s)) {
        // Each menu icon tiles its pattern over 32 × 32 pixels. The action owns its picture, moved
        // into the lambda.
        QPixmap Icon(32, 32);
        QPainter Painter(&Icon);
        Painter.drawTiledPixmap(Icon.rect(), QPixmap::fromImage(Choice.Picture.ConstView()));
        Painter.end();
        Menu->addAction(QIcon(Icon), Choice.Name, this,
                        [this, Pattern = std::move(Choice.Picture)] { UsePattern(Pattern); });
    }
}

void TfrmImageNew::ShowPattern()
{
    const TBitmap32& Pattern = NewPicturePattern();
    if (Pattern.Empty()) {
        imgPattern->clear();
        return;
    }
    QPixmap Tiled(imgPattern->size());
    QPainter Painter(&Tiled);
    Painter.drawTiledPixmap(Tiled.rect(), QPixmap::fromImage(Pattern.ConstView()));
    Painter.end();
    imgPattern->setPixmap(Tiled);
}

QSize TfrmImageNew::PixelSize() const
{
    // Each side is converted to pixels and rounded.
    return QSize(NewPicturePixels(editWidth->value(), Unit()), NewPicturePixels(editHeight->value(), Unit()));
}

TNewPicture TfrmImageNew::Choice() const
{
    TNewPicture Choice;
    // The clipboard counts only while its option is both enabled and checked. In that case no
    // pattern is handed over, even with the pattern background selected.
    Choice.FromClipboard = chkFromClipboard->isEnabled() && chkFromClipboard->isChecked();
    if (rbPattern->isChecked() && !Choice.FromClipboard)
        Choice.Pattern = NewPicturePattern();
    return Choice;
}

void TfrmImageNew::accept()
{
    if (rbPattern->isChecked() && NewPicturePattern().Empty()) {
        OnMessage(LangText(1, 131));
        return;
    }
    const QSize Size = PixelSize();
    // The product is taken in 64 bits. Nothing is stored unless both checks pass.
    if (qint64(Size.width()) * Size.height() > ka::MaxImagePixels) {
        OnMessage(LangText(1, 123));
        return;
    }
    TRow& S = Settings();
    // The size is stored in pixels; the unit is stored separately, for showing it next time.
    S.Items(WidthCell).SetValue(Size.width());
    S.Items(HeightCell).SetValue(Size.height());
    S.Items(UnitCell).SetValue(int(Unit()));
    S.Items(ColorCell).SetValue(FColor);
    S.Items(BackgroundCell).SetValue(rbPattern->isChecked() ? 1 : rbTransparent->isChecked() ? 2 : 0);
    QDialog::accept();
}
