// The "Properties" panel of the tool column.

#include "editor/PropertyBar.h"

#include "editor/ColorButton.h"
#include "editor/EditorTexts.h"
#include "editor/ListThumbs.h"
#include "editor/PanelTexts.h"

#include "objects/ArrowHeads.h"
#include "raster/KaPainter.h"
#include "settings/LangBinding.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Face size of the width icons. Pen-style and arrow icons use the wider PenIconW with the same
// height.
constexpr int IconW = 18;
constexpr int IconH = 14;
constexpr int PenIconW = 28;
// Indexed by pen style 0 to 4, in the order CreateStyleRow adds its menu actions.
constexpr TTextId PenStyleNames[] = {tx::PanelPenSolid, tx::PanelPenDash, tx::PanelPenDot, tx::PanelPenDashDot,
                                     tx::PanelPenDashDotDot};

// A line Width pixels thick across the icon (thicker ones are cut to the icon).
QIcon WidthIcon(int Width)
{
    QPixmap Face(IconW, IconH);
    Face.fill(Qt::transparent);
    QPainter P(&Face);
    // The bar is at most IconH - 2 = 12 pixels high and centred. A width of 15 draws 12 pixels
    // tall from y = (14 - 12) / 2 = 1.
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
    // Style 0 keeps the solid 2-pixel pen; the others take the dash pattern of that style.
    if (Style > 0)
        Pen.setDashPattern(ka::DashPattern(Style));
    P.setPen(Pen);
    P.drawLine(1, IconH / 2, PenIconW - 1, IconH / 2);
    return QIcon(Face);
}

// Arrow head Type at the right end of a short line.
QIcon ArrowHeadIcon(int Type)
{
    QPixmap Face(PenIconW, IconH);
    Face.fill(Qt::transparent);
    QPainter P(&Face);
    P.setRenderHint(QPainter::Antialiasing);
    // Tip at the right edge and back at the left, both on the vertical centre line.
    const QPointF Tip(PenIconW - 2, IconH / 2.0), Back(2, IconH / 2.0);
    QPainterPath Path;
    Path.addPolygon(ka::ArrowHead(Type, Tip, Back, 1));
    Path.closeSubpath();
    P.fillPath(Path, Qt::black);
    // The shaft is 2 pixels high, starting at x = 2 and running PenIconW - 10 = 18 pixels toward
    // the head.
    P.fillRect(QRectF(2, IconH / 2.0 - 1, PenIconW - 10, 2), Qt::black);
    return QIcon(Face);
}

QToolButton* SmallButton(QWidget* Parent)
{
    auto* B = new QToolButton(Parent);
    B->setAutoRaise(true);
    // Tab focus only: clicking these buttons does not take focus.
    B->setFocusPolicy(Qt::TabFocus);
    return B;
}

} // namespace

TPropertyBar::TPropertyBar(QWidget* Parent) : QWidget(Parent)
{
    // Each Create call stores the member pointers that Show and ShowWidthPage use later, so all of
    // them must run before Show.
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
    Column->addWidget(CreateArrowRow());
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
    // Tags 1 to 5 stand for the widths FWidthPage * 5 + Tag. On page 2, tag 3 is width 13.
    for (int Tag = 1; Tag <= 5; ++Tag) {
        QToolButton* B = SmallButton(FWidthRow);
        B->setCheckable(true);
        B->setIconSize(QSize(IconW, IconH));
        // The five share what the narrow column leaves.
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        B->setMinimumWidth(IconW);
        connect(B, &QToolButton::clicked, this, [this, Tag] {
            // FPending is true only while Show fills the controls, so filling reports nothing.
            if (FPending)
                return;
            FWidth = FWidthPage * 5 + Tag;
            // The buttons are checkable but not exclusive; redrawing the page unchecks every
            // button except the new width.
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
        // Page 0 is the floor; the thinner button is disabled there as well.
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
        // The caption may carry leading padding; trimmed() drops it for the tooltip.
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
    // The menu opens on a plain click.
    FPenStyle->setPopupMode(QToolButton::InstantPopup);
    FPenStyle->setIconSize(QSize(PenIconW, IconH));
    BindText(FPenStyle, "toolTip", tx::PastePropPenStyle);
    auto* Menu = new QMenu(FPenStyle);
    for (int Style = 0; Style < 5; ++Style) {
        // Choosing a style updates the button's icon and reports at once; FPending is not checked
        // here.
        QAction* A = Menu->addAction(PenStyleIcon(Style), QString(), this, [this, Style] {
            FPenStyle->setIcon(PenStyleIcon(Style));
            Q_EMIT PenStyleChosen(Style);
        });
        BindText(A, "text", PenStyleNames[Style]);
    }
    FPenStyle->setMenu(Menu);
    Row->addWidget(FPenStyle);

    FOpacity = new QSlider(Qt::Horizontal, Box);
    // The slider's range 0 to 255 matches the opacity Show clamps to.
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
    // The label follows every value, including values Show sets, even when the report below is
    // skipped.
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
    // A drag reports OpacityMoving for each step, then a single OpacityChanged when released.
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
    // With Ignored horizontal policies, the two colour buttons share the row's width.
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
    // Each list button opens OpenList for its own list; the shared picker reports back through
    // FOpenList.
    const auto Make = [this, Box](TTextId Caption, TEffectList List) {
        QToolButton* B = SmallButton(Box);
        // Unlike SmallButton's default, these buttons are drawn raised.
        B->setAutoRaise(false);
        B->setArrowType(Qt::DownArrow);
        B->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        BindText(B, "text", Caption);
        BindText(B, "toolTip", Caption);
        connect(B, &QToolButton::clicked, this, [this, List] { OpenList(List); });
        return B;
    };
    FShadow = Make(tx::PanelShadow, TEffectList::Shadow);
    FReflect = Make(tx::PanelReflection, TEffectList::Reflect);
    FGradient = Make(tx::PanelGradient, TEffectList::Gradient);
    Grid->addWidget(FShadow, 0, 0);
    Grid->addWidget(FReflect, 0, 1);
    // The gradient button spans both columns of the second row.
    Grid->addWidget(FGradient, 1, 0, 1, 2);
    FPicker = new TThumbPicker(this);
    // The one picker serves all three lists. Its choice goes to the list OpenList opened last.
    connect(FPicker, &TThumbPicker::Chosen, this, [this](int Mode) {
        switch (FOpenList) {
        case TEffectList::Shadow: Q_EMIT ShadowChosen(Mode); break;
        case TEffectList::Reflect: Q_EMIT ReflectChosen(Mode); break;
        case TEffectList::Gradient: Q_EMIT GradientChosen(Mode); break;
        }
    });
    return Box;
}

QWidget* TPropertyBar::CreateArrowRow()
{
    FArrowRow = new QWidget(this);
    auto* Row = new QHBoxLayout(FArrowRow);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(2);
    constexpr TTextId Tips[] = {tx::PanelArrowTriangle, tx::PanelArrowSweptBack, tx::PanelArrowChevron};
    for (int Type = 0; Type < 3; ++Type) {
        QToolButton* B = SmallButton(FArrowRow);
        B->setCheckable(true);
        // Auto-exclusive among the row's buttons, so checking one arrow type unchecks the others.
        B->setAutoExclusive(true);
        B->setIcon(ArrowHeadIcon(Type));
        B->setIconSize(QSize(PenIconW, IconH));
        BindText(B, "toolTip", Tips[Type]);
        connect(B, &QToolButton::clicked, this, [this, Type] {
            if (!FPending)
                Q_EMIT ArrowTypeChosen(Type);
        });
        FArrows[Type] = B;
        Row->addWidget(B);
    }
    Row->addStretch();
    return FArrowRow;
}

// "None", the presets and "Custom..." (first after "None" for gradients,
// last for shadows and reflections), as pictures where the lists have them.
void TPropertyBar::OpenList(TEffectList List)
{
    // Remembered for the picker's Chosen handler, which reports to the matching signal.
    FOpenList = List;
    const bool Gradient = List == TEffectList::Gradient;
    const int Presets = Gradient ? FState.GradientPresets
                        : List == TEffectList::Shadow ? FState.ShadowPresets
                                                      : FState.ReflectPresets;
    const int Mode = Gradient ? FState.GradientMode
                     : List == TEffectList::Shadow ? FState.ShadowMode
                                                   : FState.ReflectMode;
    const std::vector<QIcon>* Pictures = nullptr;
    if (FState.Thumbs)
        Pictures = Gradient ? &FState.Thumbs->Gradient
                   : List == TEffectList::Shadow ? &FState.Thumbs->Shadow
                                                 : &FState.Thumbs->Reflect;
    // Shadow and reflection pictures start with "none"; gradient ones with preset 1.
    const int First = Gradient ? 1 : 0;
    const auto Picture = [Pictures, First](int Entry) {
        // Entry numbers are shifted to picture indices. A gradient's preset 1 uses picture 0; a
        // shadow's "None" (entry 0) uses picture 0. Out-of-range entries get a null icon.
        const int At = Entry - First;
        return Pictures && At >= 0 && At < int(Pictures->size()) ? (*Pictures)[size_t(At)] : QIcon();
    };
    const auto Number = [](int Entry) { return LangText(tx::PanelPresetNumber).arg(Entry); };
    std::vector<TThumbEntry> Entries;
    const QString None = LangText(Gradient ? tx::PanelNoGradient : tx::PanelNone);
    const QIcon NonePicture = Gradient ? QIcon() : Picture(0);
    // None has mode -1. Its last field carries the caption only when there is no picture, and the
    // presets below follow the same rule.
    Entries.push_back({NonePicture, None, -1, NonePicture.isNull() ? None : QString()});
    if (Gradient)
        Entries.push_back({QIcon(), QString(), 0, LangText(tx::PanelCustom)});
    for (int i = 1; i <= Presets; ++i) {
        const QIcon Icon = Picture(i);
        Entries.push_back({Icon, Number(i), i, Icon.isNull() ? Number(i) : QString()});
    }
    if (!Gradient)
        Entries.push_back({QIcon(), QString(), 0, LangText(tx::PanelCustom)});
    QSize IconSize(thumbs::GradientWidth, thumbs::GradientHeight);
    // Shadow and reflection icons take the size of the first picture, at most 64 by 64; gradients
    // keep the gradient thumb size.
    if (!Gradient && Pictures && !Pictures->empty() && !Pictures->front().availableSizes().isEmpty())
        IconSize = Pictures->front().availableSizes().front().boundedTo(QSize(64, 64));
    // Modes below -1 are passed as -1, the None entry.
    FPicker->Open(ListButton(List), Entries, std::max(Mode, -1), Gradient ? 4 : 3, IconSize);
}

QToolButton* TPropertyBar::ListButton(TEffectList List) const
{
    switch (List) {
    case TEffectList::Shadow: return FShadow;
    case TEffectList::Reflect: return FReflect;
    case TEffectList::Gradient: return FGradient;
    }
    // Reached only by a value outside the three enumerators.
    return FShadow;
}

TColorButton* TPropertyBar::ColorButton(TColorTarget Target) const
{
    // Every target other than Fill maps to the outline button.
    return Target == TColorTarget::Fill ? FFillColor : FColor;
}

void TPropertyBar::Show(const TPropertyState& State)
{
    // FPending stays true for the whole fill, so the setters below, which fire the controls' own
    // signals, report nothing.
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
    FArrowRow->setVisible(State.Parts.ArrowHeads);
    // ArrowType is clamped to 0 to 2. Checking one auto-exclusive button clears the others.
    FArrows[std::clamp(State.ArrowType, 0, 2)]->setChecked(true);
    FWidth = State.OutWidth;
    // Width 13 gives page (13 - 1) / 5 = 2, which shows 11 to 15 with 13 checked.
    FWidthPage = panels::WidthPageOf(State.OutWidth);
    ShowWidthPage();
    FPenStyle->setIcon(PenStyleIcon(std::clamp(State.PenStyle, 0, 4)));
    FOpacity->setValue(std::clamp(State.Opacity, 0, 255));
    // Set here as well, because setValue fires no signal when the value is unchanged.
    FOpacityLabel->setText(panels::OpacityText(FOpacity->value()));
    FColor->SetColor(State.Color);
    FFillColor->SetColor(State.FillColor);
    const panels::TPanelParts& P = State.Parts;
    // PenStyle is not in this test, so pen style alone does not show the panel.
    setVisible(P.Width || P.Opacity || P.OutlineColor || P.FillColor || P.Effects || P.ArrowHeads);
    FPending = false;
}
