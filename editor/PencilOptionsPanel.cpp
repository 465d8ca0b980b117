// The pencil stroke tool's options panel.

#include "editor/PencilOptionsPanel.h"

#include "editor/EditorTexts.h"

#include "settings/LangBinding.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

TPencilOptionsPanel::TPencilOptionsPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);
    FEditable = new QCheckBox(this);
    BindText(FEditable, "text", tx::PencilEditable);
    FDebounce = new QCheckBox(this);
    BindText(FDebounce, "text", tx::PencilDebounce);
    Column->addWidget(FEditable);
    Column->addWidget(FDebounce);
    // Only the user's clicks are reported: toggles caused by Show happen while FPending is set.
    connect(FEditable, &QCheckBox::toggled, this, [this](bool On) {
        if (!FPending)
            Q_EMIT EditableChanged(On);
    });
    connect(FDebounce, &QCheckBox::toggled, this, [this](bool On) {
        if (!FPending)
            Q_EMIT DebounceChanged(On);
    });
}

void TPencilOptionsPanel::Show(bool Editable, bool Debounce)
{
    // setChecked emits toggled only when the state changes; FPending keeps those toggles from
    // going out as EditableChanged or DebounceChanged.
    FPending = true;
    FEditable->setChecked(Editable);
    FDebounce->setChecked(Debounce);
    FPending = false;
}
