#include "editor/TextPanel.h"

#include "editor/EditorTexts.h"
#include "editor/TextStyleIcons.h"

#include "objects/ImageText.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// Typing shows at once but makes one step of the history per pause, not one per key.
constexpr int TypingPauseMs = 600;

} // namespace

TTextPanel::TTextPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);
    auto* Caption = new QLabel(LangText(tx::GroupText), this);
    Caption->setObjectName(QStringLiteral("GroupCaption"));
    Column->addWidget(Caption);

    FStyle = new QComboBox(this);
    FStyle->setIconSize(QSize(48, 36));
    FStyle->setMinimumHeight(44);
    FStyle->setToolTip(LangText(tx::GroupStyles));
    Column->addWidget(FStyle);
    connect(FStyle, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FShowing && Index >= 0)
            Q_EMIT PropertyChanged(QStringLiteral("StyleId"), FStyle->itemData(Index).toInt());
    });

    FText = new QPlainTextEdit(this);
    FText->setToolTip(LangText(tx::TextContent));
    FText->setFixedHeight(72);
    Column->addWidget(FText);
    auto* Typing = new QTimer(this);
    Typing->setSingleShot(true);
    Typing->setInterval(TypingPauseMs);
    connect(FText, &QPlainTextEdit::textChanged, this, [this, Typing] {
        if (FShowing)
            return;
        Q_EMIT TextPropertyChanged(QStringLiteral("Text"), FText->toPlainText());
        Typing->start();
    });
    connect(Typing, &QTimer::timeout, this, &TTextPanel::TypingPaused);

    auto* Form = new QFormLayout;
    Form->setContentsMargins(0, 0, 0, 0);
    FFont = new QFontComboBox(this);
    FFont->setMaximumWidth(150);
    Form->addRow(LangText(tx::TextFont), FFont);
    connect(FFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& Font) {
        if (!FShowing)
            Q_EMIT TextPropertyChanged(QStringLiteral("FontName"), Font.family());
    });
    FSize = new QSpinBox(this);
    FSize->setRange(1, TImgText::MaxFontSize);
    Form->addRow(LangText(tx::TextSize), FSize);
    connect(FSize, &QSpinBox::valueChanged, this, [this](int Size) {
        if (!FShowing)
            Q_EMIT PropertyChanged(QStringLiteral("FontSize"), Size);
    });
    Column->addLayout(Form);

    auto* Flags = new QGridLayout;
    Flags->setContentsMargins(0, 0, 0, 0);
    FBold = AddFlag(LangText(tx::TextBold), QStringLiteral("FontBold"));
    FItalic = AddFlag(LangText(tx::TextItalic), QStringLiteral("FontItalic"));
    FUnderline = AddFlag(LangText(tx::TextUnderline), QStringLiteral("FontUnderline"));
    FVertical = AddFlag(LangText(tx::TextVertical), QStringLiteral("DirectionVertical"));
    Flags->addWidget(FBold, 0, 0);
    Flags->addWidget(FItalic, 0, 1);
    Flags->addWidget(FUnderline, 1, 0);
    Flags->addWidget(FVertical, 1, 1);
    Column->addLayout(Flags);
}

QCheckBox* TTextPanel::AddFlag(const QString& Caption, const QString& Property)
{
    auto* Box = new QCheckBox(Caption, this);
    connect(Box, &QCheckBox::toggled, this, [this, Property](bool On) {
        if (!FShowing)
            Q_EMIT PropertyChanged(Property, On ? 1 : 0);
    });
    return Box;
}

void TTextPanel::ShowAttributes(TShapeType Kind, int Style, const TTextAttributes& A)
{
    FShowing = true;
    if (Kind != FStyleKind) {
        FStyle->clear();
        for (const int S : TextStyleOrder(Kind))
            FStyle->addItem(TextStyleIcon(Kind, S), QString(), S);
        FStyleKind = Kind;
    }
    FStyle->setCurrentIndex(FStyle->findData(Style));
    if (FText->toPlainText() != A.Text)
        FText->setPlainText(A.Text);
    FFont->setCurrentFont(QFont(A.FontName));
    FSize->setValue(A.FontSize);
    FBold->setChecked(A.FontBold);
    FItalic->setChecked(A.FontItalic);
    FUnderline->setChecked(A.FontUnderline);
    FVertical->setChecked(A.DirectionVertical);
    FShowing = false;
}
