// The selection tools' options panel.

#include "editor/SelectionOptionsPanel.h"

#include "editor/PanelTexts.h"

#include "settings/LangBinding.h"
#include "settings/LangText.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

TSelectionOptionsPanel::TSelectionOptionsPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);
    FAntialias = new QCheckBox(this);
    BindText(FAntialias, "text", tx::PanelAntialiasing);
    Column->addWidget(FAntialias);
    FFeather = new QPushButton(this);
    // The caption carries the feather amount, so it is rebuilt through CaptionFeather on a
    // language change instead of being bound as a fixed text.
    WhenLanguageChanges(FFeather, [this] { CaptionFeather(); });
    Column->addWidget(FFeather);

    FWandPart = new QWidget(this);
    auto* Wand = new QFormLayout(FWandPart);
    Wand->setContentsMargins(0, 0, 0, 0);
    FTolerance = new QSpinBox(FWandPart);
    FTolerance->setRange(0, 255);
    // Without keyboard tracking, a typed tolerance is reported once when the edit ends, not once
    // per digit.
    FTolerance->setKeyboardTracking(false);
    auto* Caption = new QLabel(FWandPart);
    BindText(Caption, "text", tx::PanelTolerance, true);
    Caption->setBuddy(FTolerance);
    Wand->addRow(Caption, FTolerance);
    FContiguous = new QCheckBox(FWandPart);
    BindText(FContiguous, "text", tx::PanelContiguous);
    Wand->addRow(FContiguous);
    Column->addWidget(FWandPart);

    // Every edit reports the whole option set through Report, not just the control that changed.
    connect(FAntialias, &QCheckBox::toggled, this, [this] { Report(); });
    connect(FContiguous, &QCheckBox::toggled, this, [this] { Report(); });
    connect(FTolerance, &QSpinBox::valueChanged, this, [this] { Report(); });
    connect(FFeather, &QPushButton::clicked, this, [this] { Q_EMIT FeatherClicked(); });
}

void TSelectionOptionsPanel::Show(int Kind, const selopt::TSelectionOptions& Options, bool CanFeather, int Feather)
{
    // FPending silences Report while the setters below fire toggled and valueChanged. Loading
    // another kind's options therefore emits no OptionsChanged.
    FPending = true;
    const selopt::TOptionParts Parts = selopt::PartsOf(Kind);
    FAntialias->setChecked(Options.Antialias);
    FAntialias->setEnabled(Parts.AntialiasEnabled);
    FTolerance->setValue(Options.Tolerance);
    FContiguous->setChecked(Options.Continuous);
    // Tolerance and contiguous are visible only for the magic wand.
    FWandPart->setVisible(Parts.WandOptions);
    FFeather->setEnabled(CanFeather);
    // Kept so that a later language change can recaption the button with the same amount.
    FFeatherAmount = Feather;
    CaptionFeather();
    setVisible(Parts.Shown);
    FPending = false;
}

void TSelectionOptionsPanel::Report()
{
    if (FPending)
        return;
    // The braces follow TSelectionOptions' field order: Antialias, Tolerance, Continuous.
    Q_EMIT OptionsChanged({FAntialias->isChecked(), FTolerance->value(), FContiguous->isChecked()});
}

void TSelectionOptionsPanel::CaptionFeather()
{
    // The text's %1 takes the amount, for example 10 for a selection without a feather of its own.
    FFeather->setText(LangText(tx::PanelFeatherButton).arg(FFeatherAmount));
}
