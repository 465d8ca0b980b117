#pragma once
// The parameter dialog of an effect: one value, several values with colour
// and blend mode, a size with the edges to work on, or the colour
// adjustment, as the effect's TEffectDialogSpec describes. While "Preview"
// is checked every change shows on the picture (see TEffectPreview); OK
// applies as one undo step and remembers the values, Cancel gives the
// picture back. Each kind of dialog opens where it was last closed.

#include "dialogs/EffectDialogSpec.h"
#include "dialogs/EffectPreview.h"

#include <QtWidgets/QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QSlider;
class QSpinBox;
class QToolButton;
class TRow;

class TEffectDialog : public QDialog {
    Q_OBJECT
public:
    // Settings: the row the remembered values are read from and written
    // to; may be null.
    TEffectDialog(TImageDraw& Doc, const ka::TEffectDialogSpec& Spec, const QString& Title, TRow* Settings,
                  QWidget* Parent = nullptr);
    ~TEffectDialog() override;

    // Begins the effect, runs the dialog and applies or cancels. False when
    // the effect had nothing to act on (nothing is shown then).
    bool Run();

    ka::TEffectDialogValues Values() const;
    TEffectPreview& Preview() { return FPreview; }
    QCheckBox* PreviewBox() const { return chkPreview; }
    QSlider* Slider(int Index) const { return FSliders[size_t(Index)]; }
    QSpinBox* SpinBox(int Index) const { return FSpins[size_t(Index)]; }

private:
    void BuildSliders(class QGridLayout& Grid, const ka::TEffectDialogValues& Start);
    void BuildExtras(class QGridLayout& Grid, const ka::TEffectDialogValues& Start);
    void SetColor(TColor32 Color);
    // A value changed: shown at once, or when a dragged slider is let go.
    void Changed(bool Dragging);
    void ShowPreview();

    ka::TEffectDialogSpec FSpec;
    TRow* FSettings;
    TEffectPreview FPreview;
    bool FLive = false;
    std::vector<QSlider*> FSliders;
    std::vector<QSpinBox*> FSpins;
    QCheckBox* chkOption = nullptr;
    QToolButton* btnColor = nullptr;
    TColor32 FColor = 0xFFFFFFFF;
    QComboBox* cbBlendMode = nullptr;
    std::vector<QToolButton*> FEdges;
    QCheckBox* chkPreview = nullptr;
};
