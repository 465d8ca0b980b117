#pragma once
// The gradient tool's panel: its fore and back colours, the shape of the
// ramp, a preview of the chosen gradient and the list to choose it from.

#include "raster/KaGradients.h"

#include <QtWidgets/QWidget>

#include <vector>

class QButtonGroup;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
class TColorButton;

struct TGradientPanelState {
    int Mode = 0;            // 0, 1, 3 or 4
    int Fore = 0;            // table colours 0x00BBGGRR
    int Back = 0xFFFFFF;
    std::vector<TGradientStops> Gradients; // the list, with the colours and opacity in force
    std::vector<QString> Names;            // as many, shown as hints
    int Chosen = 0;
};

class TGradientFillPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGradientFillPanel(QWidget* Parent = nullptr);

    // Fills the panel, reporting nothing.
    void Show(const TGradientPanelState& State);
    TColorButton* ForeButton() const { return FFore; }
    TColorButton* BackButton() const { return FBack; }
    QToolButton* ModeButton(int Mode) const;
    QToolButton* ListButton() const { return FList; }
    QMenu* ListMenu() const { return FListMenu; }
    QListWidget* ListView() const { return FListView; }

Q_SIGNALS:
    void ModeChosen(int Mode);
    void ForeColorChosen(int Color);
    void BackColorChosen(int Color);
    void GradientChosen(int Index);

private:
    void FillList();

    bool FPending = false;
    TGradientPanelState FState;
    TColorButton* FFore = nullptr;
    TColorButton* FBack = nullptr;
    QButtonGroup* FModes = nullptr;
    QLabel* FPreview = nullptr;
    QToolButton* FList = nullptr;
    QMenu* FListMenu = nullptr;
    QListWidget* FListView = nullptr;
};
