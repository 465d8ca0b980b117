/*
 * Builds the text panel's controls in one column and turns each user change into a named property
 * signal. Integer values go out through PropertyChanged, the text and the font family through
 * TextPropertyChanged, and menu choices through TextGradientChosen. ShowAttributes fills every
 * control while FShowing is set, and the control handlers check that flag, so filling the panel
 * sends nothing back. Typing is sent at once but only marks FTextPending; the edit becomes one
 * finished step through TextCommitted when the box loses the focus or CommitText is called. The
 * two outline switches exclude each other, and the outline colour and width are visible only while
 * one of them is on.
 */
#include "editor/TextPanel.h"

#include "editor/ColorButton.h"
#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"
#include "editor/PropertySync.h"
#include "settings/LangBinding.h"
#include "editor/TextStyleIcons.h"

#include "objects/ImageText.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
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
// Side in pixels of the square bold, italic, underline and vertical buttons.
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
    // Matches the 48 by 36 previews that TextStyleIcon draws; the minimum height leaves room
    // around them.
    FStyle->setIconSize(QSize(48, 36));
    FStyle->setMinimumHeight(44);
    BindText(FStyle, "toolTip", tx::GroupStyles);
    Column->addWidget(FStyle);
    connect(FStyle, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Index is -1 while the list is empty or has no current item, so nothing is sent then. The
        // item data is the style number, not the list position: for text boxes TextStyleOrder
        // lists styles out of numeric order.
        if (!FShowing && Index >= 0)
            Q_EMIT PropertyChanged(QStringLiteral("StyleId"), FStyle->itemData(Index).toInt());
    });

    FText = new QPlainTextEdit(this);
    BindText(FText, "toolTip", tx::TextContent);
    FText->setFixedHeight(72);
    // The filter lets the panel see when the box loses the focus and commit the edit then.
    FText->installEventFilter(this);
    Column->addWidget(FText);
    // Typing shows at once; the edit makes its step of the history when it ends.
    connect(FText, &QPlainTextEdit::textChanged, this, [this] {
        if (FShowing)
            return;
        // Marks that a commit is owed; CommitText sends TextCommitted only while this is set.
        FTextPending = true;
        Q_EMIT TextPropertyChanged(QStringLiteral("Text"), FText->toPlainText());
    });

    auto* FontCaption = new QLabel(this);
    BindText(FontCaption, "text", tx::TextFont);
    Column->addWidget(FontCaption);
    FFont = new QFontComboBox(this);
    FFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FFont->setMinimumContentsLength(FontNameMinChars);
    // With an ignored horizontal size policy the combo takes whatever width the narrow column
    // gives it, however long the font names are.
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
    // Values typed outside 1 to TImgText::MaxFontSize are held to that range by the spin box.
    FSize->setRange(1, TImgText::MaxFontSize);
    BindText(FSize, "toolTip", tx::TextSize);
    // A typed size applies when it is finished (Enter or leaving the box),
    // not at every digit; the arrows apply each step.
    FSize->setKeyboardTracking(false);
    SizeRow->addWidget(FSize, 1);
    Column->addLayout(SizeRow);
    // Because keyboard tracking is off, this fires for each arrow step but only once for a typed
    // number.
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
    // One font copy is switched per button: bold only for the bold button, italic only for the
    // italic one, underline only for the underline one. Each caption thus previews its own effect,
    // and the vertical button keeps the plain font.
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

    Column->addWidget(CreatePlacementRow());
    Column->addWidget(CreateOutlineRow());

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
        // The menu is rebuilt each time it opens, so it follows the current FGradientPresets and
        // the FGradientMode that ShowAttributes stored.
        FGradientMenu->clear();
        // Item 0 is no gradient, item 1 the custom entry, then one item per preset. With 3 presets
        // there are 5 items, and the presets are labelled 1, 2 and 3 (Item - 1).
        const int Items = 2 + FGradientPresets;
        const int Checked = panels::TextGradientMenuItem(FGradientMode);
        for (int Item = 0; Item < Items; ++Item) {
            const QString Text = Item == 0   ? LangText(tx::PanelNoGradient)
                                 : Item == 1 ? LangText(tx::PanelCustom)
                                             : LangText(tx::PanelPresetNumber).arg(Item - 1);
            QAction* A = FGradientMenu->addAction(Text, this, [this, Item] {
                // The menu position is turned back into a mode here; unlike the controls, this is
                // sent even while FShowing is set.
                Q_EMIT TextGradientChosen(panels::TextGradientModeOfItem(Item));
            });
            A->setCheckable(true);
            A->setChecked(Item == Checked);
        }
    });
}

// Creates one checkable square button whose toggle sends Property as 1 or 0; the caller places it
// in a row.
QToolButton* TTextPanel::AddFlag(TTextId Caption, TTextId Hint, const QString& Property)
{
    auto* Button = new QToolButton(this);
    BindText(Button, "text", Caption);
    BindText(Button, "toolTip", Hint);
    BindText(Button, "accessibleName", Hint);
    Button->setCheckable(true);
    Button->setFixedSize(FlagButtonSize, FlagButtonSize);
    // Property is captured by value, so each button keeps sending its own name.
    connect(Button, &QToolButton::toggled, this, [this, Property](bool On) {
        if (!FShowing)
            Q_EMIT PropertyChanged(Property, On ? 1 : 0);
    });
    return Button;
}

namespace {

// Three lines set left, centred or right (Layout false), or a bar at the
// top, middle or bottom of a box (Layout true).
QIcon PlacementIcon(bool Layout, int Place)
{
    QPixmap Face(16, 16);
    Face.fill(Qt::transparent);
    QPainter P(&Face);
    if (!Layout) {
        for (int Line = 0; Line < 3; ++Line) {
            const int Length = Line == 1 ? 8 : 13;
            // Worked example: the short middle line (8 px) centred starts at (16 - 8) / 2 = 4,
            // while a long line (13 px) set right starts at 15 - 13 = 2 and ends at x 14.
            const int Left = Place == 0 ? 1 : Place == 1 ? (16 - Length) / 2 : 15 - Length;
            P.fillRect(Left, 3 + Line * 4, Length, 2, Qt::black);
        }
    } else {
        P.setPen(Qt::gray);
        P.drawRect(1, 1, 13, 13);
        // The bar's top is at 3, 7 or 11 for Place 0, 1 or 2, inside the square outline drawn from
        // 1 to 14.
        P.fillRect(4, 3 + Place * 4, 8, 3, Qt::black);
    }
    return QIcon(Face);
}

} // namespace

QWidget* TTextPanel::CreatePlacementRow()
{
    auto* Box = new QWidget(this);
    auto* Row = new QHBoxLayout(Box);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(1);
    constexpr TTextId Hints[2][3] = {{tx::EditAlignLeft, tx::EditAlignCenter, tx::EditAlignRight},
                                     {tx::EditAlignTop, tx::EditAlignMiddle, tx::EditAlignBottom}};
    for (const bool Layout : {false, true}) {
        // FAlign and FLayout are member arrays, so the pointer captured by the click handler stays
        // valid for as long as the panel lives.
        QToolButton** Group = Layout ? FLayout : FAlign;
        for (int Place = 0; Place < 3; ++Place) {
            auto* B = new QToolButton(Box);
            B->setCheckable(true);
            B->setAutoRaise(true);
            B->setIcon(PlacementIcon(Layout, Place));
            // The bool Layout indexes the hint table's row, 0 for alignment and 1 for layout.
            BindText(B, "toolTip", Hints[Layout][Place]);
            B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            Group[Place] = B;
            Row->addWidget(B);
            connect(B, &QToolButton::clicked, this, [this, Group, Layout, Place] {
                // A click on a button that is already down unchecks it; this loop checks it again
                // and clears the other two, so exactly one of the three stays down.
                for (int i = 0; i < 3; ++i)
                    Group[i]->setChecked(i == Place);
                if (!FShowing)
                    Q_EMIT PropertyChanged(Layout ? QStringLiteral("Layout") : QStringLiteral("Alignment"), Place);
            });
        }
        // Adds a gap between the alignment group and the layout group.
        if (!Layout)
            Row->addSpacing(6);
    }
    return Box;
}

QWidget* TTextPanel::CreateOutlineRow()
{
    auto* Box = new QWidget(this);
    auto* Row = new QHBoxLayout(Box);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(2);
    // Each switch takes 3 parts of the row's stretch, so the two captions share the width left
    // beside the colour button and the width box.
    const auto Switch = [this, Box, Row](TTextId Caption, const QString& Property) {
        auto* B = new QToolButton(Box);
        B->setCheckable(true);
        BindText(B, "text", Caption);
        BindText(B, "toolTip", Caption);
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Row->addWidget(B, 3);
        connect(B, &QToolButton::toggled, this, [this, B, Property](bool On) {
            // Outlined and outline-only letters exclude each other; the
            // document switches the other off with this change.
            if (On) {
                // FStroke and FStrokeEmpty are read only when a toggle happens, after both have
                // been assigned below.
                QToolButton* Other = B == FStroke ? FStrokeEmpty : FStroke;
                // Blocking the other switch's signals keeps its handler silent, so only this
                // switch's property is sent.
                const QSignalBlocker Quiet(Other);
                Other->setChecked(false);
            }
            ShowOutlineParts();
            if (!FShowing)
                Q_EMIT PropertyChanged(Property, On ? 1 : 0);
        });
        return B;
    };
    FStroke = Switch(tx::PanelLetterOutline, QStringLiteral("FontStroke"));
    FStrokeEmpty = Switch(tx::PanelLetterOutlineOnly, QStringLiteral("FontStrokeEmpty"));
    FStrokeColor = new TColorButton(false, Box);
    BindText(FStrokeColor, "toolTip", tx::PanelLetterOutlineColor);
    FStrokeColor->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Row->addWidget(FStrokeColor);
    FStrokeWidth = new QSpinBox(Box);
    // Outline width runs from 1 to 9.
    FStrokeWidth->setRange(1, 9);
    BindText(FStrokeWidth, "toolTip", tx::PanelLetterOutlineWidth);
    Row->addWidget(FStrokeWidth);
    connect(FStrokeWidth, &QSpinBox::valueChanged, this, [this](int Width) {
        if (!FShowing)
            Q_EMIT PropertyChanged(QStringLiteral("FontStrokeWidth"), Width);
    });
    return Box;
}

void TTextPanel::ShowOutlineParts()
{
    // The outline counts as on when either switch is checked.
    const bool Outlined = FStroke->isChecked() || FStrokeEmpty->isChecked();
    FStrokeColor->setVisible(Outlined);
    FStrokeWidth->setVisible(Outlined);
}

bool TTextPanel::eventFilter(QObject* Watched, QEvent* Event)
{
    // The box's own context menu takes the focus for a moment only.
    if (Watched == FText && Event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason)
        CommitText();
    // The event is passed on, so the box still handles its own focus change.
    return QWidget::eventFilter(Watched, Event);
}

void TTextPanel::CommitText()
{
    // Nothing was typed since the last commit; text set by ShowAttributes never sets the flag,
    // because the textChanged handler returns early while FShowing is set.
    if (!FTextPending)
        return;
    FTextPending = false;
    Q_EMIT TextCommitted();
}

void TTextPanel::ShowAttributes(TShapeType Kind, int Style, const TTextAttributes& A)
{
    FShowing = true;
    // The style list is rebuilt only when the kind changes; otherwise only the current item moves.
    if (Kind != FStyleKind) {
        FStyle->clear();
        for (const int S : TextStyleOrder(Kind))
            FStyle->addItem(TextStyleIcon(Kind, S), QString(), S);
        FStyleKind = Kind;
    }
    // findData gives -1 when Style is not listed, which leaves no item current.
    FStyle->setCurrentIndex(FStyle->findData(Style));
    // setPlainText resets the cursor and the box's own undo history, so the text is replaced only
    // when it differs.
    if (FText->toPlainText() != A.Text)
        FText->setPlainText(A.Text);
    FFont->setCurrentFont(QFont(A.FontName));
    FSize->setValue(A.FontSize);
    FBold->setChecked(A.FontBold);
    FItalic->setChecked(A.FontItalic);
    FUnderline->setChecked(A.FontUnderline);
    FVertical->setChecked(A.DirectionVertical);
    FFontColor->SetColor(A.FontColor);
    for (int i = 0; i < 3; ++i) {
        // An Alignment or Layout value outside 0 to 2 leaves all three buttons of that group up.
        FAlign[i]->setChecked(i == A.Alignment);
        FLayout[i]->setChecked(i == A.Layout);
    }
    // The switch handlers still run here and may uncheck each other. FStrokeEmpty is set second,
    // so its stored value stands, and if both are stored on, FStroke ends up off.
    FStroke->setChecked(A.FontStroke);
    FStrokeEmpty->setChecked(A.FontStrokeEmpty);
    FStrokeColor->SetColor(A.FontStrokeColor);
    // A stored width of 0 is painted as 1.
    FStrokeWidth->setValue(std::max(1, A.FontStrokeWidth));
    ShowOutlineParts();
    // Kept only to mark the checked entry when the gradient menu next opens.
    FGradientMode = A.TextGradientMode;
    // Cleared last, after every control has been set.
    FShowing = false;
}
