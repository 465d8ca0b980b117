/*
 * Builds the effect brush panel: a size slider, a value slider, an eraser box and a colour row
 * with swatches and a style list. ShowFor sets the current mode and loads that mode's limits from
 * RangeOf. It also loads the size and value last used for the mode from FRemembered, which the
 * slider handlers keep up to date. Size, eraser, colour and style changes emit BrushChanged. A
 * value change emits ValueChanged, but only once the slider is no longer being dragged. The editor
 * reads the brush back through the getters.
 */
#include "editor/EffectBrushPanel.h"

#include "editor/EditorTexts.h"
#include "settings/LangBinding.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Per-tool limits and defaults for the size slider and the value slider; an empty ValueText hides
// the value slider.
struct TToolRange {
    int MinSize, MaxSize, DefaultSize;
    int MinValue, MaxValue, DefaultValue;
    TTextId ValueText; // {0, 0}: the tool has no value slider
};

TToolRange RangeOf(TEffectMode Mode)
{
    using enum TEffectMode;
    switch (Mode) {
    case emMosaic:
        return {8, 200, 40, 2, 50, 10, tx::BrushBlockSize};
    case emBlurring:
        return {8, 200, 40, 1, 50, 8, tx::BrushRadius};
    case emSharpening:
        return {8, 200, 40, 1, 5, 1, tx::BrushPasses};
    case emBokeh:
        return {8, 200, 60, 1, 80, 10, tx::BrushRadius};
    case emHighlighter:
        return {2, 30, 16, 0, 0, 0, {}};
    case emWarping:
    case emZooming:
    case emTwirling:
        return {8, 200, 60, 0, 100, 50, tx::BrushStrength};
    case emColorDodge:
    case emColorBurn:
        return {8, 200, 40, 10, 100, 50, tx::BrushStrength};
    case emSaturation:
        // Saturation starts at -100, the low end of its range.
        return {8, 200, 40, -100, 100, -100, tx::BrushSaturation};
    case emRedEye:
        return {8, 50, 20, 0, 0, 0, {}};
    default:
        // Any other mode gets the size slider only, with size 8 to 200 and default 40.
        return {8, 200, 40, 0, 0, 0, {}};
    }
}

// Colourize's and the highlighter's preset colours.
constexpr TColor32 Swatches[] = {0xFFFFE600, 0xFFFF3B30, 0xFFFF9500, 0xFF34C759, 0xFF00C7BE,
                                 0xFF007AFF, 0xFF5856D6, 0xFFAF52DE, 0xFFFF2D55, 0xFF8E8E93};

QIcon ColorIcon(TColor32 Color)
{
    QPixmap Pixmap(16, 16);
    // Alpha is forced to full so the icon shows the colour opaque.
    Pixmap.fill(QColor::fromRgb(Color | 0xFF000000u));
    return QIcon(Pixmap);
}

} // namespace

TEffectBrushPanel::TEffectBrushPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Grid = new QGridLayout(this);
    Grid->setContentsMargins(4, 4, 4, 4);
    FSizeLabel = new QLabel(this);
    FSize = new QSlider(Qt::Horizontal, this);
    FValueLabel = new QLabel(this);
    FValue = new QSlider(Qt::Horizontal, this);
    FErase = new QCheckBox(this);
    BindText(FErase, "text", tx::BrushEraser);
    Grid->addWidget(FSizeLabel, 0, 0, 1, 2);
    Grid->addWidget(FSize, 1, 0, 1, 2);
    Grid->addWidget(FValueLabel, 2, 0, 1, 2);
    Grid->addWidget(FValue, 3, 0, 1, 2);
    Grid->addWidget(FErase, 4, 0, 1, 2);

    FColorRow = new QWidget(this);
    auto* ColorGrid = new QGridLayout(FColorRow);
    ColorGrid->setContentsMargins(0, 0, 0, 0);
    ColorGrid->setSpacing(1);
    FColorButton = new QToolButton(FColorRow);
    BindText(FColorButton, "toolTip", tx::BrushColor);
    // The colour button spans rows 0 and 1 of column 0; the swatches fill columns 1 to 5.
    ColorGrid->addWidget(FColorButton, 0, 0, 2, 1);
    for (int i = 0; i < int(std::size(Swatches)); ++i) {
        auto* Swatch = new QToolButton(FColorRow);
        Swatch->setIcon(ColorIcon(Swatches[i]));
        Swatch->setAutoRaise(true);
        // Two rows of five, e.g. swatch 7 lands at row 1, column 3.
        ColorGrid->addWidget(Swatch, i / 5, 1 + i % 5);
        connect(Swatch, &QToolButton::clicked, this, [this, C = Swatches[i]] { SetColor(C); });
    }
    FStyle = new QComboBox(FColorRow);
    for (TTextId Style : {tx::BrushStyleRound, tx::BrushStyleChisel, tx::BrushStyleSquare, tx::BrushStyleDashed})
        FStyle->addItem(LangText(Style));
    // The style list sits on row 2 across all six columns.
    ColorGrid->addWidget(FStyle, 2, 0, 1, 6);
    Grid->addWidget(FColorRow, 5, 0, 1, 2);
    // Puts the starting colour on the button; FMode is still emNone here, so ColorChosen is not
    // emitted.
    SetColor(FColor);

    connect(FColorButton, &QToolButton::clicked, this, [this] {
        const QColor Chosen = QColorDialog::getColor(QColor::fromRgb(FColor), this);
        if (Chosen.isValid())
            SetColor(Chosen.rgb());
    });
    connect(FSize, &QSlider::valueChanged, this, [this] {
        UpdateLabels();
        FRemembered[FMode].first = FSize->value();
        Q_EMIT BrushChanged();
    });
    connect(FValue, &QSlider::valueChanged, this, [this] {
        UpdateLabels();
        FRemembered[FMode].second = FValue->value();
        // While the slider is dragged the value is not emitted; the release handler below emits it
        // once. Keyboard or page steps emit at once.
        if (!FValue->isSliderDown())
            Q_EMIT ValueChanged(FValue->value());
    });
    connect(FValue, &QSlider::sliderReleased, this, [this] { Q_EMIT ValueChanged(FValue->value()); });
    connect(FErase, &QCheckBox::toggled, this, [this] { Q_EMIT BrushChanged(); });
    connect(FStyle, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT BrushChanged(); });
    hide();
}

void TEffectBrushPanel::ShowFor(TEffectMode Mode)
{
    FMode = Mode;
    const TToolRange Range = RangeOf(Mode);
    // try_emplace inserts the tool's defaults only on its first showing, e.g. mosaic starts at 40
    // and 10. Later showings reuse what the handlers stored.
    const auto [Size, Value] = FRemembered.try_emplace(Mode, Range.DefaultSize, Range.DefaultValue).first->second;
    // Without blocking, setRange could clamp the old value and fire the handlers. FMode is already
    // the new mode, so that clamped value would be written into its remembered pair and signals
    // would be emitted.
    const QSignalBlocker NoSizeSignal(FSize), NoValueSignal(FValue), NoEraseSignal(FErase);
    FSize->setRange(Range.MinSize, Range.MaxSize);
    FSize->setValue(Size);
    const bool HasValue = Range.ValueText.Index != 0;
    FValue->setRange(Range.MinValue, Range.MaxValue);
    FValue->setValue(Value);
    FValue->setVisible(HasValue);
    FValueLabel->setVisible(HasValue);
    // Highlighter, warping, zooming and twirling hide the eraser box.
    const bool Dabs = !(Mode == TEffectMode::emHighlighter || Mode == TEffectMode::emWarping
                        || Mode == TEffectMode::emZooming || Mode == TEffectMode::emTwirling);
    // The eraser is switched off on every showing.
    FErase->setChecked(false);
    FErase->setVisible(Dabs);
    FColorRow->setVisible(Mode == TEffectMode::emColorize || Mode == TEffectMode::emHighlighter);
    FStyle->setVisible(Mode == TEffectMode::emHighlighter);
    UpdateLabels();
    show();
}

int TEffectBrushPanel::BrushSize() const
{
    return FSize->value();
}

int TEffectBrushPanel::Value() const
{
    // With the value slider hidden, the mode's default is returned, e.g. 0 for the highlighter.
    return FValue->isHidden() ? RangeOf(FMode).DefaultValue : FValue->value();
}

bool TEffectBrushPanel::Erase() const
{
    return FErase->isChecked();
}

int TEffectBrushPanel::Style() const
{
    return FStyle->currentIndex();
}

void TEffectBrushPanel::SetColor(TColor32 Color)
{
    FColor = Color | 0xFF000000u;
    FColorButton->setIcon(ColorIcon(FColor));
    Q_EMIT BrushChanged();
    // Only colourize needs its layer recomputed for a new colour.
    if (FMode == TEffectMode::emColorize)
        Q_EMIT ColorChosen();
}

void TEffectBrushPanel::UpdateLabels()
{
    FSizeLabel->setText(LangText(tx::BrushSize, true) + u' ' + QString::number(FSize->value()));
    const TTextId ValueText = RangeOf(FMode).ValueText;
    // Modes without a value text leave the value label as it was; it is hidden then.
    if (ValueText.Index != 0)
        FValueLabel->setText(LangText(ValueText, true) + u' ' + QString::number(FValue->value()));
}
