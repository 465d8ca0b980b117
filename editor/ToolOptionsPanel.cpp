// The painting tools' options panel.

#include "editor/ToolOptionsPanel.h"

#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"
#include "editor/ThumbPicker.h"

#include "settings/LangBinding.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Side in pixels of the tip button's icon and of each picture in the brush list.
constexpr int BrushIconSide = 32;
// Names of the tips offered when the options carry no brush pictures; its length is then the brush
// count, so the valid indices are 0 and 1.
constexpr TTextId BuiltInTips[] = {tx::PanelBrushHard, tx::PanelBrushSoft};

// Makes a row caption whose text is bound to Text, so it follows the interface language.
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
    // With keyboard tracking off, typing a number reports one value when editing ends instead of
    // one per digit; the other boxes are set up the same way.
    FSize->setKeyboardTracking(false);
    FFlow = new QSpinBox(FBrushPart);
    FFlow->setRange(1, 100);
    FFlow->setSuffix(QStringLiteral("%"));
    FFlow->setKeyboardTracking(false);
    FTip = new QToolButton(FBrushPart);
    FTip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FTip->setAutoRaise(false);
    FTip->setIconSize(QSize(BrushIconSide, BrushIconSide));
    FTip->setFocusPolicy(Qt::TabFocus);
    // The tip's text and tooltip are set by hand in ShowTip rather than bound, so they are rebuilt
    // when the language changes.
    WhenLanguageChanges(FTip, [this] { ShowTip(); });
    FPicker = new TThumbPicker(this);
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

    // Forwards a box's valueChanged to one of the panel's signals, given as a member pointer,
    // unless FPending shows that Show is filling the boxes itself.
    const auto Report = [this](QSpinBox* Box, void (TToolOptionsPanel::*Signal)(int)) {
        connect(Box, &QSpinBox::valueChanged, this, [this, Signal](int Value) {
            if (!FPending)
                Q_EMIT(this->*Signal)(Value);
        });
    };
    Report(FSize, &TToolOptionsPanel::BrushSizeChanged);
    Report(FFlow, &TToolOptionsPanel::BrushFlowChanged);
    Report(FTolerance, &TToolOptionsPanel::ToleranceChanged);
    connect(FTip, &QToolButton::clicked, this, &TToolOptionsPanel::OpenBrushList);
    // A choice from the list becomes the current tip at once and is reported; this path does not
    // look at FPending.
    connect(FPicker, &TThumbPicker::Chosen, this, [this](int Index) {
        FTipIndex = Index;
        ShowTip();
        Q_EMIT BrushTipChosen(Index);
    });
}

int TToolOptionsPanel::BrushCount() const
{
    // Counts the brush pictures when there are any, otherwise the two built-in tips; the result is
    // never below one, which the clamp in Show relies on.
    return FBrushPictures && !FBrushPictures->empty() ? int(FBrushPictures->size()) : int(std::size(BuiltInTips));
}

// The brush's picture, or the built-in tip's name.
void TToolOptionsPanel::ShowTip()
{
    // FTipIndex must already lie within the list in use. With pictures the tooltip counts from 1,
    // so index 2 reads as brush number 3.
    if (FBrushPictures && !FBrushPictures->empty()) {
        FTip->setIcon((*FBrushPictures)[size_t(FTipIndex)]);
        FTip->setText(QString());
        FTip->setToolTip(LangText(tx::PanelBrushNumber).arg(FTipIndex + 1));
    } else {
        FTip->setIcon(QIcon());
        FTip->setText(LangText(BuiltInTips[FTipIndex]));
        FTip->setToolTip(QString());
    }
}

void TToolOptionsPanel::OpenBrushList()
{
    std::vector<TThumbEntry> Entries;
    // Builds one entry per brush: either its picture with a numbered text, or no icon with the
    // built-in tip's name in the last field; the current index goes along to the picker.
    const bool Pictures = FBrushPictures && !FBrushPictures->empty();
    for (int i = 0; i < BrushCount(); ++i) {
        if (Pictures)
            Entries.push_back({(*FBrushPictures)[size_t(i)], LangText(tx::PanelBrushNumber).arg(i + 1), i, {}});
        else
            Entries.push_back({QIcon(), QString(), i, LangText(BuiltInTips[i])});
    }
    FPicker->Open(FTip, Entries, FTipIndex, 5, QSize(BrushIconSide, BrushIconSide));
}

void TToolOptionsPanel::Show(TShapeType Tool, const TToolOptions& Options)
{
    // The setValue calls below emit valueChanged; FPending keeps those values from being reported
    // back as edits.
    FPending = true;
    const bool Brush = Tool == TShapeType::shBrush || Tool == TShapeType::shCloneStamp;
    const bool Fill = Tool == TShapeType::shFill;
    FBrushPart->setVisible(Brush);
    FFillPart->setVisible(Fill);
    FSize->setValue(Options.BrushSize);
    FFlow->setValue(Options.BrushFlow);
    // The pictures must be stored before BrushCount is used for the clamp, and the index clamped
    // before ShowTip reads it: a tip of 7 with three pictures becomes 2.
    FBrushPictures = Options.BrushPictures;
    FTipIndex = std::clamp(Options.BrushTip, 0, BrushCount() - 1);
    ShowTip();
    FTolerance->setValue(Options.Tolerance);
    // The tolerance is filled in even for brush tools; the whole panel hides when the tool has
    // neither part.
    setVisible(Brush || Fill);
    FPending = false;
}
