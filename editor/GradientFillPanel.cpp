// The gradient tool's panel.

#include "editor/GradientFillPanel.h"

#include "editor/ColorButton.h"
#include "editor/GradientToolValues.h"
#include "editor/PanelTexts.h"

#include "dialogs/EffectTexts.h"
#include "raster/Bitmap32.h"
#include "raster/GradientFill.h"
#include "settings/LangBinding.h"

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

#include <algorithm>

namespace {

// The mode buttons' icons are drawn at this size and shown at it.
constexpr int ModeIconSize = 22;
// Also the height of the list button beside the preview.
constexpr QSize PreviewSize(132, 22);
// Also sets the list's width and row height in FillList.
constexpr QSize ListIconSize(120, 16);

// A small picture of how a mode lays black to white over a square.
QIcon ModeIcon(int Mode)
{
    TBitmap32 Square(ModeIconSize, ModeIconSize, 0xFFFFFFFF);
    const int Mid = ModeIconSize / 2;
    // Linear runs across the middle row from x = 2 to x = 19; the other modes go from the centre
    // (11, 11) to (20, 11), a reach of 9 pixels.
    const QPoint Start = Mode == ka::gfLinear ? QPoint(2, Mid) : QPoint(Mid, Mid);
    const QPoint End = Mode == ka::gfLinear ? QPoint(ModeIconSize - 3, Mid) : QPoint(ModeIconSize - 2, Mid);
    // Two stops: opaque black at 0 and opaque white at 1.
    ka::PaintGradientFill(Square, {0, 0}, Start, End, Mode, {{0.0f, 1.0f}, {0xFF000000, 0xFFFFFFFF}});
    return QIcon(QPixmap::fromImage(Square.ToImage()));
}

// The gradient over a checkerboard, so its transparent parts show.
QPixmap Swatch(const TGradientStops& Stops, QSize Size)
{
    QPixmap Picture(Size);
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    for (int y = 0; y < Size.height(); y += 4)
        for (int x = (y / 4 % 2) * 4; x < Size.width(); x += 8)
            P.fillRect(x, y, 4, 4, QColor(204, 204, 204));
    TBitmap32 Ramp(Size.width(), Size.height());
    ka::PaintGradientSwatch(Ramp, QRect(QPoint(0, 0), Size), Stops, 0);
    // Drawn over the checkerboard so that transparent stops let it through.
    P.drawImage(0, 0, Ramp.ToImage());
    P.setPen(QColor(128, 128, 128));
    // The -1 keeps the grey outline inside the pixmap.
    P.drawRect(0, 0, Size.width() - 1, Size.height() - 1);
    return Picture;
}

} // namespace

TGradientFillPanel::TGradientFillPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);

    // One colour to a line: their names are too long to share the panel's width.
    FFore = new TColorButton(false, this);
    FBack = new TColorButton(false, this);
    // The Ignored horizontal policy lets both buttons shrink to the panel's width.
    for (TColorButton* Button : {FFore, FBack}) {
        Button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Column->addWidget(Button);
    }
    BindText(FFore, "text", tx::GradientForeColor);
    BindText(FBack, "text", tx::GradientBackColor);

    auto* Modes = new QHBoxLayout;
    FModes = new QButtonGroup(this);
    const struct {
        int Mode;
        TTextId Name;
    } ModeNames[] = {{ka::gfLinear, tx::GradientLinear},
                     {ka::gfRadial, tx::GradientRadial},
                     {ka::gfReflected, tx::PanelGradientReflected},
                     {ka::gfDiamond, tx::PanelGradientDiamond}};
    for (const auto& M : ModeNames) {
        auto* Button = new QToolButton(this);
        Button->setCheckable(true);
        Button->setAutoRaise(true);
        Button->setIcon(ModeIcon(M.Mode));
        Button->setIconSize(QSize(ModeIconSize, ModeIconSize));
        BindText(Button, "toolTip", M.Name);
        // The group id is the mode, so idClicked and ModeButton both work in modes.
        FModes->addButton(Button, M.Mode);
        Modes->addWidget(Button);
    }
    Modes->addStretch();
    Column->addLayout(Modes);

    auto* Gradient = new QHBoxLayout;
    Gradient->setSpacing(0);
    FPreview = new QLabel(this);
    FPreview->setFixedSize(PreviewSize);
    FList = new QToolButton(this);
    FList->setArrowType(Qt::DownArrow);
    FList->setFixedHeight(PreviewSize.height());
    // A click on the arrow opens the menu at once.
    FList->setPopupMode(QToolButton::InstantPopup);
    BindText(FList, "toolTip", tx::PanelGradientList);
    FListMenu = new QMenu(FList);
    // The list lives inside the menu through a QWidgetAction, so the drop-down shows swatches
    // rather than menu entries.
    FListView = new QListWidget(FListMenu);
    FListView->setIconSize(ListIconSize);
    FListView->setSpacing(2);
    auto* ListAction = new QWidgetAction(FListMenu);
    ListAction->setDefaultWidget(FListView);
    FListMenu->addAction(ListAction);
    FList->setMenu(FListMenu);
    Gradient->addWidget(FPreview);
    Gradient->addWidget(FList);
    Gradient->addStretch();
    Column->addLayout(Gradient);

    connect(FModes, &QButtonGroup::idClicked, this, [this](int Mode) {
        // Clicks that arrive while Show is setting the panel up are dropped.
        if (!FPending)
            Q_EMIT ModeChosen(Mode);
    });
    connect(FFore, &TColorButton::Chosen, this, [this](std::optional<int> Color) {
        // A choice without a colour sends nothing.
        if (Color)
            Q_EMIT ForeColorChosen(*Color);
    });
    connect(FBack, &TColorButton::Chosen, this, [this](std::optional<int> Color) {
        if (Color)
            Q_EMIT BackColorChosen(*Color);
    });
    connect(FListView, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
        // The row is the gradient's index, since FillList adds one item per gradient in order.
        const int Index = FListView->row(Item);
        // The menu is closed before the choice is reported.
        FListMenu->close();
        Q_EMIT GradientChosen(Index);
    });
    // Drawn when opened, so the list shows the colours in force.
    connect(FListMenu, &QMenu::aboutToShow, this, [this] { FillList(); });
}

QToolButton* TGradientFillPanel::ModeButton(int Mode) const
{
    // Null when no button has that mode.
    return qobject_cast<QToolButton*>(FModes->button(Mode));
}

void TGradientFillPanel::Show(const TGradientPanelState& State)
{
    FPending = true;
    // Kept so FillList builds the list from the last state shown.
    FState = State;
    FFore->SetColor(State.Fore);
    FBack->SetColor(State.Back);
    // A mode without a button leaves the previous button checked.
    if (QAbstractButton* Button = FModes->button(State.Mode))
        Button->setChecked(true);
    // A Chosen outside the list, such as -1, shows an empty preview.
    const bool Any = State.Chosen >= 0 && State.Chosen < int(State.Gradients.size());
    FPreview->setPixmap(Any ? Swatch(State.Gradients[size_t(State.Chosen)], PreviewSize) : QPixmap());
    // With no gradients the list button is disabled.
    FList->setEnabled(!State.Gradients.empty());
    FPending = false;
}

void TGradientFillPanel::FillList()
{
    FListView->clear();
    for (size_t i = 0; i < FState.Gradients.size(); ++i) {
        auto* Item = new QListWidgetItem(QIcon(Swatch(FState.Gradients[i], ListIconSize)), QString());
        // Names may be shorter than Gradients; the extra items get no tooltip.
        if (i < FState.Names.size())
            Item->setToolTip(FState.Names[i]);
        FListView->addItem(Item);
    }
    // A Chosen of -1 leaves no row current.
    FListView->setCurrentRow(FState.Chosen);
    const int Rows = std::min(int(FState.Gradients.size()), 12);
    // Width 120 + 28 = 148, and at most 12 rows in height: 3 gradients give 3 × 22 + 6 = 72, and
    // 12 or more give 270.
    FListView->setFixedSize(ListIconSize.width() + 28, Rows * (ListIconSize.height() + 6) + 6);
}
