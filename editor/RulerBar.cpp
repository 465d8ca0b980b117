// The rulers beside the picture view and the measuring ruler's read-out.

#include "editor/RulerBar.h"

#include "editor/PanelTexts.h"
#include "editor/PictureView.h"
#include "editor/RulerLayout.h"

#include "settings/LangBinding.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// Indexed by the unit number that UnitChosen emits, 0 to 2; the menu in contextMenuEvent loops
// over exactly these three.
constexpr TTextId UnitNames[] = {{1, 260}, {1, 261}, {1, 262}}; // pixels, inches, millimetres

} // namespace

TRulerBar::TRulerBar(Qt::Orientation Orientation, TPictureView* View, QWidget* Parent)
    : QWidget(Parent), FOrientation(Orientation), FView(View)
{
    QFont Small = font();
    Small.setPixelSize(9);
    setFont(Small);
    if (Orientation == Qt::Horizontal)
        setFixedHeight(RulerThickness);
    else
        setFixedWidth(RulerThickness);
    // Tick positions come from the view's placement, so any scroll or zoom needs a repaint.
    connect(View, &TPictureView::OffsetsChanged, this, qOverload<>(&QWidget::update));
    connect(View, &TPictureView::ZoomChanged, this, qOverload<>(&QWidget::update));
}

void TRulerBar::SetMouseMark(int ViewPos)
{
    // An unchanged mark skips the repaint.
    if (ViewPos == FMark)
        return;
    FMark = ViewPos;
    update();
}

void TRulerBar::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    const bool Top = FOrientation == Qt::Horizontal;
    const int h = RulerThickness;
    // Both rulers count along from the corner: the left one starts under it.
    const int Shift = Top ? 0 : RulerThickness;
    // The left ruler's length grows by Shift, because Line subtracts Shift again; its ticks
    // therefore reach the bottom edge.
    const int Length = Top ? width() : height() + Shift;
    // A tick at Along (from the corner), from Across to the picture's edge.
    const auto Line = [&](int Along, int Across) {
        if (Top)
            P.drawLine(Along, Across, Along, h - 1);
        else
            P.drawLine(Across, Along - Shift, h - 1, Along - Shift);
    };
    P.fillRect(rect(), Qt::white);
    P.setPen(Qt::black);
    if (Top) {
        // Closes off the corner square, 16 pixels wide, which the tick layout's CornerSize keeps
        // ticks out of.
        P.drawLine(16, 0, 16, h - 1);
        P.drawLine(0, h - 1, width() - 1, h - 1);
    } else {
        P.drawLine(h - 1, 0, h - 1, height() - 1);
    }
    const ka::TViewPlacement Place = FView->Placement();
    // The picture's zero in corner-based ruler coordinates: the view offset plus the ruler
    // thickness, so an offset of 40 puts label 0 at 57.
    const int Origin = (Top ? Place.Offset.x() : Place.Offset.y()) + RulerThickness;
    for (const TRulerTick& T : RulerTicks(RulerTickLayout(Place.Scale), Origin, Length)) {
        Line(T.X, T.Top);
        if (!T.Label)
            continue;
        const QString Text = QString::number(*T.Label);
        if (Top) {
            P.drawText(QRect(T.X + 2, -1, 60, h), Qt::AlignLeft | Qt::AlignTop, Text);
        } else {
            // Read downwards, beside the tick.
            P.save();
            // After the 90 degree turn, the rectangle at y from -h to 0 lands in x from 0 to h of
            // the ruler, so the label runs down inside the ruler, starting 2 pixels below its
            // tick.
            P.translate(0, T.X - Shift + 2);
            P.rotate(90);
            P.drawText(QRect(0, -h, 60, h), Qt::AlignLeft | Qt::AlignBottom, Text);
            P.restore();
        }
    }
    if (FMark >= 0) {
        P.setPen(Qt::red);
        // The mark is a view position, so the ruler thickness is added to put it in Line's
        // corner-based coordinates; for the left ruler Line takes Shift off again.
        Line(FMark + RulerThickness, 0);
    }
}

void TRulerBar::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(Event);
    // Dragged out onto the picture, a new guide; the cursor shows which way.
    FDraggingGuide = true;
    // The top ruler drops a horizontal guide that moves up and down, hence the vertical split
    // cursor, and the other way round for the left ruler.
    setCursor(FOrientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TRulerBar::mouseReleaseEvent(QMouseEvent* Event)
{
    // A release with no press on this ruler is passed on, so no guide is dropped.
    if (!FDraggingGuide || Event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(Event);
    FDraggingGuide = false;
    unsetCursor();
    // Screen coordinates, because the guide is let go outside this widget, over the picture.
    Q_EMIT GuideDropped(Event->globalPosition().toPoint());
}

void TRulerBar::contextMenuEvent(QContextMenuEvent* Event)
{
    QMenu Menu(this);
    for (int Unit = 0; Unit < 3; ++Unit) {
        // The menu only emits the choice; the check mark moves only when the owner calls SetUnit.
        QAction* A = Menu.addAction(LangText(UnitNames[Unit]), this, [this, Unit] { Q_EMIT UnitChosen(Unit); });
        A->setCheckable(true);
        A->setChecked(Unit == FUnit);
    }
    Menu.exec(Event->globalPos());
}

TRulerReadout::TRulerReadout(QWidget* View) : QFrame(View)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(6, 2, 4, 2);
    Row->setSpacing(10);
    for (QLabel*& L : FLabels) {
        L = new QLabel(this);
        Row->addWidget(L);
    }
    auto* Clear = new QPushButton(this);
    BindText(Clear, "text", tx::PanelRulerClear);
    Row->addWidget(Clear);
    connect(Clear, &QPushButton::clicked, this, &TRulerReadout::ClearClicked);
    // Starts with the bare captions, so the labels have their widths before any measurement.
    ShowValues(RulerReadout(false, 0, 0, 0, 0));
    // Watching the view's resizes keeps the panel centred above its bottom edge.
    View->installEventFilter(this);
}

void TRulerReadout::ShowValues(const QStringList& Texts)
{
    // At most six labels exist: extra texts are ignored, and labels without a text keep their old
    // one.
    for (int i = 0; i < 6 && i < Texts.size(); ++i) {
        FLabels[i]->setText(Texts[i]);
        // Room for the longest value, so the panel does not jump as it changes.
        FLabels[i]->setMinimumWidth(fontMetrics().horizontalAdvance(Texts[i].left(3) + QStringLiteral("-00000.00")));
    }
    // The panel is resized to the new label widths first, so that Place centres it by its new
    // width.
    adjustSize();
    Place();
}

bool TRulerReadout::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parent() && Event->type() == QEvent::Resize)
        Place();
    return QFrame::eventFilter(Watched, Event);
}

void TRulerReadout::Place()
{
    const QWidget* View = parentWidget();
    // A view 800 wide and a panel 300 wide give x = 250, with the panel's bottom 18 pixels above
    // the view's.
    move((View->width() - width()) / 2, View->height() - height() - 18);
    // Keeps the panel above the view's other children.
    raise();
}
