/*
 * Lets the user pick a JPEG quality of 1 to 10, kept as list indexes 0 to 9, and shows the
 * estimated file size. The estimate is debounced: a single-shot timer restarts on show and on each
 * quality change. So a burst of changes computes once, EstimateDelayMs after the last.
 */
#include "editor/JpgOptionDialog.h"

#include "editor/FileTexts.h"

#include "common/KaStrUtils.h"
#include "document/ImageDraw.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmJpgOption::TfrmJpgOption(const TImageDraw& Document, int Quality, QWidget* Parent)
    : QDialog(Parent), FDocument(Document)
{
    setWindowTitle(LangText(tx::JpgOptionTitle));
    auto* Layout = new QVBoxLayout(this);
    auto* Form = new QFormLayout;
    cbQuality = new QComboBox(this);
    for (int q = 1; q <= 10; ++q)
        cbQuality->addItem(QString::number(q));
    // An out-of-range quality is clamped: 0 selects "1", 15 selects "10".
    cbQuality->setCurrentIndex(std::clamp(Quality, 1, 10) - 1);
    lblSize = new QLabel(this);
    Form->addRow(LangText(tx::JpgQuality, true), cbQuality);
    Form->addRow(LangText(tx::JpgEstimatedSize, true), lblSize);
    Layout->addLayout(Form);
    chkSameOnNext = new QCheckBox(LangText(tx::JpgSameOnNext), this);
    Layout->addWidget(chkSameOnNext);

    auto* Buttons = new QHBoxLayout;
    btnSave = new QPushButton(LangText(1, 47), this);
    btnCancel = new QPushButton(LangText(1, 48), this);
    btnSave->setDefault(true);
    Buttons->addStretch();
    Buttons->addWidget(btnSave);
    Buttons->addWidget(btnCancel);
    Layout->addLayout(Buttons);

    Timer1.setSingleShot(true);
    Timer1.setInterval(EstimateDelayMs);
    connect(&Timer1, &QTimer::timeout, this, &TfrmJpgOption::EstimateSize);
    connect(cbQuality, &QComboBox::currentIndexChanged, &Timer1, qOverload<>(&QTimer::start));
    connect(btnSave, &QPushButton::clicked, this, &TfrmJpgOption::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmJpgOption::reject);
}

void TfrmJpgOption::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    Timer1.start();
}

void TfrmJpgOption::EstimateSize()
{
    // "..." is painted at once, because the estimate runs in this call and blocks painting until
    // it returns.
    lblSize->setText(u"..."_s);
    lblSize->repaint();
    try {
        // The list's 1 to 10 becomes 10 to 100; for example, 7 is estimated at 70.
        lblSize->setText(ka::SizeText(FDocument.CalcJpgFileSize(Choice().Quality * 10)));
    } catch (const std::exception&) {
        // No estimate is no reason to stop the save.
        lblSize->setText(u"-"_s);
    }
}

TJpgChoice TfrmJpgOption::Choice() const
{
    // The quality is the list index plus one.
    return {cbQuality->currentIndex() + 1, chkSameOnNext->isChecked()};
}
