/*
 * Paints translucent boxes over the picture view's viewport: ticked ones red with a solid outline,
 * the rest grey with a dashed one, and it never takes mouse input. The boxes are picture
 * rectangles mapped through the view's placement at each paint, so scrolling and zooming only need
 * a repaint, and a viewport resize only a new geometry.
 */
#include "editor/SecretMarks.h"

#include "editor/PictureView.h"

#include <QtGui/QPainter>

TSecretMarks::TSecretMarks(TPictureView& View) : QWidget(View.viewport()), FView(View)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(View.viewport()->rect());
    // Following the viewport's resizes keeps the overlay covering all of it.
    View.viewport()->installEventFilter(this);
    connect(&View, &TPictureView::OffsetsChanged, this, qOverload<>(&QWidget::update));
    connect(&View, &TPictureView::ZoomChanged, this, qOverload<>(&QWidget::update));
    show();
}

void TSecretMarks::SetBoxes(std::vector<QRect> Boxes, std::vector<bool> Ticked)
{
    FBoxes = std::move(Boxes);
    FTicked = std::move(Ticked);
    update();
}

bool TSecretMarks::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FView.viewport() && Event->type() == QEvent::Resize)
        setGeometry(FView.viewport()->rect());
    return QWidget::eventFilter(Watched, Event);
}

void TSecretMarks::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const ka::TViewPlacement Place = FView.Placement();
    for (std::size_t i = 0; i < FBoxes.size(); ++i) {
        // Ticked may be shorter than Boxes; a missing entry counts as unticked.
        const bool Ticked = i < FTicked.size() && FTicked[i];
        // Grown by 2 pixels on each side, so the outline sits outside the marked area.
        const QRect Box = Place.ViewRect(FBoxes[i]).adjusted(-2, -2, 2, 2);
        Painter.fillRect(Box, Ticked ? QColor(230, 30, 30, 70) : QColor(120, 120, 120, 40));
        Painter.setPen(QPen(Ticked ? QColor(230, 30, 30) : QColor(120, 120, 120), 2, Ticked ? Qt::SolidLine : Qt::DashLine));
        Painter.drawRect(Box);
    }
}
