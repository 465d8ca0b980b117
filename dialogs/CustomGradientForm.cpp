/*
 * Edits a TGradientValues. The kind group holds one radio button per kind with that kind's
 * controls, followed by a gamma box, the stop editor and a preset list. The constructor builds
 * everything, picks the initial kind and only then connects the signals. Every control reports
 * through Changed to the TLiveChange, whose call sends Values() to FApply. Presets are rows of the
 * FPresets table. FPresetIndex marks the one being edited, and its row takes the editor's stops
 * when another preset is pressed or the dialog is accepted. Texture files pass CheckTextureFile
 * before they are taken.
 */
#include "dialogs/CustomGradientForm.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"
#include "dialogs/GradientStopEditor.h"
#include "dialogs/KaDialogs.h"
#include "dialogs/TextureCheck.h"

#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// Index of the cell in configuration row 1 that holds the last texture folder; it is used only
// when the row has that many cells.
constexpr int TextureFolderCell = 42; // of configuration row 1

// This depends on the order of TGradientKind: only kinds numbered up to Elliptic use the stops.
bool ShowsStops(int Kind)
{
    return Kind <= int(TGradientKind::Elliptic);
}

QIcon PresetIcon(const TRow& Row, bool Current)
{
    // Current marks the preset being edited, so its icon stands out in the list.
    return GradientIcon(TGradientStopList::FromPresetRow(Row), 0xFF000000, 0xFFFFFFFF, Current);
}

} // namespace

TfrmCustomGradient::TfrmCustomGradient(const TGradientValues& Initial, TGradientTarget Target, TDataTable* Presets,
                                       std::function<void(const TGradientValues&)> Live, QWidget* Parent)
    : QDialog(Parent), FApply(std::move(Live)), FInitial(Initial), FPresets(Presets)
{
    setWindowTitle(LangText(tx::CustomGradientTitle));
    FLive = new TLiveChange(this, [this] {
        if (FApply)
            FApply(Values());
    });
    // Pending stays set while the controls are filled, including the angle edit that
    // CreateKindGroup already connects, and is cleared once the initial kind is shown.
    FLive->Pending = true;
    // Members, because each colour button writes its colour through a pointer to one of them.
    FHatchFore = Initial.HatchForeColor;
    FHatchBack = Initial.HatchBackColor;

    auto* Column = new QVBoxLayout(this);
    Column->addWidget(CreateKindGroup(Target));
    chkGammaCorrection = new QCheckBox(LangText(tx::GradientGamma), this);
    chkGammaCorrection->setChecked(Initial.Gamma);
    Column->addWidget(chkGammaCorrection);
    auto* Editor = new QGroupBox(LangText(tx::GradientEditor), this);
    auto* EditorColumn = new QVBoxLayout(Editor);
    FStops = new TGradientStopEditor(Editor);
    FStops->SetStops(TGradientStopList::FromCells(Initial.Colors, Initial.Opacities, Initial.Positions));
    EditorColumn->addWidget(FStops);
    Column->addWidget(Editor);
    QWidget* PresetGroup = CreatePresetGroup();
    Column->addWidget(PresetGroup);
    // These three are hidden for the kinds that do not use stops.
    FStopParts = {chkGammaCorrection, Editor, PresetGroup};
    AddOkCancel(*this, *Column);

    // A kind with no button, or one hidden for this Target, falls back to Linear; for example,
    // Hatch for a Text target opens as Linear.
    QAbstractButton* Kind = FKinds->button(int(Initial.Kind));
    if (!Kind || !Kind->isVisibleTo(this))
        Kind = FKinds->button(int(TGradientKind::Linear));
    Kind->setChecked(true);
    ShowKind();
    FLive->Pending = false;

    connect(FKinds, &QButtonGroup::idClicked, this, [this] {
        ShowKind();
        Changed();
    });
    connect(chkGammaCorrection, &QCheckBox::clicked, this, [this] { Changed(); });
    // Moving is passed as Later, so drags reach Live once they pause.
    connect(FStops, &TGradientStopEditor::Changed, this, [this](bool Moving) { Changed(Moving); });
    // An object without a gradient shows the dialog's at once.
    if (Initial.Mode < 0)
        Changed();
}

QWidget* TfrmCustomGradient::CreateKindGroup(TGradientTarget Target)
{
    auto* Box = new QGroupBox(this);
    auto* Grid = new QGridLayout(Box);
    FKinds = new QButtonGroup(Box);
    // Each button's id in the group is its kind's number, so checkedId maps straight back to
    // TGradientKind in Values and ShowKind.
    const auto Radio = [&](TTextId Text, TGradientKind Kind, int Row) {
        auto* R = new QRadioButton(LangText(Text), Box);
        FKinds->addButton(R, int(Kind));
        Grid->addWidget(R, Row, 0);
        return R;
    };
    Radio(tx::GradientLinear, TGradientKind::Linear, 0);
    auto* AngleBox = new TAngleEdit(FInitial.Angle, Box);
    editAngle = AngleBox->Edit;
    Grid->addWidget(AngleBox, 0, 1);
    // Each entry pairs a kind with the widgets that ShowKind enables only while that kind is
    // checked.
    FKindParts.push_back({int(TGradientKind::Linear), {AngleBox}});
    connect(AngleBox, &TAngleEdit::Changed, this, [this] { Changed(); });

    QRadioButton* Radial = Radio(tx::GradientRadial, TGradientKind::Radial, 1);
    QRadioButton* Elliptic = Radio(tx::GradientElliptic, TGradientKind::Elliptic, 2);
    QRadioButton* Edging = Radio(tx::GradientEdging, TGradientKind::Edging, 3);
    sliderEdgingWidth = new QSlider(Qt::Horizontal, Box);
    sliderEdgingWidth->setRange(5, 30);
    // A stored width outside the slider's range is shown clamped, so 40 shows as 30.
    sliderEdgingWidth->setValue(std::clamp(FInitial.EdgingWidth, 5, 30));
    auto* EdgingValue = new QLabel(QString::number(sliderEdgingWidth->value()), Box);
    auto* EdgingBox = new QWidget(Box);
    auto* EdgingRow = new QHBoxLayout(EdgingBox);
    EdgingRow->setContentsMargins(0, 0, 0, 0);
    EdgingRow->addWidget(sliderEdgingWidth);
    EdgingRow->addWidget(EdgingValue);
    Grid->addWidget(EdgingBox, 3, 1);
    FKindParts.push_back({int(TGradientKind::Edging), {EdgingBox}});
    connect(sliderEdgingWidth, &QSlider::valueChanged, EdgingValue, qOverload<int>(&QLabel::setNum));
    // The label follows every value, but Live hears only when the handle is let go.
    connect(sliderEdgingWidth, &QSlider::sliderReleased, this, [this] { Changed(); });
    // Radial, Edging and the edging controls are offered only for objects; arrows and lines also
    // lose Elliptic.
    if (Target != TGradientTarget::Object)
        for (QWidget* W : {static_cast<QWidget*>(Radial), static_cast<QWidget*>(Edging), EdgingBox})
            W->hide();
    if (Target == TGradientTarget::ArrowOrLine)
        Elliptic->hide();

    QRadioButton* Hatch = Radio(tx::GradientHatch, TGradientKind::Hatch, 4);
    auto* HatchBox = new QWidget(Box);
    auto* HatchRow = new QHBoxLayout(HatchBox);
    HatchRow->setContentsMargins(0, 0, 0, 0);
    editHatchStyle = new QSpinBox(HatchBox);
    editHatchStyle->setRange(0, 17);
    // Stored styles outside 0..17 are clamped the same way.
    editHatchStyle->setValue(std::clamp(FInitial.HatchStyle, 0, 17));
    HatchRow->addWidget(editHatchStyle);
    // Capturing the member's address lets one lambda edit either colour; a cancelled choice leaves
    // the colour and the button as they were.
    for (int* Color : {&FHatchFore, &FHatchBack}) {
        auto* Button = new QPushButton(HatchBox);
        Button->setFixedSize(32, 20);
        Button->setToolTip(LangText(Color == &FHatchFore ? tx::GradientForeColor : tx::GradientBackColor));
        Button->setStyleSheet(TableColorStyle(*Color));
        HatchRow->addWidget(Button);
        connect(Button, &QPushButton::clicked, this, [this, Button, Color] {
            const std::optional<int> Chosen = ChooseTableColor(this, *Color);
            if (!Chosen)
                return;
            *Color = *Chosen;
            Button->setStyleSheet(TableColorStyle(*Color));
            Changed();
        });
    }
    HatchRow->addStretch();
    Grid->addWidget(HatchBox, 4, 1);
    FKindParts.push_back({int(TGradientKind::Hatch), {HatchBox}});
    if (Target == TGradientTarget::Text)
        for (QWidget* W : {static_cast<QWidget*>(Hatch), HatchBox})
            W->hide();
    connect(editHatchStyle, &QSpinBox::valueChanged, this, [this] { Changed(); });

    Radio(tx::GradientTexture, TGradientKind::Texture, 5);
    auto* TextureBox = new QWidget(Box);
    auto* TextureRow = new QHBoxLayout(TextureBox);
    TextureRow->setContentsMargins(0, 0, 0, 0);
    editFile = new QLineEdit(FInitial.TextureFile, TextureBox);
    // Read-only, so the name only changes through TakeTexture, which checks the file first.
    editFile->setReadOnly(true);
    auto* FileButton = new QPushButton(QStringLiteral("..."), TextureBox);
    FileButton->setFixedWidth(30);
    TextureRow->addWidget(editFile, 1);
    TextureRow->addWidget(FileButton);
    lblTextureMissing = new QLabel(LangText(tx::TextureMissing), Box);
    lblTextureMissing->setStyleSheet(QStringLiteral("color: #c00000"));
    Grid->addWidget(TextureBox, 5, 1);
    Grid->addWidget(lblTextureMissing, 6, 1);
    FKindParts.push_back({int(TGradientKind::Texture), {TextureBox}});
    connect(FileButton, &QPushButton::clicked, this, &TfrmCustomGradient::ChooseTexture);
    Grid->setColumnStretch(1, 1);
    return Box;
}

QWidget* TfrmCustomGradient::CreatePresetGroup()
{
    auto* Box = new QGroupBox(LangText(tx::GradientPresets), this);
    auto* Row = new QHBoxLayout(Box);
    FPresetList = CreatePresetGrid(Box, 84);
    auto* New = new QPushButton(LangText(tx::GradientNew), Box);
    Row->addWidget(FPresetList, 1);
    Row->addWidget(New, 0, Qt::AlignTop);
    FillPresets();
    connect(FPresetList, &QListWidget::itemPressed, this,
            [this](QListWidgetItem* Item) { PresetPressed(FPresetList->row(Item)); });
    connect(New, &QPushButton::clicked, this, [this] {
        if (!FPresets)
            return;
        // The editor's current stops become a new last row, which becomes the edited preset; the
        // list is rebuilt so that only that preset's icon is marked.
        auto Row = std::make_unique<TRow>();
        FStops->Stops().StoreInPresetRow(*Row);
        FPresets->AddItem(std::move(Row));
        FPresetIndex = FPresets->ItemCount() - 1;
        FillPresets();
        FPresetList->scrollToBottom();
    });
    connect(FPresetList, &QListWidget::customContextMenuRequested, this, [this](QPoint At) {
        // The menu appears only while a preset is being edited, and it removes that preset, not
        // the item under the cursor.
        if (!FPresets || FPresetIndex < 0)
            return;
        QMenu Menu(this);
        Menu.addAction(LangText(tx::GradientDeletePoint), this, [this] {
            FPresets->RemoveItemByIndex(FPresetIndex);
            // With no preset being edited, later edits are stored into none.
            FPresetIndex = -1;
            FillPresets();
        });
        Menu.exec(FPresetList->viewport()->mapToGlobal(At));
    });
    return Box;
}

void TfrmCustomGradient::FillPresets()
{
    FPresetList->clear();
    if (!FPresets)
        return;
    for (int i = 0; i < FPresets->ItemCount(); ++i)
        FPresetList->addItem(new QListWidgetItem(PresetIcon(*FPresets->Items(i), i == FPresetIndex), QString()));
    FPresetList->setCurrentRow(FPresetIndex);
}

void TfrmCustomGradient::StoreIntoPreset()
{
    // An index of -1 or one past the table's end stores nothing.
    if (!FPresets || FPresetIndex < 0 || FPresetIndex >= FPresets->ItemCount())
        return;
    TRow& Row = *FPresets->Items(FPresetIndex);
    FStops->Stops().StoreInPresetRow(Row);
    // The icon is redrawn so the list shows the stops just stored.
    FPresetList->item(FPresetIndex)->setIcon(PresetIcon(Row, true));
}

void TfrmCustomGradient::PresetPressed(int Index)
{
    if (!FPresets || Index < 0 || Index >= FPresets->ItemCount())
        return;
    // The order matters: the old preset takes the edits first, and only then do the new preset's
    // stops replace them in the editor. Reversed, the old row would get the new preset's stops.
    StoreIntoPreset();
    FPresetIndex = Index;
    FStops->SetStops(TGradientStopList::FromPresetRow(*FPresets->Items(Index)));
    FillPresets();
    Changed();
}

void TfrmCustomGradient::ShowKind()
{
    const int Kind = FKinds->checkedId();
    // The controls of other kinds stay visible but disabled.
    for (const auto& [PartKind, Parts] : FKindParts)
        for (QWidget* W : Parts)
            W->setEnabled(PartKind == Kind);
    for (QWidget* W : FStopParts)
        W->setVisible(ShowsStops(Kind));
    // The warning shows only for a chosen texture whose file no longer exists.
    lblTextureMissing->setVisible(Kind == int(TGradientKind::Texture) && !editFile->text().isEmpty() &&
                                  !QFileInfo::exists(editFile->text()));
}

TGradientValues TfrmCustomGradient::Values() const
{
    TGradientValues V;
    // Mode is set to 0, unlike the negative Mode the constructor treats as an object without a
    // gradient.
    V.Mode = 0;
    V.Colors = FStops->Stops().ColorCell();
    V.Opacities = FStops->Stops().OpacityCell();
    V.Positions = FStops->Stops().PositionCell();
    // checkedId is -1 when no button is checked; that is mapped to kind number 0.
    V.Kind = TGradientKind(std::max(0, FKinds->checkedId()));
    V.Angle = editAngle->value();
    V.EdgingWidth = sliderEdgingWidth->value();
    V.TextureFile = editFile->text();
    V.HatchStyle = editHatchStyle->value();
    V.HatchForeColor = FHatchFore;
    V.HatchBackColor = FHatchBack;
    V.Gamma = chkGammaCorrection->isChecked();
    return V;
}

bool TfrmCustomGradient::TakeTexture(const QString& FileName)
{
    // The wait cursor covers only the check and is restored before any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TTextureCheck Check = CheckTextureFile(FileName);
    QApplication::restoreOverrideCursor();
    // TooLarge, Empty and Unreadable refuse the file with a message; Ask keeps it only on Yes,
    // with No as the default; Ok keeps it.
    switch (Check) {
    case TTextureCheck::TooLarge: ka::ShowInfo(LangText(tx::TextureTooLarge)); return false;
    case TTextureCheck::Empty: ka::ShowInfo(LangText(tx::PictureEmpty)); return false;
    case TTextureCheck::Unreadable: ka::ShowInfo(LangText(tx::PictureUnreadable)); return false;
    case TTextureCheck::Ask:
        if (QMessageBox::question(this, AppTitle, LangText(tx::TextureLarge), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return false;
        break;
    case TTextureCheck::Ok: break;
    }
    editFile->setText(FileName);
    // ShowKind runs again to hide or show the missing-file warning for the new name.
    ShowKind();
    Changed();
    return true;
}

void TfrmCustomGradient::ChooseTexture()
{
    // Without configuration row 1 the folder is neither read nor remembered.
    TRow* Settings = ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
    QString Folder = Settings && Settings->ItemCount() > TextureFolderCell ? Settings->Items(TextureFolderCell).Text()
                                                                           : QString();
    // The folder is taken in order: the remembered one, the program's Texture folder, then the
    // home folder when the chosen one does not exist.
    if (Folder.isEmpty())
        Folder = AppDir + QStringLiteral("Texture/");
    if (!QDir(Folder).exists())
        Folder = QDir::homePath();
    const QString Name = QFileDialog::getOpenFileName(this, LangText(tx::GradientTexture), Folder);
    if (Name.isEmpty())
        return;
    if (Settings && Settings->ItemCount() > TextureFolderCell)
        Settings->Items(TextureFolderCell).SetText(QFileInfo(Name).absolutePath() + u'/');
    TakeTexture(Name);
}

void TfrmCustomGradient::accept()
{
    // The dialog stays open while Texture is chosen without a file.
    if (FKinds->checkedId() == int(TGradientKind::Texture) && editFile->text().isEmpty()) {
        ka::ShowInfo(LangText(tx::TextureNotChosen));
        return;
    }
    // The edited preset takes the final stops on OK only; Cancel leaves the preset rows as they
    // were last stored.
    StoreIntoPreset();
    QDialog::accept();
}
