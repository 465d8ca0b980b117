#pragma once
// The gradient editor: the presets of the gradient-fill tool, each with its
// stops and a name. Pressing another preset first keeps the edits of the
// one left; OK keeps those of the current one and makes it the tool's.
// A stop may stand for the fore or back colour of the tool.

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class TDataTable;
class TGradientStopEditor;

class TfrmGradientEditor : public QDialog {
    Q_OBJECT
public:
    // Fore and back colours as 0xAARRGGBB.
    TfrmGradientEditor(TDataTable& Gradients, unsigned ForeColor, unsigned BackColor, QWidget* Parent = nullptr);
    void accept() override;

    int Current() const { return FCurrent; }
    void PressPreset(int Index);
    void NewPreset();
    void DeleteCurrent();

    TGradientStopEditor* FStops = nullptr;
    QLineEdit* editName = nullptr;
    QCheckBox* rdoForeColor = nullptr;
    QCheckBox* rdoBackColor = nullptr;
    QListWidget* FPresetList = nullptr;

private:
    void Load(int Index);
    void StoreCurrent();
    void FillPresets();
    void ShowColorWords();
    int NameCell() const;

    TDataTable& FGradients;
    int FCurrent = 0;
};
