#include "editor/TextPanel.h"

#include "editor/ColorButton.h"
#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"
#include "editor/PropertySync.h"
#include "settings/LangBinding.h"
#include "editor/TextStyleIcons.h"

#include "objects/ImageText.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The panel shares the narrow tool column: its controls shrink to it.
constexpr int FontNameMinChars = 6;
constexpr int FlagButtonSize = 26;

} // namespace

TTextPanel::TTextPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);
    auto* Caption = new QLabel(this);
    BindText(Caption, "text", tx::GroupText);
    Caption->setObjectName(QStringLiteral("GroupCaption"));
    Column->addWidget(Caption);

    FStyle = new QComboBox(this);
    FStyle->setIconSize(QSize(48, 36));
    FStyle->setMinimumHeight(44);
    BindText(FStyle, "toolTip", tx::GroupStyles);
    Column->addWidget(FStyle);
    connect(FStyle, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FShowing && Index >= 0)
            Q_EMIT PropertyChanged(QStringLiteral("StyleId"), FStyle->itemData(Index).toInt());
    });

    FText = new QPlainTextEdit(this);
    BindText(FText, "toolTip", tx::TextContent);
    FText->setFixedHeight(72);
    FText->installEventFilter(this);
    Column->addWidget(FText);
    // Typing shows at once; the edit makes its step of the history when it ends.
    connect(FText, &QPlainTextEdit::textChanged, this, [this] {
        if (FShowing)
            return;
        FTextPending = true;
        Q_EMIT TextPropertyChanged(QStringLiteral("Text"), FText->toPlainText());
    });

    auto* FontCaption = new QLabel(this);
    BindText(FontCaption, "text", tx::TextFont);
    Column->addWidget(FontCaption);
    FFont = new QFontComboBox(this);
    FFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FFont->setMinimumContentsLength(FontNameMinChars);
    FFont->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    BindText(FFont, "toolTip", tx::TextFont);
    Column->addWidget(FFont);
    connect(FFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& Font) {
        if (!FShowing)
            Q_EMIT TextPropertyChanged(QStringLiteral("FontName"), Font.family());
    });

    auto* SizeRow = new QHBoxLayout;
    SizeRow->setContentsMargins(0, 0, 0, 0);
    auto* SizeCaption = new QLabel(this);
    BindText(SizeCaption, "text", tx::TextSize);
    SizeRow->addWidget(SizeCaption);
    FSize = new QSpinBox(this);
    FSize->setRange(1, TImgText::MaxFontSize);
    BindText(FSize, "toolTip", tx::TextSize);
    // A typed size applies when it is finished (Enter or leaving the box),
    // not at every digit; the arrows apply each step.
    FSize->setKeyboardTracking(false);
    SizeRow->addWidget(FSize, 1);
    Column->addLayout(SizeRow);
    connect(FSize, &QSpinBox::valueChanged, this, [this](int Size) {
        if (!FShowing)
            Q_EMIT PropertyChanged(QStringLiteral("FontSize"), Size);
    });

    auto* Flags = new QHBoxLayout;
    Flags->setContentsMargins(0, 0, 0, 0);
    Flags->setSpacing(2);
    FBold = AddFlag(tx::TextBoldMark, tx::TextBold, QStringLiteral("FontBold"));
    FItalic = AddFlag(tx::TextItalicMark, tx::TextItalic, QStringLiteral("FontItalic"));
    FUnderline = AddFlag(tx::TextUnderlineMark, tx::TextUnderline, QStringLiteral("FontUnderline"));
    FVertical = AddFlag(tx::TextVerticalMark, tx::TextVertical, QStringLiteral("DirectionVertical"));
    QFont Font = FBold->font();
    Font.setBold(true);
    FBold->setFont(Font);
    Font.setBold(false);
    Font.setItalic(true);
    FItalic->setFont(Font);
    Font.setItalic(false);
    Font.setUnderline(true);
    FUnderline->setFont(Font);
    for (QToolButton* Flag : {FBold, FItalic, FUnderline, FVertical})
        Flags->addWidget(Flag);
    Flags->addStretch();
    Column->addLayout(Flags);

    // The letters' colour and gradient.
    auto* Looks = new QHBoxLayout;
    Looks->setContentsMargins(0, 0, 0, 0);
    Looks->setSpacing(2);
    FFontColor = new TColorButton(false, this);
    BindText(FFontColor, "text", tx::TextColor);
    BindText(FFontColor, "toolTip", tx::TextColor);
    FFontColor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Looks->addWidget(FFontColor);
    auto* Gradient = new QToolButton(this);
    BindText(Gradient, "text", tx::PanelGradient);
    BindText(Gradient, "toolTip", tx::PanelLetterGradient);
    Gradient->setPopupMode(QToolButton::InstantPopup);
    Gradient->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FGradientMenu = new QMenu(Gradient);
    Gradient->setMenu(FGradientMenu);
    Looks->addWidget(Gradient);
    Column->addLayout(Looks);
    connect(FGradientMenu, &QMenu::aboutToShow, this, [this] {
        FGradientMenu->clear();
        const int Items = 2 + FGradientPresets;
        const int Checked = panels::TextGradientMenuItem(FGradientMode);
        for (int Item = 0; Item < Items; ++Item) {
            const QString Text = Item == 0   ? LangText(tx::PanelNoGradient)
                                 : Item == 1 ? LangText(tx::PanelCustom)
                                             : LangText(tx::PanelPresetNumber).arg(Item - 1);
            QAction* A = FGradientMenu->addAction(Text, this, [this, Item] {
                Q_EMIT TextGradientChosen(panels::TextGradientModeOfItem(Item));
            });
            A->setCheckable(true);
            A->setChecked(Item == Checked);
        }
    });
}

QToolButton* TTextPanel::AddFlag(TTextId Caption, TTextId Hint, const QString& Property)
{
    auto* Button = new QToolButton(this);
    BindText(Button, "text", Caption);
    BindText(Button, "toolTip", Hint);
    BindText(Button, "accessibleName", Hint);
    Button->setCheckable(true);
    Button->setFixedSize(FlagButtonSize, FlagButtonSize);
    connect(Button, &QToolButton::toggled, this, [this, Property](bool On) {
        if (!FShowing)
            Q_EMIT PropertyChanged(Property, On ? 1 : 0);
    });
    return Button;
}

bool TTextPanel::eventFilter(QObject* Watched, QEvent* Event)
{
    // The box's own context menu takes the focus for a moment only.
    if (Watched == FText && Event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason)
        CommitText();
    return QWidget::eventFilter(Watched, Event);
}

void TTextPanel::CommitText()
{
    if (!FTextPending)
        return;
    FTextPending = false;
    Q_EMIT TextCommitted();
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
    FFontColor->SetColor(A.FontColor);
    FGradientMode = A.TextGradientMode;
    FShowing = false;
}
