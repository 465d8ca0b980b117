/*
 * Builds the three-tab settings dialog and keeps its controls in step with row 1 of the
 * configuration table, the capture settings and the hot keys. ShowSettings fills every control
 * while FPending is set, so the toggled and valueChanged handlers it triggers write nothing back.
 * The start choice, default picture, hot keys and capture options are stored as soon as they
 * change. The wheel mode, JPEG option and window fitting are stored only in done. Captions bound
 * with BindText follow a language change.
 */
#include "editor/OptionDialog.h"

#include "editor/CaptureKinds.h"
#include "editor/CaptureSettings.h"
#include "editor/CaptureTexts.h"
#include "editor/EditorTexts.h"
#include "editor/SettingsTexts.h"

#include "platform/Clipboard.h"
#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "settings/LangBinding.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Row 1 of the configuration.
constexpr int OpenLastCell = 30;
constexpr int OpenDefaultCell = 32;
constexpr int DefaultPictureCell = 33;
constexpr int WheelCell = 35;
constexpr int FitNewPicturesCell = 45;
constexpr int NoJpgOptionsCell = 48;

// Grows row 1 of ConfigDT to at least NoJpgOptionsCell + 1 cells, so every cell used here exists
// before it is read or set.
TRow& Settings()
{
    TRow& Row = *ConfigDT->Items(1);
    ka::EnsureCellCount(Row, NoJpgOptionsCell + 1);
    return Row;
}

// Creates a child control whose "text" property follows the language through BindText, and gives
// it the object name Name.
template <typename T> T* Labelled(QWidget* Parent, TTextId Text, const char* Name)
{
    auto* Control = new T(Parent);
    BindText(Control, "text", Text);
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}

} // namespace

TfrmOption::TfrmOption(THotkeys& Hotkeys, THost Host, QWidget* Parent)
    : QDialog(Parent), FHotkeys(Hotkeys), FHost(std::move(Host))
{
    setObjectName(QStringLiteral("frmOption"));
    BindText(this, "windowTitle", tx::MenuSettings);
    auto* Column = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    Column->addWidget(Tabs);
    // The caption is set now and again on each language change of the page. Index is captured by
    // value, so it matches its tab only while tabs are not moved or removed.
    const auto AddTab = [this](QWidget* Page, TTextId Caption) {
        const int Index = Tabs->addTab(Page, QString());
        WhenLanguageChanges(Page, [this, Index, Caption] { Tabs->setTabText(Index, LangText(Caption)); });
        Tabs->setTabText(Index, LangText(Caption));
    };
    AddTab(CreateStartTab(), tx::OptTabStart);
    AddTab(CreateGeneralTab(), tx::OptTabGeneral);
    AddTab(CreateCaptureTab(), tx::OptTabCapture);
    Tabs->setCurrentIndex(0);

    auto* Buttons = new QDialogButtonBox(this);
    BindText(Buttons->addButton(QDialogButtonBox::Close), "text", tx::OptClose);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Column->addWidget(Buttons);
    ShowSettings();
}

QWidget* TfrmOption::CreateStartTab()
{
    auto* Page = new QWidget(this);
    auto* Column = new QVBoxLayout(Page);
    auto* Group = new QGroupBox(Page);
    BindText(Group, "title", tx::OptStartGroup);
    auto* Grid = new QGridLayout(Group);
    rdoCreateNewImage = Labelled<QRadioButton>(Group, tx::OptCreateNewImage, "rdoCreateNewImage");
    rdoOpenLastImage = Labelled<QRadioButton>(Group, tx::OptOpenLastImage, "rdoOpenLastImage");
    rdoOpenDefaultImage = Labelled<QRadioButton>(Group, tx::OptOpenDefaultImage, "rdoOpenDefaultImage");
    editDefaultImagePath = new QLineEdit(Group);
    editDefaultImagePath->setObjectName(QStringLiteral("editDefaultImagePath"));
    editDefaultImagePath->setReadOnly(true);
    btnSelectDefaultImage = new QPushButton(QStringLiteral("..."), Group);
    btnSelectDefaultImage->setObjectName(QStringLiteral("btnSelectDefaultImage"));
    btnSelectDefaultImage->setFixedWidth(32);
    Grid->addWidget(rdoCreateNewImage, 0, 0, 1, 2);
    Grid->addWidget(rdoOpenLastImage, 1, 0, 1, 2);
    Grid->addWidget(rdoOpenDefaultImage, 2, 0, 1, 2);
    Grid->addWidget(editDefaultImagePath, 3, 0);
    Grid->addWidget(btnSelectDefaultImage, 3, 1);
    Column->addWidget(Group);
    Column->addStretch();
    // Checking one radio button unchecks the others, but only the newly checked one (On) acts.
    // During ShowSettings, FPending holds the handler back.
    for (QRadioButton* Radio : {rdoCreateNewImage, rdoOpenLastImage, rdoOpenDefaultImage})
        connect(Radio, &QRadioButton::toggled, this, [this](bool On) {
            if (On && !FPending)
                StartChoiceChanged();
        });
    connect(btnSelectDefaultImage, &QPushButton::clicked, this, &TfrmOption::SelectDefaultImage);
    return Page;
}

QWidget* TfrmOption::CreateGeneralTab()
{
    auto* Page = new QWidget(this);
    auto* Column = new QVBoxLayout(Page);
    auto* Wheel = new QGroupBox(Page);
    BindText(Wheel, "title", tx::OptWheelGroup);
    auto* WheelRow = new QHBoxLayout(Wheel);
    rdoAutoSelect = Labelled<QRadioButton>(Wheel, tx::OptWheelAuto, "rdoAutoSelect");
    rdoScrollingImage = Labelled<QRadioButton>(Wheel, tx::OptWheelScroll, "rdoScrollingImage");
    rdoScalingImage = Labelled<QRadioButton>(Wheel, tx::OptWheelZoom, "rdoScalingImage");
    for (QRadioButton* Radio : {rdoAutoSelect, rdoScrollingImage, rdoScalingImage})
        WheelRow->addWidget(Radio);
    Column->addWidget(Wheel);
    chkNotUseJpgOption = Labelled<QCheckBox>(Page, tx::OptUseJpgOption, "chkNotUseJpgOption");
    Column->addWidget(chkNotUseJpgOption);
    auto* Note = Labelled<QLabel>(Page, tx::OptJpgNote, "lblJpgNote");
    Note->setWordWrap(true);
    Column->addWidget(Note);
    chkAutoFitWindow = Labelled<QCheckBox>(Page, tx::OptAutoFit, "chkAutoFitWindow");
    Column->addWidget(chkAutoFitWindow);
    Column->addStretch();
    return Page;
}

QWidget* TfrmOption::CreateCaptureTab()
{
    auto* Page = new QWidget(this);
    auto* Column = new QVBoxLayout(Page);
    auto* Keys = new QGroupBox(Page);
    BindText(Keys, "title", tx::OptCaptureHotkeys);
    auto* Grid = new QGridLayout(Keys);
    // Only kinds with a Hotkey get a row. i counts those rows and indexes chkHotKey, editHotKey
    // and FHotkeyRows alike, while Row is the number FHotkeys knows the key by.
    for (const TCaptureKindRow& Kind : CaptureKinds()) {
        if (!Kind.Hotkey)
            continue;
        const int i = int(chkHotKey.size());
        const int Row = Kind.Hotkey->Row;
        FHotkeyRows.push_back(Row);
        auto* Check = new QCheckBox(Keys);
        BindText(Check, "text", Kind.Hotkey->Option);
        Check->setObjectName(QStringLiteral("chkHotKey%1").arg(Row));
        auto* Edit = new QLineEdit(Keys);
        Edit->setObjectName(QStringLiteral("editHotKey%1").arg(Row));
        Edit->setFixedWidth(36);
        Edit->setAlignment(Qt::AlignCenter);
        // Typed characters go through the key rules (the event filter);
        // nothing else may change the text: no pasting, dropping or input method.
        Edit->setReadOnly(true);
        // The dialog's eventFilter receives this edit's key presses and hands them to HotkeyTyped.
        Edit->installEventFilter(this);
        Grid->addWidget(Check, i, 0);
        Grid->addWidget(Labelled<QLabel>(Keys, tx::OptCtrlShift, "lblCtrlShift"), i, 1);
        Grid->addWidget(Edit, i, 2);
        connect(Check, &QCheckBox::toggled, this, [this, i](bool On) {
            if (!FPending)
                HotkeySwitched(i, On);
        });
        chkHotKey.push_back(Check);
        editHotKey.push_back(Edit);
    }
    // When FHotkeys reports no global keys, the command lines start at the grid row after the last
    // hot key row.
    if (!FHotkeys.Available())
        AddCaptureCommands(Keys, Grid, int(chkHotKey.size()));
    // Column 3 takes the spare width, so the check, label and edit keep their natural widths.
    Grid->setColumnStretch(3, 1);
    Column->addWidget(Keys);
    Column->addWidget(CreateCaptureOptions(Page));
    Column->addStretch();
    return Page;
}

// The capture options of the tray menu, on the same cells, acting at once.
QWidget* TfrmOption::CreateCaptureOptions(QWidget* Parent)
{
    auto* Group = new QGroupBox(Parent);
    BindText(Group, "title", tx::OptCaptureOptions);
    auto* Form = new QFormLayout(Group);
    // Each combo stores its cell as soon as the user picks an item. activated is not emitted by
    // setCurrentIndex, so ShowSettings can fill the combo without FPending.
    const auto Choice = [this, Group, Form](int Cell, TTextId Caption, const char* Name) {
        auto* Combo = new QComboBox(Group);
        Combo->setObjectName(QString::fromLatin1(Name));
        Combo->addItems(CaptureChoices(Cell));
        auto* Label = new QLabel(LangText(Caption, true), Group);
        Form->addRow(Label, Combo);
        connect(Combo, &QComboBox::activated, this, [Cell](int Index) { CaptureSettings().Items(Cell).SetValue(Index); });
        return Combo;
    };
    cmbCaptureOutput = Choice(CaptureOutputCell, tx::TrayCaptureOutput, "cmbCaptureOutput");
    cmbCaptureFormat = Choice(CaptureFormatCell, tx::TrayCaptureFormat, "cmbCaptureFormat");
    chkCaptureCursor = Labelled<QCheckBox>(Group, tx::TrayCaptureCursor, "chkCaptureCursor");
    Form->addRow(chkCaptureCursor);
    connect(chkCaptureCursor, &QCheckBox::toggled, this, [this](bool On) {
        if (!FPending)
            CaptureSettings().Items(CaptureCursorCell).SetAsBool(On);
    });
    spnCaptureDelay = new QSpinBox(Group);
    spnCaptureDelay->setObjectName(QStringLiteral("spnCaptureDelay"));
    spnCaptureDelay->setRange(0, MaxCaptureDelay);
    // This suffix and these labels are read once here and, unlike the BindText controls, do not
    // follow a later language change.
    spnCaptureDelay->setSuffix(LangText(tx::OptCaptureDelaySuffix));
    Form->addRow(new QLabel(LangText(tx::OptCaptureDelay), Group), spnCaptureDelay);
    connect(spnCaptureDelay, &QSpinBox::valueChanged, this, [this](int Seconds) {
        if (!FPending)
            CaptureSettings().Items(CaptureDelayCell).SetValue(Seconds);
    });
    auto* Note = new QLabel(LangText(tx::OptCaptureDelayNote), Group);
    Note->setWordWrap(true);
    Form->addRow(Note);
    return Group;
}

int TfrmOption::AddCaptureCommands(QWidget* Page, QGridLayout* Grid, int Row)
{
    // Without global keys the desktop's own keyboard settings start the
    // captures: each command, ready to copy into them.
    auto* Note = Labelled<QLabel>(Page, tx::OptCaptureCommandsNote, "lblCaptureCommands");
    Note->setWordWrap(true);
    // The note spans all four columns. Each command then takes one row: columns 0 to 2 for the
    // line and column 3 for its Copy button.
    Grid->addWidget(Note, Row++, 0, 1, 4);
    const QString Program = QCoreApplication::applicationFilePath();
    for (const TCaptureKindRow& Kind : CaptureKinds()) {
        // A program path P and a kind named X give the line "P --capture X".
        auto* Command = new QLineEdit(QStringLiteral("%1 --capture %2").arg(Program, Kind.Name), Page);
        Command->setObjectName(QStringLiteral("editCaptureCommand_%1").arg(Kind.Name));
        Command->setReadOnly(true);
        Command->setCursorPosition(0);
        auto* Copy = Labelled<QPushButton>(Page, tx::OptCopyCommand, "btnCopyCaptureCommand");
        // The button copies whatever text the field holds when it is clicked.
        connect(Copy, &QPushButton::clicked, this, [Command] { ka::CopyTextToClipboard(Command->text()); });
        Grid->addWidget(Command, Row, 0, 1, 3);
        Grid->addWidget(Copy, Row++, 3, Qt::AlignLeft);
    }
    // Returns the next free grid row.
    return Row;
}

void TfrmOption::ShowSettings()
{
    // FPending stays set through all the setChecked and setValue calls below, so none of their
    // handlers stores or switches anything.
    FPending = true;
    const TRow& S = Settings();
    // OpenDefaultCell wins over OpenLastCell; when neither is set, creating a new picture is
    // chosen.
    if (ka::ReadBoolCell(S, OpenDefaultCell, false))
        rdoOpenDefaultImage->setChecked(true);
    else if (ka::ReadBoolCell(S, OpenLastCell, false))
        rdoOpenLastImage->setChecked(true);
    else
        rdoCreateNewImage->setChecked(true);
    // The path is stored escaped, as SelectDefaultImage writes it, and shown unescaped.
    editDefaultImagePath->setText(UnescapeText(ka::ReadTextCell(S, DefaultPictureCell)));
    editDefaultImagePath->setEnabled(rdoOpenDefaultImage->isChecked());
    btnSelectDefaultImage->setEnabled(rdoOpenDefaultImage->isChecked());
    QRadioButton* Wheel[] = {rdoAutoSelect, rdoScrollingImage, rdoScalingImage};
    // The stored value picks automatic, scrolling or zooming in the order of Wheel, the same 0, 1
    // and 2 that done writes back.
    Wheel[ka::ReadChoiceCell(S, WheelCell, 0, 0, 2)]->setChecked(true);
    // The box shows the opposite of NoJpgOptionsCell, so checked means the JPEG options are used.
    chkNotUseJpgOption->setChecked(!ka::ReadBoolCell(S, NoJpgOptionsCell, false));
    chkAutoFitWindow->setChecked(ka::ReadBoolCell(S, FitNewPicturesCell, false));
    for (std::size_t i = 0; i < chkHotKey.size(); ++i) {
        const int Row = FHotkeyRows[i];
        chkHotKey[i]->setChecked(FHotkeys.Enabled(Row));
        const int Key = FHotkeys.Key(Row);
        // A key that HotkeyKeyOfChar does not accept leaves the edit empty.
        editHotKey[i]->setText(HotkeyKeyOfChar(QChar(Key)) ? QString(QChar(Key)) : QString());
    }
    // Without a GalleryExists callback, or when it returns false, the gallery outputs are disabled
    // but stay in the list, so item indexes still match the stored choice.
    const bool Gallery = FHost.GalleryExists && FHost.GalleryExists();
    if (auto* Outputs = qobject_cast<QStandardItemModel*>(cmbCaptureOutput->model()))
        for (int i = 0; i < Outputs->rowCount(); ++i)
            Outputs->item(i)->setEnabled(Gallery || !IsGalleryOutput(i));
    cmbCaptureOutput->setCurrentIndex(CaptureChoice(CaptureOutputCell));
    cmbCaptureFormat->setCurrentIndex(CaptureChoice(CaptureFormatCell));
    chkCaptureCursor->setChecked(ka::ReadBoolCell(CaptureSettings(), CaptureCursorCell, false));
    spnCaptureDelay->setValue(CaptureDelay());
    FPending = false;
}

void TfrmOption::StartChoiceChanged()
{
    TRow& S = Settings();
    // Both cells are written from the buttons, so choosing to create a new picture clears both.
    S.Items(OpenDefaultCell).SetAsBool(rdoOpenDefaultImage->isChecked());
    S.Items(OpenLastCell).SetAsBool(rdoOpenLastImage->isChecked());
    editDefaultImagePath->setEnabled(rdoOpenDefaultImage->isChecked());
    btnSelectDefaultImage->setEnabled(rdoOpenDefaultImage->isChecked());
}

void TfrmOption::SelectDefaultImage()
{
    // A cancelled choice leaves both the setting and the field unchanged.
    const std::optional<QString> Picture = FHost.ChoosePicture();
    if (!Picture)
        return;
    Settings().Items(DefaultPictureCell).SetText(EscapeText(*Picture));
    editDefaultImagePath->setText(*Picture);
}

void TfrmOption::HotkeySwitched(int Index, bool Checked)
{
    // SetHotkeyEnabled returns the state it reached. When that differs from Checked, the box is
    // unchecked under FPending so this handler does not run again, and the user is told.
    if (FHotkeys.SetHotkeyEnabled(FHotkeyRows[std::size_t(Index)], Checked) == Checked)
        return;
    FPending = true;
    chkHotKey[std::size_t(Index)]->setChecked(false);
    FPending = false;
    FHost.Inform(LangText(tx::HotkeyCannotSwitchOn));
}

void TfrmOption::HotkeyTyped(int Index, QChar Typed)
{
    const auto i = std::size_t(Index);
    const int Row = FHotkeyRows[i];
    // Stored and Registered both show the key that FHotkeys now holds, read back from it rather
    // than taken from Typed.
    switch (FHotkeys.SetHotkeyKey(Row, Typed)) {
    case THotkeyKeyChange::Stored:
    case THotkeyKeyChange::Registered:
        editHotKey[i]->setText(QString(QChar(FHotkeys.Key(Row))));
        break;
    case THotkeyKeyChange::Refused:
        FHost.Inform(LangText(tx::HotkeyKeyRefused));
        // A refused key that also lost the old one switched the row off.
        FPending = true;
        // The box is set to whatever FHotkeys now reports, with FPending set so HotkeySwitched
        // does not act on the change.
        chkHotKey[i]->setChecked(FHotkeys.Enabled(Row));
        FPending = false;
        break;
    case THotkeyKeyChange::Rejected:
        // A rejected character changes nothing and shows no message.
        break;
    }
}

bool TfrmOption::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress)
        for (std::size_t i = 0; i < editHotKey.size(); ++i)
            if (Watched == editHotKey[i]) {
                const auto* Key = static_cast<QKeyEvent*>(Event);
                // Tab and the like move the focus; every other key is the hot key's.
                if (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab || Key->key() == Qt::Key_Escape)
                    return false;
                // Only a key that produces exactly one character is offered as the hot key; any
                // other key, such as an arrow, is swallowed by the true below.
                if (Key->text().size() == 1)
                    HotkeyTyped(int(i), Key->text()[0]);
                return true;
            }
    // Non-key events, and events for any other object, go to the base class.
    return QDialog::eventFilter(Watched, Event);
}

void TfrmOption::done(int Result)
{
    TRow& S = Settings();
    // The wheel mode is stored as 2 for zooming, 1 for scrolling and 0 for automatic.
    S.Items(WheelCell).SetValue(rdoScalingImage->isChecked() ? 2 : rdoScrollingImage->isChecked() ? 1 : 0);
    S.Items(NoJpgOptionsCell).SetAsBool(!chkNotUseJpgOption->isChecked());
    S.Items(FitNewPicturesCell).SetAsBool(chkAutoFitWindow->isChecked());
    // Both Close and Escape end in done, so these cells are written either way before the dialog
    // closes.
    QDialog::done(Result);
}
