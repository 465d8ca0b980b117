/*
 * A modal choice of bits per pixel for a BMP save. The constructor builds six radio buttons in the
 * order of Depths, checks the 24-bit one, and wires OK and Cancel to accept and reject. Bits then
 * maps the checked button's position in Buttons() to the same position in Depths.
 */
#include "editor/BmpOptionDialog.h"

#include "editor/FileTexts.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Parallel to Buttons(): entry i is the depth of button i, so both must keep the same order and
// the same length.
constexpr std::array<int, 6> Depths{1, 4, 8, 16, 24, 32};

} // namespace

TfrmBmpOption::TfrmBmpOption(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(LangText(tx::BmpOptionTitle));
    auto* Layout = new QVBoxLayout(this);
    auto* Depth = new QGroupBox(LangText(tx::BmpColorDepth), this);
    auto* DepthLayout = new QVBoxLayout(Depth);
    rb1bit = new QRadioButton(LangText(tx::Bmp1Bit), Depth);
    rb4bit = new QRadioButton(LangText(tx::Bmp4Bit), Depth);
    rb8bit = new QRadioButton(LangText(tx::Bmp8Bit), Depth);
    rb16bit = new QRadioButton(LangText(tx::Bmp16Bit), Depth);
    rb24bit = new QRadioButton(LangText(tx::Bmp24Bit), Depth);
    rb32bit = new QRadioButton(LangText(tx::Bmp32Bit), Depth);
    for (QRadioButton* Button : Buttons())
        DepthLayout->addWidget(Button);
    // Radio buttons sharing the group box are exclusive, so exactly one is checked from the start.
    rb24bit->setChecked(true);
    Layout->addWidget(Depth);

    auto* ButtonRow = new QHBoxLayout;
    auto* btnOk = new QPushButton(LangText(1, 47), this);
    auto* btnCancel = new QPushButton(LangText(1, 48), this);
    btnOk->setDefault(true);
    ButtonRow->addStretch();
    ButtonRow->addWidget(btnOk);
    ButtonRow->addWidget(btnCancel);
    Layout->addLayout(ButtonRow);
    connect(btnOk, &QPushButton::clicked, this, &TfrmBmpOption::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBmpOption::reject);
}

int TfrmBmpOption::Bits() const
{
    const auto All = Buttons();
    for (size_t i = 0; i < All.size(); ++i)
        if (All[i]->isChecked())
            return Depths[i];
    // Reached only when no button is checked; it falls back to the same 24 bits the constructor
    // preselects.
    return 24;
}
