/*
 * Edits the four corners of a perspective transform and the two scales that go with it.
 * TTransformBox draws the corners and moves the one under the pointer through
 * SlideTransformCorner, signalling CornersChanged after each real move. TfrmImageTransform loads
 * the last corners from its settings row and swaps them for presets. It turns every corner, scale
 * or preview change into PreviewRequested, with the corners as fractions. OK refuses a zero scale
 * or a quadrilateral that is not convex, sends one last preview, and writes the corners text back
 * to the row.
 */
#include "editor/ImageTransformDialog.h"

#include "editor/DialogParts.h"
#include "editor/GeometryTexts.h"

#include "dialogs/KaDialogs.h"
#include "raster/GeometryTransforms.h"
#include "storage/KaDataTable.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// BoxSpan counts the pixels from 8 to 140 inclusive; it divides corner offsets into fractions and
// sizes the grey outline.
constexpr int BoxSize = 150;
constexpr int BoxSpan = 133;
// Neighbouring corners on one edge stay at least this far apart, and a press picks a corner only
// within HandleReach pixels of it in both x and y.
constexpr int MinCornerGap = 7;
constexpr int HandleReach = 4;
// Settings row 2: the last transform and the two user presets.
constexpr int LastCornersCell = 32;
// User presets 1 and 2 sit in cells 33 and 34 and are combo entries 7 and 8, after the seven
// built-in texts below.
constexpr int FirstUserPresetCell = 33;
constexpr int FirstUserPreset = 7;
constexpr std::array<const char*, 7> Presets{
    "64.140.66.8.8.67.140.82",   "8.140.140.8.8.41.107.140",  "8.140.140.8.41.8.140.107", "8.140.107.41.8.8.140.140",
    "41.107.140.8.8.8.140.140", "74.140.73.8.8.8.140.140", "8.73.140.74.8.8.140.140"};

bool IsLeft(int Index)
{
    return Index == 0 || Index == 3;
}

bool IsTop(int Index)
{
    return Index == 0 || Index == 1;
}

// The box edges that meet at a corner's own box corner.
int OwnX(int Index)
{
    return IsLeft(Index) ? TransformBoxMin : TransformBoxMax;
}

int OwnY(int Index)
{
    return IsTop(Index) ? TransformBoxMin : TransformBoxMax;
}

// How far a corner may slide along an edge it shares with Neighbour:
// never past the box, never within the gap of a neighbour on that edge.
std::pair<int, int> SlideRange(bool NeighbourOnEdge, bool AtMin, int NeighbourAt)
{
    // With a neighbour on the edge, a corner at the low end is capped 7 below it and one at the
    // high end starts 7 above it. For example, top-left sliding along the top with top-right at x
    // 100 gets 8 to 93. The max keeps the range valid for std::clamp: with the neighbour at 10, Hi
    // would be 3 and the range becomes 8 to 8.
    int Lo = TransformBoxMin, Hi = TransformBoxMax;
    if (NeighbourOnEdge)
        (AtMin ? Hi : Lo) = AtMin ? NeighbourAt - MinCornerGap : NeighbourAt + MinCornerGap;
    return {Lo, std::max(Lo, Hi)};
}

QString ScaleText(int Percent)
{
    return QString::number(Percent) + u'%';
}

} // namespace

std::array<QPointF, 4> TransformFractions(const TBoxCorners& Corners)
{
    std::array<QPointF, 4> Result;
    for (int i = 0; i < 4; ++i) {
        const QPoint& C = Corners[size_t(i)];
        // Left and top corners subtract 8 and right and bottom ones 7, so both ends map exactly: x
        // 8 on a left corner gives 0, and x 140 on a right corner gives 133 / 133 = 1.
        Result[size_t(i)] = QPointF(double(C.x() - (IsLeft(i) ? 8 : 7)) / BoxSpan,
                                    double(C.y() - (IsTop(i) ? 8 : 7)) / BoxSpan);
    }
    return Result;
}

std::optional<TBoxCorners> ParseTransformCorners(const QString& Text)
{
    // The text must split into eight whole numbers from 8 to 140; the square, for example, is
    // 8.140.140.8.8.8.140.140.
    const QStringList Parts = Text.split(u'.');
    if (Parts.size() != 8)
        return std::nullopt;
    std::array<int, 8> V{};
    for (int i = 0; i < 8; ++i) {
        bool Ok = false;
        V[size_t(i)] = Parts[i].trimmed().toInt(&Ok);
        if (!Ok || V[size_t(i)] < TransformBoxMin || V[size_t(i)] > TransformBoxMax)
            return std::nullopt;
    }
    TBoxCorners Corners;
    for (int i = 0; i < 4; ++i) {
        Corners[size_t(i)] = QPoint(V[size_t(i)], V[size_t(i + 4)]);
        // Each corner must lie on the vertical or horizontal edge through its own box corner, the
        // same rule SlideTransformCorner keeps while dragging.
        if (Corners[size_t(i)].x() != OwnX(i) && Corners[size_t(i)].y() != OwnY(i))
            return std::nullopt;
    }
    return Corners;
}

QString TransformCornersText(const TBoxCorners& Corners)
{
    QStringList Parts;
    for (const QPoint& C : Corners)
        Parts << QString::number(C.x());
    for (const QPoint& C : Corners)
        Parts << QString::number(C.y());
    return Parts.join(u'.');
}

QPoint SlideTransformCorner(const TBoxCorners& Corners, int Index, QPoint Pointer, QPoint Movement)
{
    const QPoint Now = Corners[size_t(Index)];
    const bool OnSide = Now.x() == OwnX(Index);
    const bool OnTopOrBottom = Now.y() == OwnY(Index);
    // A corner on both of its edges, at its own box corner, lets the larger component of the last
    // movement pick the edge. For example, top-left at (8, 8) moved by (1, 5) goes down the left
    // edge. A corner away from its side always slides along the top or bottom, so it changes edges
    // only by passing its box corner.
    if (!OnSide || (OnTopOrBottom && std::abs(Movement.x()) > std::abs(Movement.y()))) {
        // Along the top or the bottom edge; the neighbour there is the
        // other corner of the same row.
        const QPoint& N = Corners[size_t(Index ^ 1)];
        // Index ^ 1 pairs 0 with 1 and 3 with 2; that corner limits the slide only while it shares
        // this edge.
        const auto [Lo, Hi] = SlideRange(N.y() == OwnY(Index), IsLeft(Index), N.x());
        return QPoint(std::clamp(Pointer.x(), Lo, Hi), OwnY(Index));
    }
    // Along the left or the right edge, beside the other corner of that side.
    const QPoint& N = Corners[size_t(3 - Index)];
    // 3 - Index pairs 0 with 3 and 1 with 2, the other corner on the same side.
    const auto [Lo, Hi] = SlideRange(N.x() == OwnX(Index), IsTop(Index), N.y());
    return QPoint(OwnX(Index), std::clamp(Pointer.y(), Lo, Hi));
}

TTransformBox::TTransformBox(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(BoxSize, BoxSize);
}

void TTransformBox::SetCorners(const TBoxCorners& Corners)
{
    FCorners = Corners;
    update();
    // The signal goes out even when the corners are unchanged, so choosing a preset always asks
    // for a preview once connected.
    Q_EMIT CornersChanged();
}

void TTransformBox::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    P.setPen(QColor(200, 200, 200));
    P.drawRect(TransformBoxMin, TransformBoxMin, BoxSpan - 1, BoxSpan - 1);
    P.setPen(Qt::black);
    for (int i = 0; i < 4; ++i)
        P.drawLine(FCorners[size_t(i)], FCorners[size_t((i + 1) % 4)]);
    P.setBrush(Qt::white);
    for (const QPoint& C : FCorners)
        P.drawRect(C.x() - 3, C.y() - 3, 6, 6);
}

void TTransformBox::mousePressEvent(QMouseEvent* Event)
{
    const QPoint At = Event->position().toPoint();
    FDragged = -1;
    // Distance is the larger of the x and y offsets. Starting at HandleReach + 1 keeps a press
    // more than 4 away from picking anything, and the strict comparison gives ties to the lower
    // index.
    int Best = HandleReach + 1;
    for (int i = 0; i < 4; ++i) {
        const QPoint D = At - FCorners[size_t(i)];
        const int Distance = std::max(std::abs(D.x()), std::abs(D.y()));
        if (Distance < Best) {
            Best = Distance;
            FDragged = i;
        }
    }
    FLast = At;
}

void TTransformBox::mouseMoveEvent(QMouseEvent* Event)
{
    if (FDragged < 0)
        return;
    const QPoint At = Event->position().toPoint();
    // Movement is only the step since the previous event, so the edge chosen at a box corner
    // follows the drag's latest direction.
    const QPoint Moved = SlideTransformCorner(FCorners, FDragged, At, At - FLast);
    FLast = At;
    if (Moved == FCorners[size_t(FDragged)])
        return;
    FCorners[size_t(FDragged)] = Moved;
    update();
    Q_EMIT CornersChanged();
}

void TTransformBox::mouseReleaseEvent(QMouseEvent*)
{
    FDragged = -1;
}

TfrmImageTransform::TfrmImageTransform(TRow& Settings, QWidget* Parent) : QDialog(Parent), FSettings(Settings)
{
    OnMessage = [](const QString& Text) { ka::ShowInfo(Text); };
    setWindowTitle(LangText(tx::TransformTitle));
    auto* Layout = new QVBoxLayout(this);

    auto* PresetBox = new QGroupBox(LangText(tx::TransformPresets), this);
    auto* PresetRow = new QHBoxLayout(PresetBox);
    cbPresets = new QComboBox(PresetBox);
    for (int i = 0; i < FirstUserPreset; ++i)
        cbPresets->addItem(LangText(tx::TransformPreset).arg(i + 1));
    for (int i = 0; i < 2; ++i)
        cbPresets->addItem(LangText(tx::TransformUserPreset).arg(i + 1));
    PresetRow->addWidget(cbPresets);
    Layout->addWidget(PresetBox);

    auto* BoxGroup = new QGroupBox(LangText(tx::TransformTitle), this);
    auto* BoxRow = new QHBoxLayout(BoxGroup);
    Box = new TTransformBox(BoxGroup);
    BoxRow->addStretch();
    BoxRow->addWidget(Box);
    BoxRow->addStretch();
    Layout->addWidget(BoxGroup);

    auto* ScaleBox = new QGroupBox(LangText(tx::TransformScale), this);
    auto* ScaleForm = new QFormLayout(ScaleBox);
    const auto ScaleRow = [ScaleBox, ScaleForm](TTextId Text, QSlider*& Slider, QLabel*& Label) {
        auto* Row = new QHBoxLayout;
        Slider = new QSlider(Qt::Horizontal, ScaleBox);
        // Scales are percentages from 0 to 300, starting at 100; accept refuses 0.
        Slider->setRange(0, 300);
        Slider->setValue(100);
        Label = new QLabel(ScaleText(100), ScaleBox);
        Label->setMinimumWidth(40);
        Row->addWidget(Slider);
        Row->addWidget(Label);
        ScaleForm->addRow(LangText(Text), Row);
    };
    ScaleRow(tx::ScaleHorizontal, sliderScaleX, lblScaleX);
    ScaleRow(tx::ScaleVertical, sliderScaleY, lblScaleY);
    btnReset = new QPushButton(LangText(tx::ScaleReset), ScaleBox);
    btnReset->setEnabled(false);
    ScaleForm->addRow(QString(), btnReset);
    Layout->addWidget(ScaleBox);

    auto* Buttons = new QHBoxLayout;
    chkPreview = new QCheckBox(LangText(tx::Preview), this);
    chkPreview->setChecked(true);
    Buttons->addWidget(chkPreview);
    ka::AddOkCancel(*this, *Buttons, btnOk, btnCancel);
    Layout->addLayout(Buttons);

    // The last transform, when the stored one is sound.
    Box->SetCorners(
        ParseTransformCorners(FSettings.ItemCount() > LastCornersCell ? FSettings.Items(LastCornersCell).Text() : QString())
            .value_or(TransformSquare));
    // No entry is shown as chosen at first, so OK overwrites a user preset only after one is
    // picked. The corners set above go out before CornersChanged is connected, which is why the
    // first preview comes from the timer.
    cbPresets->setCurrentIndex(-1);

    connect(cbPresets, &QComboBox::activated, this, &TfrmImageTransform::ChoosePreset);
    connect(Box, &TTransformBox::CornersChanged, this, &TfrmImageTransform::Changed);
    for (QSlider* Slider : {sliderScaleX, sliderScaleY})
        connect(Slider, &QSlider::valueChanged, this, &TfrmImageTransform::Changed);
    connect(btnReset, &QPushButton::clicked, this, [this] {
        sliderScaleX->setValue(100);
        sliderScaleY->setValue(100);
    });
    connect(chkPreview, &QCheckBox::toggled, this, &TfrmImageTransform::Changed);
    // The first preview once the dialog shows.
    QTimer::singleShot(100, this, &TfrmImageTransform::Changed);
}

int TfrmImageTransform::ScaleX() const
{
    return sliderScaleX->value();
}

int TfrmImageTransform::ScaleY() const
{
    return sliderScaleY->value();
}

void TfrmImageTransform::ChoosePreset(int Index)
{
    // Index 7 maps to cell 33 and 8 to 34. Any other index outside 0 to 8, or a user cell the row
    // lacks, loads nothing.
    const int UserCell = FirstUserPresetCell + Index - FirstUserPreset;
    QString Text;
    if (Index >= 0 && Index < FirstUserPreset)
        Text = QString::fromLatin1(Presets[size_t(Index)]);
    else if (Index >= FirstUserPreset && UserCell < FirstUserPresetCell + 2 && UserCell < FSettings.ItemCount())
        Text = FSettings.Items(UserCell).Text();
    else
        return;
    // When the call comes from code, the entry is selected so accept knows which user preset to
    // update.
    if (cbPresets->currentIndex() != Index)
        cbPresets->setCurrentIndex(Index);
    // A user preset not saved yet, or damaged, starts from the square.
    Box->SetCorners(ParseTransformCorners(Text).value_or(TransformSquare));
}

void TfrmImageTransform::Changed()
{
    lblScaleX->setText(ScaleText(ScaleX()));
    lblScaleY->setText(ScaleText(ScaleY()));
    btnReset->setEnabled(ScaleX() != 100 || ScaleY() != 100);
    if (chkPreview->isChecked())
        Q_EMIT PreviewRequested(Fractions(), ScaleX(), ScaleY());
}

void TfrmImageTransform::accept()
{
    if (ScaleX() == 0 || ScaleY() == 0) {
        OnMessage(LangText(tx::ScaleZero));
        return;
    }
    if (!ka::IsConvexQuad(Fractions())) {
        OnMessage(LangText(tx::CornersDegenerate));
        return;
    }
    // The last preview is the picture the caller applies.
    if (chkPreview->isChecked())
        Changed();
    else
        chkPreview->setChecked(true);
    // With preview off, checking the box fires toggled and so Changed. Either way, one
    // PreviewRequested with the final corners and scales is sent before the row is written.
    const QString Text = TransformCornersText(Box->Corners());
    FSettings.Items(LastCornersCell).SetText(Text);
    // With entry 7 or 8 selected, the same text also goes to cell 33 or 34.
    if (cbPresets->currentIndex() >= FirstUserPreset)
        FSettings.Items(FirstUserPresetCell + cbPresets->currentIndex() - FirstUserPreset).SetText(Text);
    QDialog::accept();
}
