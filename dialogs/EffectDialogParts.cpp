/*
 * Supplies the building blocks of the custom effect dialogs. AddSliderRow lays out a caption, a
 * slider and a value label in one grid row and hands the widgets back through Parts. Two helpers
 * show and pick table colours with QColorDialog. TAngleDial draws an angle and picks one with the
 * mouse, and TAngleEdit pairs it with a spin box so each follows the other. AddOkCancel adds the
 * two buttons, wired to accept and reject.
 */
#include "dialogs/EffectDialogParts.h"

#include "dialogs/EffectTexts.h"
#include "dialogs/EffectValues.h"

#include "common/Color32.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <cmath>
#include <numbers>

QSlider* AddSliderRow(QGridLayout* Grid, int Row, TTextId Label, int Min, int Max, bool Percent,
                      std::vector<QWidget*>& Parts)
{
    QWidget* Parent = Grid->parentWidget();
    auto* Caption = new QLabel(LangText(Label), Parent);
    auto* Slider = new QSlider(Qt::Horizontal, Parent);
    Slider->setRange(Min, Max);
    Slider->setMinimumWidth(160);
    auto* Value = new QLabel(Parent);
    Value->setMinimumWidth(40);
    const auto Show = [Value, Percent](int V) { Value->setText(Percent ? QString::number(V) + u'%' : QString::number(V)); };
    QObject::connect(Slider, &QSlider::valueChanged, Value, Show);
    // Fills the label once now; later values arrive through valueChanged.
    Show(Slider->value());
    Grid->addWidget(Caption, Row, 0);
    Grid->addWidget(Slider, Row, 1);
    Grid->addWidget(Value, Row, 2);
    Parts.insert(Parts.end(), {Caption, Slider, Value});
    return Slider;
}

QString TableColorStyle(int TableColor)
{
    const TColor32 C = ka::TableColorToColor32(TableColor);
    // Only red, green and blue are used, so the button always shows the colour as opaque.
    return QStringLiteral("background: rgb(%1, %2, %3)").arg(ka::RedOf(C)).arg(ka::GreenOf(C)).arg(ka::BlueOf(C));
}

std::optional<int> ChooseTableColor(QWidget* Parent, int TableColor)
{
    const TColor32 C = ka::TableColorToColor32(TableColor);
    const QColor Chosen = QColorDialog::getColor(QColor(ka::RedOf(C), ka::GreenOf(C), ka::BlueOf(C)), Parent);
    // getColor returns an invalid colour when the user cancels.
    if (!Chosen.isValid())
        return std::nullopt;
    return ka::Color32ToTableColor(ka::Color32(Chosen.red(), Chosen.green(), Chosen.blue()));
}

TAngleDial::TAngleDial(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
}

void TAngleDial::SetAngle(int Degrees)
{
    // Wraps any integer into 0..359: -90 gives (-90 + 360) % 360 = 270, and 360 gives 0.
    FAngle = ((Degrees % 360) + 360) % 360;
    update();
}

void TAngleDial::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    P.fillRect(rect(), palette().window());
    P.setPen(QPen(Qt::black, 1));
    P.drawEllipse(QRectF(3, 3, 30, 30));
    P.setBrush(Qt::black);
    P.drawEllipse(QRectF(17, 17, 2, 2));
    // The centre is (18, 18) and the line is 15 long, the circle's radius; y grows downward, so a
    // positive sine points down.
    const double Rad = FAngle * std::numbers::pi / 180;
    // The direction a press points it in: 90 straight below.
    P.drawLine(QPointF(18, 18), QPointF(18 + 15 * std::cos(Rad), 18 + 15 * std::sin(Rad)));
}

void TAngleDial::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        PointAt(Event->position());
}

void TAngleDial::mouseMoveEvent(QMouseEvent* Event)
{
    if (Event->buttons() & Qt::LeftButton)
        PointAt(Event->position());
}

void TAngleDial::PointAt(QPointF Pos)
{
    // Offsets from the dial's centre, so a press straight below it passes (0, positive).
    SetAngle(DialAngle(Pos.x() - 18, Pos.y() - 18));
    Q_EMIT AngleChosen(FAngle);
}

TAngleEdit::TAngleEdit(int Angle, QWidget* Parent) : QWidget(Parent)
{
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 0, 0, 0);
    Edit = new QSpinBox(this);
    Edit->setRange(0, 360);
    Edit->setSuffix(QStringLiteral("°"));
    // Clamped before the dial reads it back, so the dial and the number start equal.
    Edit->setValue(std::clamp(Angle, 0, 360));
    Dial = new TAngleDial(this);
    Dial->SetAngle(Edit->value());
    Row->addWidget(Edit);
    Row->addWidget(Dial);
    Row->addStretch();
    connect(Edit, &QSpinBox::valueChanged, this, [this](int Degrees) {
        Dial->SetAngle(Degrees);
        Q_EMIT Changed(Degrees);
    });
    // A dial pick goes through the spin box, whose valueChanged then redraws the dial and emits
    // Changed. A pick equal to the current value changes nothing and emits nothing.
    connect(Dial, &TAngleDial::AngleChosen, Edit, &QSpinBox::setValue);
}

void AddOkCancel(QDialog& Dialog, QBoxLayout& Into)
{
    auto* Buttons = new QDialogButtonBox(&Dialog);
    Buttons->addButton(LangText(tx::DialogOk), QDialogButtonBox::AcceptRole);
    Buttons->addButton(LangText(tx::DialogCancel), QDialogButtonBox::RejectRole);
    Into.addWidget(Buttons);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
}
