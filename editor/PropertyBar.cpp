// The "Properties" panel of the tool column.

#include "editor/PropertyBar.h"

#include "editor/ColorButton.h"
#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"

#include "raster/KaPainter.h"
#include "settings/LangBinding.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int IconW = 18;
constexpr int IconH = 14;
constexpr int PenIconW = 28;
constexpr TTextId PenStyleNames[] = {tx::PanelPenSolid, tx::PanelPenDash, tx::PanelPenDot, tx::PanelPenDashDot,
                                     tx::PanelPenDashDotDot};

// A line Width pixels thick across the icon (thicker ones are cut to the icon).
QIcon WidthIcon(int Width)
{
    QPixmap Face(IconW, IconH);
    Face.fill(Qt::transparent);
    QPainter P(&Face);
    const int H = std::min(Width, IconH - 2);
    P.fillRect(QRect(2, (IconH - H) / 2, IconW - 4, H), Qt::black);
    return QIcon(Face);
}

QIcon PenStyleIcon(int Style)
{
    QPixmap Face(PenIconW, IconH);
    Face.fill(Qt::transparent);
    QPainter P(&Face);
    QPen Pen(Qt::black, 2);
    Pen.setCapStyle(Qt::FlatCap);
    if (Style > 0)
        Pen.setDashPattern(ka::DashPattern(Style));
    P.setPen(Pen);
    P.drawLine(1, IconH / 2, PenIconW - 1, IconH / 2);
    return QIcon(Face);
}

QToolButton* SmallButton(QWidget* Parent)
{
    auto* B = new QToolButton(Parent);
    B->setAutoRaise(true);
    B->setFocusPolicy(Qt::TabFocus);
    return B;
}

} // namespace

TPropertyBar::TPropertyBar(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);
    auto* Caption = new QLabel(this);
    BindText(Caption, "text", tx::GroupProperties);
    Caption->setObjectName(QStringLiteral("GroupCaption"));
    Column->addWidget(Caption);
    Column->addWidget(CreateWidthRow());
    Column->addWidget(CreateStyleRow());
    Column->addWidget(CreateColorRow());
    Column->addWidget(CreateEffectRow());
    // Tab runs down the panel row by row, as it reads.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* TPropertyBar::CreateWidthRow()
{
    FWidthRow = new QWidget(this);
    auto* Row = new QHBoxLayout(FWidthRow);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);
    FThinner = SmallButton(FWidthRow);
    FThinner->setArrowType(Qt::LeftArrow);
    BindText(FThinner, "toolTip", tx::PanelThinner);
    Row->addWidget(FThinner);
    for (int Tag = 1; Tag <= 5; ++Tag) {
        QToolButton* B = SmallButton(FWidthRow);
        B->setCheckable(true);
        B->setIconSize(QSize(IconW, IconH));
        // The five share what the narrow column leaves.
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        B->setMinimumWidth(IconW);
        connect(B, &QToolButton::clicked, this, [this, Tag] {
            if (FPending)
                return;
            FWidth = FWidthPage * 5 + Tag;
            ShowWidthPage();
            Q_EMIT WidthChosen(FWidth);
        });
        FWidthButtons[Tag - 1] = B;
        Row->addWidget(B);
    }
    FThicker = SmallButton(FWidthRow);
    FThicker->setArrowType(Qt::RightArrow);
    BindText(FThicker, "toolTip", tx::PanelThicker);
    Row->addWidget(FThicker);
    connect(FThinner, &QToolButton::clicked, this, [this] {
        FWidthPage = std::max(0, FWidthPage - 1);
        ShowWidthPage();
    });
    connect(FThicker, &QToolButton::clicked, this, [this] {
        // Widths stop at 200, the thickest any object draws.
        FWidthPage = std::min(FWidthPage + 1, 39);
        ShowWidthPage();
    });
    BindText(FWidthRow, "toolTip", tx::PastePropOutlineWidth);
    return FWidthRow;
}

void TPropertyBar::ShowWidthPage()
{
    for (int Tag = 1; Tag <= 5; ++Tag) {
        QToolButton* B = FWidthButtons[Tag - 1];
        const int Value = FWidthPage * 5 + Tag;
        // Lines up to 10 pixels are drawn; thicker ones are told by number.
        const bool Drawn = FWidthPage < 2;
        B->setIcon(Drawn ? WidthIcon(Value) : QIcon());
        B->setText(Drawn ? QString() : QString::number(Value));
        B->setToolButtonStyle(Drawn ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        B->setToolTip(panels::WidthButtonCaption(FWidthPage, Tag).trimmed());
        B->setChecked(Value == FWidth);
    }
    FThinner->setEnabled(FWidthPage > 0);
}

QWidget* TPropertyBar::CreateStyleRow()
{
    auto* Box = new QWidget(this);
    auto* Row = new QHBoxLayout(Box);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(2);
    FPenStyle = SmallButton(Box);
    FPenStyle->setPopupMode(QToolButton::InstantPopup);
    FPenStyle->setIconSize(QSize(PenIconW, IconH));
    BindText(FPenStyle, "toolTip", tx::PastePropPenStyle);
    auto* Menu = new QMenu(FPenStyle);
    for (int Style = 0; Style < 5; ++Style) {
        QAction* A = Menu->addAction(PenStyleIcon(Style), QString(), this, [this, Style] {
            FPenStyle->setIcon(PenStyleIcon(Style));
            Q_EMIT PenStyleChosen(Style);
        });
        BindText(A, "text", PenStyleNames[Style]);
    }
    FPenStyle->setMenu(Menu);
    Row->addWidget(FPenStyle);

    FOpacity = new QSlider(Qt::Horizontal, Box);
    FOpacity->setRange(0, 255);
    FOpacity->setPageStep(16);
    FOpacity->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FOpacity->setMinimumWidth(40);
    BindText(FOpacity, "toolTip", tx::PastePropOpacity);
    Row->addWidget(FOpacity, 1);
    FOpacityLabel = new QLabel(Box);
    // Room for "100%" so the slider keeps its length while the number changes.
    FOpacityLabel->setMinimumWidth(FOpacityLabel->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2);
    FOpacityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Row->addWidget(FOpacityLabel);
    connect(FOpacity, &QSlider::valueChanged, this, [this](int Value) {
        FOpacityLabel->setText(panels::OpacityText(Value));
        if (FPending)
            return;
        // A drag finishes on release; keys, the wheel and clicks beside the
        // handle finish at once.
        if (FOpacity->isSliderDown())
            Q_EMIT OpacityMoving(Value);
        else
            Q_EMIT OpacityChanged(Value);
    });
    connect(FOpacity, &QSlider::sliderReleased, this, [this] {
        if (!FPending)
            Q_EMIT OpacityChanged(FOpacity->value());
    });
    return Box;
}

QWidget* TPropertyBar::CreateColorRow()
{
    auto* Box = new QWidget(this);
    auto* Row = new QHBoxLayout(Box);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(2);
    FColor = new TColorButton(true, Box);
    BindText(FColor, "text", tx::PanelOutline);
    BindText(FColor, "toolTip", tx::PastePropOutlineColor);
    FFillColor = new TColorButton(true, Box);
    BindText(FFillColor, "text", tx::PanelFill);
    BindText(FFillColor, "toolTip", tx::PastePropFillColor);
    for (TColorButton* Button : {FColor, FFillColor}) {
        Button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Row->addWidget(Button);
    }
    return Box;
}

QWidget* TPropertyBar::CreateEffectRow()
{
    auto* Box = new QWidget(this);
    auto* Grid = new QGridLayout(Box);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setSpacing(2);
    const auto Make = [this, Box](TTextId Caption, QMenu*& Menu) {
        QToolButton* B = SmallButton(Box);
        B->setAutoRaise(false);
        B->setPopupMode(QToolButton::InstantPopup);
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        BindText(B, "text", Caption);
        BindText(B, "toolTip", Caption);
        Menu = new QMenu(B);
        B->setMenu(Menu);
        return B;
    };
    FShadow = Make(tx::PanelShadow, FShadowMenu);
    FReflect = Make(tx::PanelReflection, FReflectMenu);
    FGradient = Make(tx::PanelGradient, FGradientMenu);
    Grid->addWidget(FShadow, 0, 0);
    Grid->addWidget(FReflect, 0, 1);
    Grid->addWidget(FGradient, 1, 0, 1, 2);
    // The lists are built when they open, in the current language.
    connect(FShadowMenu, &QMenu::aboutToShow, this, [this] {
        FillEffectMenu(FShadowMenu, FState.ShadowPresets, FState.ShadowMode, false, &TPropertyBar::ShadowChosen);
    });
    connect(FReflectMenu, &QMenu::aboutToShow, this, [this] {
        FillEffectMenu(FReflectMenu, FState.ReflectPresets, FState.ReflectMode, false, &TPropertyBar::ReflectChosen);
    });
    connect(FGradientMenu, &QMenu::aboutToShow, this, [this] {
        FillEffectMenu(FGradientMenu, FState.GradientPresets, FState.GradientMode, true, &TPropertyBar::GradientChosen);
    });
    return Box;
}

// "None", the presets by number and "Custom..." (first after "None" for
// gradients, last for shadows and reflections); the entry of Mode checked.
void TPropertyBar::FillEffectMenu(QMenu* Menu, int Presets, int Mode, bool CustomFirst, void (TPropertyBar::*Signal)(int))
{
    Menu->clear();
    const auto Add = [this, Menu, Mode, Signal](const QString& Text, int EntryMode) {
        QAction* A = Menu->addAction(Text, this, [this, Signal, EntryMode] { Q_EMIT(this->*Signal)(EntryMode); });
        A->setCheckable(true);
        A->setChecked(EntryMode == std::max(Mode, -1));
    };
    Add(LangText(CustomFirst ? tx::PanelNoGradient : tx::PanelNone), -1);
    if (CustomFirst)
        Add(LangText(tx::PanelCustom), 0);
    for (int i = 1; i <= Presets; ++i)
        Add(LangText(tx::PanelPresetNumber).arg(i), i);
    if (!CustomFirst)
        Add(LangText(tx::PanelCustom), 0);
}

TColorButton* TPropertyBar::ColorButton(TColorTarget Target) const
{
    return Target == TColorTarget::Fill ? FFillColor : FColor;
}

void TPropertyBar::Show(const TPropertyState& State)
{
    FPending = true;
    FState = State;
    FWidthRow->setVisible(State.Parts.Width);
    FPenStyle->setVisible(State.Parts.PenStyle);
    FOpacity->setVisible(State.Parts.Opacity);
    FOpacityLabel->setVisible(State.Parts.Opacity);
    FColor->setVisible(State.Parts.OutlineColor);
    FFillColor->setVisible(State.Parts.FillColor);
    FShadow->setVisible(State.Parts.Effects);
    FReflect->setVisible(State.Parts.Effects);
    FGradient->setVisible(State.Parts.Effects);
    FWidth = State.OutWidth;
    FWidthPage = panels::WidthPageOf(State.OutWidth);
    ShowWidthPage();
    FPenStyle->setIcon(PenStyleIcon(std::clamp(State.PenStyle, 0, 4)));
    FOpacity->setValue(std::clamp(State.Opacity, 0, 255));
    FOpacityLabel->setText(panels::OpacityText(FOpacity->value()));
    FColor->SetColor(State.Color);
    FFillColor->SetColor(State.FillColor);
    const panels::TPanelParts& P = State.Parts;
    setVisible(P.Width || P.Opacity || P.OutlineColor || P.FillColor || P.Effects);
    FPending = false;
}
