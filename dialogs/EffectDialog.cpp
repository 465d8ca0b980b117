/*
 * Builds a TEffectDialog from a TEffectDialogSpec: a label, slider and spin box row for each spec
 * slider, then optional colour, blend mode, edge and option rows, with a Preview box and OK/Cancel
 * below. Every control change goes through Changed, which asks the TEffectPreview to show the job
 * that EffectJobOf makes from Values. Run starts the preview with Begin, restores the kind's last
 * position and runs the modal loop. It then either applies and stores the values or cancels.
 * Positions are kept for each dialog kind in a static map for as long as the program runs.
 */
#include "dialogs/EffectDialog.h"

#include "settings/LangText.h"
#include "raster/BlendModes.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace {

constexpr TTextId PreviewText{1, 9879};
constexpr TTextId ColorText{1, 133};
constexpr TTextId BlendModeText{1, 9889};
constexpr TTextId EdgesText{1, 9898};
constexpr TTextId OkText{1, 47};
constexpr TTextId CancelText{1, 48};
// The edge buttons in the order of their bits: left, top, right, bottom.
constexpr TTextId EdgeTexts[] = {{1, 9909}, {1, 9910}, {1, 9911}, {1, 9912}};
// Indexed by edge bit like EdgeTexts: bit 0 is the left arrow and bit 3 the down arrow.
constexpr Qt::ArrowType EdgeArrows[] = {Qt::LeftArrow, Qt::UpArrow, Qt::RightArrow, Qt::DownArrow};

// Where each kind of dialog was closed last, while the program runs.
std::map<ka::TEffectDialogKind, QPoint>& LastPositions()
{
    // A function-local static, so the map is created on first use and shared by every dialog in
    // this file.
    static std::map<ka::TEffectDialogKind, QPoint> Positions;
    return Positions;
}

} // namespace

TEffectDialog::TEffectDialog(TImageDraw& Doc, const ka::TEffectDialogSpec& Spec, const QString& Title,
                             TRow* Settings, QWidget* Parent)
    : QDialog(Parent), FSpec(Spec), FSettings(Settings), FPreview(Doc)
{
    setWindowTitle(Title);
    // The product is taken in 64 bits so that large pictures cannot overflow int. With the limit
    // of 1,049,088 pixels, a 1024 x 1024 picture (1,048,576) previews while dragging, but a 1025 x
    // 1024 one (1,049,600) only on release.
    FLive = Spec.LiveWhileDragging && qint64(Doc.SrcBmp().Width()) * Doc.SrcBmp().Height() <= ka::LivePreviewPixels;
    // Loaded before any control is built, because each builder reads its starting value from
    // Start.
    const ka::TEffectDialogValues Start = ka::LoadEffectValues(Spec, Settings);

    auto* Column = new QVBoxLayout(this);
    auto* Grid = new QGridLayout;
    Column->addLayout(Grid);
    BuildSliders(*Grid, Start);
    BuildExtras(*Grid, Start);

    auto* Bottom = new QHBoxLayout;
    chkPreview = new QCheckBox(LangText(PreviewText), this);
    chkPreview->setChecked(true);
    Bottom->addWidget(chkPreview);
    Bottom->addStretch();
    auto* Buttons = new QDialogButtonBox(this);
    Buttons->addButton(LangText(OkText), QDialogButtonBox::AcceptRole)->setDefault(true);
    Buttons->addButton(LangText(CancelText), QDialogButtonBox::RejectRole);
    Bottom->addWidget(Buttons);
    Column->addLayout(Bottom);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Turning preview back on shows the current values at once instead of waiting for the next
    // change.
    connect(chkPreview, &QCheckBox::toggled, this, [this](bool On) {
        FPreview.SetEnabled(On);
        if (On)
            ShowPreview();
    });
    connect(&FPreview, &TEffectPreview::WorkingChanged, this, [this](bool Working) {
        if (Working)
            setCursor(Qt::BusyCursor);
        else
            unsetCursor();
    });
    setMinimumWidth(360);
}

TEffectDialog::~TEffectDialog() = default;

void TEffectDialog::BuildSliders(QGridLayout& Grid, const ka::TEffectDialogValues& Start)
{
    for (size_t i = 0; i < FSpec.Sliders.size(); ++i) {
        const ka::TEffectSlider& S = FSpec.Sliders[i];
        const int Row = int(i);
        Grid.addWidget(new QLabel(LangText(S.Label, true), this), Row, 0);
        auto* Slider = new QSlider(Qt::Horizontal, this);
        Slider->setRange(S.Min, S.Max);
        // The values are set before the signals are connected, so building the rows triggers no
        // preview.
        Slider->setValue(Start.Sliders[i]);
        Slider->setMinimumWidth(200);
        auto* Spin = new QSpinBox(this);
        Spin->setRange(S.Min, S.Max);
        Spin->setSuffix(QString::fromUtf8(S.Suffix));
        Spin->setValue(Start.Sliders[i]);
        Grid.addWidget(Slider, Row, 1);
        Grid.addWidget(Spin, Row, 2);
        FSliders.push_back(Slider);
        FSpins.push_back(Spin);
        connect(Slider, &QSlider::valueChanged, this, [this, Slider, Spin](int V) {
            // The blocker stops the spin box from echoing the change into its own handler. Without
            // it, that handler would call Changed(false) and preview on every drag step even when
            // live dragging is off.
            const QSignalBlocker Block(Spin);
            Spin->setValue(V);
            // While the handle is held, only a live dialog previews; keyboard steps and clicks on
            // the track preview at once.
            Changed(Slider->isSliderDown());
        });
        // Shows the final value of a drag whose steps Changed skipped.
        connect(Slider, &QSlider::sliderReleased, this, [this] { Changed(false); });
        connect(Spin, &QSpinBox::valueChanged, this, [this, Slider](int V) {
            const QSignalBlocker Block(Slider);
            Slider->setValue(V);
            Changed(false);
        });
    }
}

void TEffectDialog::BuildExtras(QGridLayout& Grid, const ka::TEffectDialogValues& Start)
{
    // Extra rows go below the slider rows, and each one takes the next row only when the spec
    // offers it.
    int Row = Grid.rowCount();
    if (FSpec.HasColor) {
        Grid.addWidget(new QLabel(LangText(ColorText, true), this), Row, 0);
        btnColor = new QToolButton(this);
        btnColor->setFixedSize(48, 22);
        Grid.addWidget(btnColor, Row++, 1, Qt::AlignLeft);
        SetColor(Start.Color);
        connect(btnColor, &QToolButton::clicked, this, [this] {
            const QColor Chosen = QColorDialog::getColor(QColor::fromRgba(FColor), this);
            if (Chosen.isValid()) {
                // The alpha is forced to 0xFF, so the stored colour is always opaque.
                SetColor(Chosen.rgb() | 0xFF000000u);
                Changed(false);
            }
        });
    }
    if (FSpec.HasBlendMode) {
        Grid.addWidget(new QLabel(LangText(BlendModeText, true), this), Row, 0);
        cbBlendMode = new QComboBox(this);
        for (int Mode = 0; Mode < ka::BlendModeCount; ++Mode)
            cbBlendMode->addItem(QString::fromLatin1(ka::BlendModeName(ka::TBlendMode(Mode))));
        cbBlendMode->setCurrentIndex(Start.BlendMode);
        Grid.addWidget(cbBlendMode, Row++, 1, Qt::AlignLeft);
        connect(cbBlendMode, &QComboBox::currentIndexChanged, this, [this] { Changed(false); });
    }
    if (FSpec.HasEdges) {
        Grid.addWidget(new QLabel(LangText(EdgesText, true), this), Row, 0);
        auto* Edges = new QHBoxLayout;
        for (int Bit = 0; Bit < 4; ++Bit) {
            auto* Edge = new QToolButton(this);
            Edge->setArrowType(EdgeArrows[Bit]);
            Edge->setFixedSize(30, 26);
            Edge->setToolTip(LangText(EdgeTexts[Bit]));
            Edge->setCheckable(true);
            // Bit i of Edges checks button i; with the default of 15, all four start checked.
            Edge->setChecked(Start.Edges & (1 << Bit));
            Edges->addWidget(Edge);
            FEdges.push_back(Edge);
            connect(Edge, &QToolButton::toggled, this, [this] { Changed(false); });
        }
        Edges->addStretch();
        Grid.addLayout(Edges, Row++, 1);
    }
    if (FSpec.Option) {
        chkOption = new QCheckBox(LangText(*FSpec.Option), this);
        chkOption->setChecked(Start.Option);
        Grid.addWidget(chkOption, Row++, 1);
        connect(chkOption, &QCheckBox::toggled, this, [this] { Changed(false); });
    }
}

void TEffectDialog::SetColor(TColor32 Color)
{
    FColor = Color;
    btnColor->setStyleSheet(QStringLiteral("background: %1;").arg(QColor::fromRgba(Color).name()));
}

ka::TEffectDialogValues TEffectDialog::Values() const
{
    ka::TEffectDialogValues V;
    for (const QSlider* Slider : FSliders)
        V.Sliders.push_back(Slider->value());
    // Controls the spec does not offer give fixed values: option false, blend mode 0, edges 0, and
    // the colour left at FColor.
    V.Option = chkOption && chkOption->isChecked();
    V.Color = FColor;
    V.BlendMode = cbBlendMode ? cbBlendMode->currentIndex() : 0;
    V.Edges = 0;
    for (size_t Bit = 0; Bit < FEdges.size(); ++Bit)
        V.Edges |= FEdges[Bit]->isChecked() ? 1 << Bit : 0;
    return V;
}

void TEffectDialog::Changed(bool Dragging)
{
    if (!Dragging || FLive)
        ShowPreview();
}

void TEffectDialog::ShowPreview()
{
    FPreview.Show(ka::EffectJobOf(FSpec, Values()));
}

bool TEffectDialog::Run()
{
    // When Begin fails, nothing is shown and the caller learns it from the false result.
    if (!FPreview.Begin())
        return false;
    if (const auto It = LastPositions().find(FSpec.Kind); It != LastPositions().end())
        move(It->second);
    // The first preview once the dialog is on screen.
    QMetaObject::invokeMethod(this, [this] { ShowPreview(); }, Qt::QueuedConnection);
    const bool Accepted = exec() == QDialog::Accepted;
    // Saved on OK and Cancel alike, so the next dialog of this kind opens here.
    LastPositions()[FSpec.Kind] = pos();
    if (Accepted) {
        const ka::TEffectDialogValues V = Values();
        // The values are read again after exec, so OK applies what the controls show even when
        // Preview was unchecked.
        FPreview.Apply(ka::EffectJobOf(FSpec, V), parentWidget());
        if (FSettings)
            ka::StoreEffectValues(FSpec, V, *FSettings);
    } else {
        FPreview.Cancel();
    }
    return true;
}
