// The painting tools' options panel.

#include "editor/ToolOptionsPanel.h"

#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"

#include "settings/LangBinding.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel* Caption(QWidget* Parent, TTextId Text)
{
    auto* L = new QLabel(Parent);
    BindText(L, "text", Text);
    return L;
}

} // namespace

TToolOptionsPanel::TToolOptionsPanel(QWidget* Parent) : QWidget(Parent)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(2, 0, 2, 4);
    Column->setSpacing(3);

    FBrushPart = new QWidget(this);
    auto* Brush = new QFormLayout(FBrushPart);
    Brush->setContentsMargins(0, 0, 0, 0);
    FSize = new QSpinBox(FBrushPart);
    FSize->setRange(4, 1000);
    FSize->setKeyboardTracking(false);
    FFlow = new QSpinBox(FBrushPart);
    FFlow->setRange(1, 100);
    FFlow->setSuffix(QStringLiteral("%"));
    FFlow->setKeyboardTracking(false);
    FTip = new QComboBox(FBrushPart);
    for (const TTextId Tip : {tx::PanelBrushHard, tx::PanelBrushSoft})
        FTip->addItem(LangText(Tip));
    WhenLanguageChanges(FTip, [this] {
        FTip->setItemText(0, LangText(tx::PanelBrushHard));
        FTip->setItemText(1, LangText(tx::PanelBrushSoft));
    });
    Brush->addRow(Caption(FBrushPart, {1, 10210}), FSize); // "Brush size"
    Brush->addRow(Caption(FBrushPart, tx::PanelBrushFlow), FFlow);
    Brush->addRow(Caption(FBrushPart, tx::PanelBrushTip), FTip);
    Column->addWidget(FBrushPart);

    FFillPart = new QWidget(this);
    auto* Fill = new QFormLayout(FFillPart);
    Fill->setContentsMargins(0, 0, 0, 0);
    FTolerance = new QSpinBox(FFillPart);
    FTolerance->setRange(0, 255);
    FTolerance->setKeyboardTracking(false);
    Fill->addRow(Caption(FFillPart, tx::PanelTolerance), FTolerance);
    Column->addWidget(FFillPart);

    const auto Report = [this](QSpinBox* Box, void (TToolOptionsPanel::*Signal)(int)) {
        connect(Box, &QSpinBox::valueChanged, this, [this, Signal](int Value) {
            if (!FPending)
                Q_EMIT(this->*Signal)(Value);
        });
    };
    Report(FSize, &TToolOptionsPanel::BrushSizeChanged);
    Report(FFlow, &TToolOptionsPanel::BrushFlowChanged);
    Report(FTolerance, &TToolOptionsPanel::ToleranceChanged);
    connect(FTip, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FPending && Index >= 0)
            Q_EMIT BrushTipChosen(Index);
    });
}

void TToolOptionsPanel::Show(TShapeType Tool, const TToolOptions& Options)
{
    FPending = true;
    const bool Brush = Tool == TShapeType::shBrush || Tool == TShapeType::shCloneStamp;
    const bool Fill = Tool == TShapeType::shFill;
    FBrushPart->setVisible(Brush);
    FFillPart->setVisible(Fill);
    FSize->setValue(Options.BrushSize);
    FFlow->setValue(Options.BrushFlow);
    FTip->setCurrentIndex(std::clamp(Options.BrushTip, 0, FTip->count() - 1));
    FTolerance->setValue(Options.Tolerance);
    setVisible(Brush || Fill);
    FPending = false;
}
