/*
 * Draws and edits a gradient's stops, and builds the icons and grid used to list presets.
 * TGradientStrip owns the TGradientStopList and the selected index. A press on the gradient picks
 * a colour, a press below it selects or adds a stop, and a drag moves the stop; it reports through
 * SelectionChanged, StopsChanged and ColorPicked. TGradientStopEditor listens to those signals,
 * applies colour, opacity and deletion to the strip's list, mirrors the selected stop in its
 * controls through ShowSelected, and re-emits edits as Changed, whose flag is true while a drag or
 * slide is still going on. A stop's colour is text: "ForeColor", "BackColor" or a table colour
 * number.
 */
#include "dialogs/GradientStopEditor.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"

#include "common/Color32.h"
#include "common/KaMath.h"
#include "raster/KaGradients.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

QColor ShownColor(const QString& Stop, unsigned Fore, unsigned Back)
{
    // The two words resolve to the colours passed in, so a stop follows the tool's current fore or
    // back colour.
    if (Stop == u"ForeColor")
        return QColor::fromRgba(Fore);
    if (Stop == u"BackColor")
        return QColor::fromRgba(Back);
    // Any other text is read as a table colour number.
    const TColor32 C = ka::TableColorToColor32(Stop.toInt());
    return QColor(ka::RedOf(C), ka::GreenOf(C), ka::BlueOf(C));
}

} // namespace

QIcon GradientIcon(const TGradientStopList& List, unsigned ForeColor, unsigned BackColor, bool Current)
{
    // A 33x33 face: the swatch fills the 29x29 area at (2, 2), one black frame runs along the
    // edge, and the current preset gets a second frame just inside it.
    QPixmap Face(33, 33);
    Face.fill(Qt::white);
    QPainter P(&Face);
    // A 4-pixel checkerboard under transparent stops.
    for (int y = 2; y < 31; y += 4)
        for (int x = 2; x < 31; x += 4)
            if (((x + y) / 4) % 2)
                P.fillRect(QRect(x, y, 4, 4).intersected(QRect(2, 2, 29, 29)), QColor(204, 204, 204));
    TBitmap32 Swatch(29, 29);
    ka::PaintGradientSwatch(Swatch, QRect(0, 0, 29, 29),
                            ka::BuildGradientStops(List.PositionCell(), List.OpacityCell(), List.ColorCell(), BackColor,
                                                   ForeColor, 255),
                            0);
    P.drawImage(2, 2, Swatch.ToImage());
    P.setPen(Qt::black);
    P.drawRect(0, 0, 32, 32);
    if (Current)
        P.drawRect(1, 1, 30, 30);
    return QIcon(Face);
}

QListWidget* CreatePresetGrid(QWidget* Parent, int Height)
{
    auto* Grid = new QListWidget(Parent);
    Grid->setViewMode(QListView::IconMode);
    Grid->setIconSize(QSize(33, 33));
    // Grid cells of 36 pixels leave a small gap around each 33-pixel icon.
    Grid->setGridSize(QSize(36, 36));
    Grid->setMovement(QListView::Static);
    Grid->setFixedHeight(Height);
    // The owner supplies the menu by connecting customContextMenuRequested, as the gradient editor
    // does.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return Grid;
}

TGradientStrip::TGradientStrip(QWidget* Parent) : QWidget(Parent)
{
    // Edge pixels on each side leave room for the stop markers at the ends. The + 1 matches the
    // strip image, which is StripWidth() + 1 wide so that both position 0 and position 1 land on a
    // column.
    setMinimumSize(200 + 2 * Edge + 1, StripHeight + BandHeight);
    // Lets mouseMoveEvent change the cursor even when no button is held.
    setMouseTracking(true);
    List = TGradientStopList::FromCells({}, {}, {});
}

int TGradientStrip::StopX(int Index) const
{
    // Position 0..1 to pixel: with a width of 200, position 0.25 lies at Edge + 50.
    return Edge + ka::RoundToInt(StripWidth() * List.Position(Index));
}

double TGradientStrip::PositionAt(int X) const
{
    // The inverse of StopX, left unclamped, so points left of Edge give negative positions; a zero
    // width gives 0.
    return StripWidth() > 0 ? double(X - Edge) / StripWidth() : 0;
}

QImage TGradientStrip::StripImage() const
{
    TBitmap32 Gradient(StripWidth() + 1, StripHeight);
    ka::PaintGradientSwatch(Gradient, QRect(0, 0, Gradient.Width(), Gradient.Height()),
                            ka::BuildGradientStops(List.PositionCell(), List.OpacityCell(), List.ColorCell(), BackColor,
                                                   ForeColor, 255),
                            0);
    return Gradient.ToImage();
}

void TGradientStrip::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    const QRect Strip(Edge, 0, StripWidth() + 1, StripHeight);
    // An 8-pixel checkerboard shows through where the stops are transparent.
    for (int y = 0; y < StripHeight; y += 8)
        for (int x = 0; x < Strip.width(); x += 8)
            P.fillRect(QRect(Strip.x() + x, y, 8, 8).intersected(Strip),
                       ((x + y) / 8) % 2 ? QColor(204, 204, 204) : Qt::white);
    P.drawImage(Strip.topLeft(), StripImage());
    P.setPen(Qt::gray);
    // Shrunk by one because drawRect covers one pixel more than the rectangle's width and height.
    P.drawRect(Strip.adjusted(0, 0, -1, -1));
    // Stops beyond MaxStops are not drawn.
    for (int i = 0; i < List.Count() && i < TGradientStopList::MaxStops; ++i) {
        const int X = StopX(i);
        // The arrow above the square; the selected stop's is filled.
        const QPolygon Arrow({QPoint(X, StripHeight), QPoint(X - 4, StripHeight + 5), QPoint(X + 4, StripHeight + 5)});
        P.setPen(Qt::black);
        P.setBrush(i == Selected ? QBrush(Qt::black) : QBrush(Qt::white));
        P.drawPolygon(Arrow);
        P.setBrush(ShownColor(List.Color(i), ForeColor, BackColor));
        P.drawRect(X - 4, StripHeight + 6, 8, 8);
    }
}

void TGradientStrip::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint At = Event->position().toPoint();
    if (At.y() < StripHeight) {
        const QImage Image = StripImage();
        // A click in the side margins is clamped to the nearest end of the gradient.
        const QPoint In(std::clamp(At.x() - Edge, 0, Image.width() - 1), std::clamp(At.y(), 0, Image.height() - 1));
        const QColor C = Image.pixelColor(In);
        // Alpha is dropped; the picked colour leaves as a table colour number in text.
        Q_EMIT ColorPicked(QString::number(ka::Color32ToTableColor(ka::Color32(C.red(), C.green(), C.blue()))));
        return;
    }
    // The topmost square under the pointer, else a new stop there.
    for (int i = List.Count() - 1; i >= 0; --i)
        if (std::abs(At.x() - StopX(i)) <= 4) {
            Selected = i;
            // Keeps the offset from the stop's centre, so the stop does not jump when the drag
            // begins.
            FGrab = At.x() - StopX(i);
            FMoving = true;
            Q_EMIT SelectionChanged();
            update();
            return;
        }
    // A new stop takes the colour shown for the selected one: the colour
    // last chosen, or the one the user sees, never a default black.
    const QString Shown = List.Color(Selected);
    // When Add yields no index, nothing changes and no drag starts.
    if (const std::optional<int> Added = List.Add(Shown, PositionAt(At.x()))) {
        Selected = *Added;
        FGrab = 0;
        FMoving = true;
        Q_EMIT SelectionChanged();
        // The addition counts as a finished edit right away, and the press then goes on as a drag
        // of the new stop.
        Q_EMIT StopsChanged(false);
        update();
    }
}

void TGradientStrip::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint At = Event->position().toPoint();
    setCursor(At.y() >= StripHeight ? Qt::PointingHandCursor : Qt::CrossCursor);
    if (!FMoving)
        return;
    // Selected follows the index MoveTo returns for the moved stop.
    Selected = List.MoveTo(Selected, PositionAt(At.x() - FGrab));
    Q_EMIT SelectionChanged();
    // True while the drag goes on; the release sends a single false.
    Q_EMIT StopsChanged(true);
    update();
}

void TGradientStrip::mouseReleaseEvent(QMouseEvent*)
{
    if (!FMoving)
        return;
    FMoving = false;
    Q_EMIT StopsChanged(false);
}

TGradientStopEditor::TGradientStopEditor(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    FStrip = new TGradientStrip(this);
    Column->addWidget(FStrip);
    auto* Row = new QHBoxLayout;
    btnColor = new QPushButton(this);
    btnColor->setFixedSize(40, 22);
    sliderPointOpacity = new QSlider(Qt::Horizontal, this);
    sliderPointOpacity->setRange(0, 100);
    lblOpacity = new QLabel(this);
    lblOpacity->setMinimumWidth(36);
    lblPointPosition = new QLabel(this);
    lblPointPosition->setMinimumWidth(48);
    btnDeletePoint = new QPushButton(LangText(tx::GradientDeletePoint), this);
    Row->addWidget(new QLabel(LangText(tx::EffectColor), this));
    Row->addWidget(btnColor);
    Row->addWidget(new QLabel(LangText(tx::EffectOpacity), this));
    Row->addWidget(sliderPointOpacity, 1);
    Row->addWidget(lblOpacity);
    Row->addWidget(lblPointPosition);
    Row->addWidget(btnDeletePoint);
    Column->addLayout(Row);

    connect(FStrip, &TGradientStrip::SelectionChanged, this, &TGradientStopEditor::ShowSelected);
    connect(FStrip, &TGradientStrip::StopsChanged, this, [this](bool Moving) {
        ShowSelected();
        Q_EMIT Changed(Moving);
    });
    // Shared by a colour picked from the strip and one chosen with the button; either replaces a
    // word colour with a number.
    const auto SetColor = [this](const QString& TableColor) {
        FStrip->List.SetColor(FStrip->Selected, TableColor);
        ShowSelected();
        FStrip->update();
        Q_EMIT Changed(false);
    };
    connect(FStrip, &TGradientStrip::ColorPicked, this, SetColor);
    connect(btnColor, &QPushButton::clicked, this, [this, SetColor] {
        // The chooser starts from the colour actually shown, so a word stop opens at the current
        // fore or back colour.
        const QColor Shown = ShownColor(FStrip->List.Color(FStrip->Selected), FStrip->ForeColor, FStrip->BackColor);
        const int Table = ka::Color32ToTableColor(ka::Color32(Shown.red(), Shown.green(), Shown.blue()));
        if (const std::optional<int> Chosen = ChooseTableColor(this, Table))
            SetColor(QString::number(*Chosen));
    });
    connect(sliderPointOpacity, &QSlider::valueChanged, this, [this](int Percent) {
        lblOpacity->setText(QString::number(Percent) + u'%');
        // While ShowSelected loads a stop into the slider, only the label follows, and the load is
        // not taken as an edit.
        if (FPending)
            return;
        FStrip->List.SetOpacity(FStrip->Selected, Percent);
        FStrip->update();
        Q_EMIT Changed(true);
    });
    connect(btnDeletePoint, &QPushButton::clicked, this, [this] {
        // When Remove refuses, nothing changes.
        if (!FStrip->List.Remove(FStrip->Selected))
            return;
        // Selection moves to the previous stop, or stays at 0.
        FStrip->Selected = std::max(0, FStrip->Selected - 1);
        ShowSelected();
        FStrip->update();
        Q_EMIT Changed(false);
    });
}

void TGradientStopEditor::SetStops(const TGradientStopList& List)
{
    // Loading selects the first stop and emits no Changed, since it is not an edit; Refresh is the
    // variant that does emit.
    FStrip->List = List;
    FStrip->Selected = 0;
    ShowSelected();
    FStrip->update();
}

void TGradientStopEditor::Refresh()
{
    ShowSelected();
    FStrip->update();
    Q_EMIT Changed(false);
}

void TGradientStopEditor::ShowSelected()
{
    const TGradientStopList& L = FStrip->List;
    // Clamped so that an out-of-range Selected still shows a real stop.
    const int i = std::clamp(FStrip->Selected, 0, L.Count() - 1);
    FPending = true;
    sliderPointOpacity->setValue(L.Opacity(i));
    FPending = false;
    lblOpacity->setText(QString::number(L.Opacity(i)) + u'%');
    lblPointPosition->setText(QString::number(L.Position(i) * 100, 'f', 1) + u'%');
    const QColor C = ShownColor(L.Color(i), FStrip->ForeColor, FStrip->BackColor);
    btnColor->setStyleSheet(QStringLiteral("background: %1").arg(C.name()));
    // Deletion is offered only above MinStops.
    btnDeletePoint->setEnabled(L.Count() > TGradientStopList::MinStops);
}
