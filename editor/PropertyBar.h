#pragma once
// The "Properties" panel: outline width in pages of five, pen style,
// opacity, outline and fill colours, arrow heads, and the shadow,
// reflection and fill gradient lists of thumbnails with their "Custom..."
// entries (the colour buttons report to whoever connects to them). It shows what it is given
// and reports what the user chooses; the window decides what that touches.

#include "editor/PropertySync.h"
#include "editor/ThumbPicker.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QSlider;
class QToolButton;
class TColorButton;
struct TListThumbs;

// The drop-down lists of the panel.
enum class TEffectList { Shadow, Reflect, Gradient };

struct TPropertyState {
    panels::TPanelParts Parts;
    int OutWidth = 1;
    int PenStyle = 0;
    int Opacity = 255;
    std::optional<int> Color;     // nullopt: outline off
    std::optional<int> FillColor; // nullopt: fill off
    int ShadowMode = -1;
    int ReflectMode = -1;
    int GradientMode = -1;
    int ArrowType = 0;
    // How many presets each list offers.
    int ShadowPresets = 0;
    int ReflectPresets = 0;
    int GradientPresets = 0;
    // The lists' pictures; none: the entries go by number.
    const TListThumbs* Thumbs = nullptr;
};

class TPropertyBar : public QWidget {
    Q_OBJECT
public:
    explicit TPropertyBar(QWidget* Parent = nullptr);

    // Fills the controls without reporting anything.
    void Show(const TPropertyState& State);
    int WidthPage() const { return FWidthPage; }

    QToolButton* WidthButton(int Tag) const { return FWidthButtons[Tag - 1]; }
    QToolButton* WidthPageButton(bool Thicker) const { return Thicker ? FThicker : FThinner; }
    QSlider* OpacitySlider() const { return FOpacity; }
    QLabel* OpacityLabel() const { return FOpacityLabel; }
    TColorButton* ColorButton(TColorTarget Target) const;
    QToolButton* ListButton(TEffectList List) const;
    // The drop-down the list buttons open.
    TThumbPicker* Picker() const { return FPicker; }
    QToolButton* ArrowButton(int Type) const { return FArrows[Type]; }

Q_SIGNALS:
    void WidthChosen(int Width);
    void PenStyleChosen(int Style);
    // The slider is dragged: a value still in progress.
    void OpacityMoving(int Opacity);
    // A finished opacity: released, or set by the keyboard or the wheel.
    void OpacityChanged(int Opacity);
    // Mode -1 for none, a preset's number, or 0 for the custom entry (the
    // custom dialog is wanted).
    void ShadowChosen(int Mode);
    void ReflectChosen(int Mode);
    void GradientChosen(int Mode);
    void ArrowTypeChosen(int Type);

private:
    QWidget* CreateWidthRow();
    QWidget* CreateStyleRow();
    QWidget* CreateColorRow();
    QWidget* CreateEffectRow();
    void ShowWidthPage();
    QWidget* CreateArrowRow();
    void OpenList(TEffectList List);

    bool FPending = false;
    int FWidth = 1;
    int FWidthPage = 0;
    TPropertyState FState;
    QWidget* FWidthRow = nullptr;
    QToolButton* FThinner = nullptr;
    QToolButton* FThicker = nullptr;
    QToolButton* FWidthButtons[5] = {};
    QToolButton* FPenStyle = nullptr;
    QSlider* FOpacity = nullptr;
    QLabel* FOpacityLabel = nullptr;
    TColorButton* FColor = nullptr;
    TColorButton* FFillColor = nullptr;
    QToolButton* FShadow = nullptr;
    QToolButton* FReflect = nullptr;
    QToolButton* FGradient = nullptr;
    TThumbPicker* FPicker = nullptr;
    TEffectList FOpenList = TEffectList::Shadow;
    QWidget* FArrowRow = nullptr;
    QToolButton* FArrows[3] = {};
};
