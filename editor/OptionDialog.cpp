#include "editor/OptionDialog.h"

#include "editor/EditorTexts.h"
#include "editor/SettingsTexts.h"

#include "capture/CaptureKinds.h"
#include "platform/Clipboard.h"
#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "settings/LangBinding.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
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

constexpr TTextId HotkeyCaptions[4] = {tx::OptHotkeyRect, tx::OptHotkeyMenu, tx::OptHotkeyActiveWindow,
                                       tx::OptHotkeyFullScreen};

TRow& Settings()
{
    TRow& Row = *ConfigDT->Items(1);
    ka::EnsureCellCount(Row, NoJpgOptionsCell + 1);
    return Row;
}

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
    auto* Grid = new QGridLayout(Page);
    for (int i = 0; i < 4; ++i) {
        const int Row = HotkeyRowRect + i;
        chkHotKey[i] = new QCheckBox(Page);
        BindText(chkHotKey[i], "text", HotkeyCaptions[i]);
        chkHotKey[i]->setObjectName(QStringLiteral("chkHotKey%1").arg(Row));
        editHotKey[i] = new QLineEdit(Page);
        editHotKey[i]->setObjectName(QStringLiteral("editHotKey%1").arg(Row));
        editHotKey[i]->setFixedWidth(36);
        editHotKey[i]->setAlignment(Qt::AlignCenter);
        // Typed characters go through the key rules (the event filter);
        // nothing else may change the text: no pasting, dropping or input method.
        editHotKey[i]->setReadOnly(true);
        editHotKey[i]->installEventFilter(this);
        Grid->addWidget(chkHotKey[i], i, 0);
        Grid->addWidget(Labelled<QLabel>(Page, tx::OptCtrlShift, "lblCtrlShift"), i, 1);
        Grid->addWidget(editHotKey[i], i, 2);
        connect(chkHotKey[i], &QCheckBox::toggled, this, [this, i](bool On) {
            if (!FPending)
                HotkeySwitched(i, On);
        });
    }
    int Next = 4;
    if (!FHotkeys.Available())
        Next = AddCaptureCommands(Page, Grid, Next);
    Grid->setRowStretch(Next, 1);
    Grid->setColumnStretch(3, 1);
    return Page;
}

int TfrmOption::AddCaptureCommands(QWidget* Page, QGridLayout* Grid, int Row)
{
    // Without global keys the desktop's own keyboard settings start the
    // captures: each command, ready to copy into them.
    auto* Note = Labelled<QLabel>(Page, tx::OptCaptureCommandsNote, "lblCaptureCommands");
    Note->setWordWrap(true);
    Grid->addWidget(Note, Row++, 0, 1, 4);
    const QString Program = QCoreApplication::applicationFilePath();
    for (const TCaptureKind& Kind : CaptureKinds) {
        auto* Command = new QLineEdit(QStringLiteral("%1 --capture %2").arg(Program, Kind.Name), Page);
        Command->setObjectName(QStringLiteral("editCaptureCommand_%1").arg(Kind.Name));
        Command->setReadOnly(true);
        Command->setCursorPosition(0);
        auto* Copy = Labelled<QPushButton>(Page, tx::OptCopyCommand, "btnCopyCaptureCommand");
        connect(Copy, &QPushButton::clicked, this, [Command] { ka::CopyTextToClipboard(Command->text()); });
        Grid->addWidget(Command, Row, 0, 1, 3);
        Grid->addWidget(Copy, Row++, 3, Qt::AlignLeft);
    }
    return Row;
}

void TfrmOption::ShowSettings()
{
    FPending = true;
    const TRow& S = Settings();
    if (ka::ReadBoolCell(S, OpenDefaultCell, false))
        rdoOpenDefaultImage->setChecked(true);
    else if (ka::ReadBoolCell(S, OpenLastCell, false))
        rdoOpenLastImage->setChecked(true);
    else
        rdoCreateNewImage->setChecked(true);
    editDefaultImagePath->setText(UnescapeText(ka::ReadTextCell(S, DefaultPictureCell)));
    editDefaultImagePath->setEnabled(rdoOpenDefaultImage->isChecked());
    btnSelectDefaultImage->setEnabled(rdoOpenDefaultImage->isChecked());
    QRadioButton* Wheel[] = {rdoAutoSelect, rdoScrollingImage, rdoScalingImage};
    Wheel[ka::ReadChoiceCell(S, WheelCell, 0, 0, 2)]->setChecked(true);
    chkNotUseJpgOption->setChecked(!ka::ReadBoolCell(S, NoJpgOptionsCell, false));
    chkAutoFitWindow->setChecked(ka::ReadBoolCell(S, FitNewPicturesCell, false));
    for (int i = 0; i < 4; ++i) {
        const int Row = HotkeyRowRect + i;
        chkHotKey[i]->setChecked(FHotkeys.Enabled(Row));
        const int Key = FHotkeys.Key(Row);
        editHotKey[i]->setText(HotkeyKeyOfChar(QChar(Key)) ? QString(QChar(Key)) : QString());
    }
    FPending = false;
}

void TfrmOption::StartChoiceChanged()
{
    TRow& S = Settings();
    S.Items(OpenDefaultCell).SetAsBool(rdoOpenDefaultImage->isChecked());
    S.Items(OpenLastCell).SetAsBool(rdoOpenLastImage->isChecked());
    editDefaultImagePath->setEnabled(rdoOpenDefaultImage->isChecked());
    btnSelectDefaultImage->setEnabled(rdoOpenDefaultImage->isChecked());
}

void TfrmOption::SelectDefaultImage()
{
    const std::optional<QString> Picture = FHost.ChoosePicture();
    if (!Picture)
        return;
    Settings().Items(DefaultPictureCell).SetText(EscapeText(*Picture));
    editDefaultImagePath->setText(*Picture);
}

void TfrmOption::HotkeySwitched(int Index, bool Checked)
{
    if (FHotkeys.SetHotkeyEnabled(HotkeyRowRect + Index, Checked) == Checked)
        return;
    FPending = true;
    chkHotKey[Index]->setChecked(false);
    FPending = false;
    FHost.Inform(LangText(tx::HotkeyCannotSwitchOn));
}

void TfrmOption::HotkeyTyped(int Index, QChar Typed)
{
    const int Row = HotkeyRowRect + Index;
    switch (FHotkeys.SetHotkeyKey(Row, Typed)) {
    case THotkeyKeyChange::Stored:
    case THotkeyKeyChange::Registered:
        editHotKey[Index]->setText(QString(QChar(FHotkeys.Key(Row))));
        break;
    case THotkeyKeyChange::Refused:
        FHost.Inform(LangText(tx::HotkeyKeyRefused));
        // A refused key that also lost the old one switched the row off.
        FPending = true;
        chkHotKey[Index]->setChecked(FHotkeys.Enabled(Row));
        FPending = false;
        break;
    case THotkeyKeyChange::Rejected:
        break;
    }
}

bool TfrmOption::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress)
        for (int i = 0; i < 4; ++i)
            if (Watched == editHotKey[i]) {
                const auto* Key = static_cast<QKeyEvent*>(Event);
                // Tab and the like move the focus; every other key is the hot key's.
                if (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab || Key->key() == Qt::Key_Escape)
                    return false;
                if (Key->text().size() == 1)
                    HotkeyTyped(i, Key->text()[0]);
                return true;
            }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmOption::done(int Result)
{
    TRow& S = Settings();
    S.Items(WheelCell).SetValue(rdoScalingImage->isChecked() ? 2 : rdoScrollingImage->isChecked() ? 1 : 0);
    S.Items(NoJpgOptionsCell).SetAsBool(!chkNotUseJpgOption->isChecked());
    S.Items(FitNewPicturesCell).SetAsBool(chkAutoFitWindow->isChecked());
    QDialog::done(Result);
}
