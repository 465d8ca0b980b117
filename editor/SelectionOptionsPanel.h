#pragma once
// The options of the region selection tools: anti-aliasing, the feather of
// the current selection, and for the magic wand its tolerance and whether
// it selects contiguous pixels only.

#include "editor/SelectionOptions.h"

#include <QtWidgets/QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;

class TSelectionOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSelectionOptionsPanel(QWidget* Parent = nullptr);

    // Shows Kind's options (hidden for kinds without any), reporting nothing.
    // The feather button is enabled when the selection can take a feather.
    void Show(int Kind, const selopt::TSelectionOptions& Options, bool CanFeather, int Feather);
    QPushButton* FeatherButton() const { return FFeather; }

Q_SIGNALS:
    void OptionsChanged(const selopt::TSelectionOptions& Options);
    void FeatherClicked();

private:
    void Report();
    void CaptionFeather();

    bool FPending = false;
    int FFeatherAmount = 0;
    QCheckBox* FAntialias = nullptr;
    QPushButton* FFeather = nullptr;
    QWidget* FWandPart = nullptr;
    QSpinBox* FTolerance = nullptr;
    QCheckBox* FContiguous = nullptr;
};
