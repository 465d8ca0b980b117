#pragma once
// TfrmImageNew: size and background of a new picture. It opens with the
// settings of ConfigDT row 1 (cells 0 to 4) and stores them back on OK.

#include "editor/PictureFilesHost.h"

#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// Units of the size fields; stored in ConfigDT row 1 cell 4.
enum class TNewPictureUnit { Pixels, Inches, Millimetres };

// A size value of one unit in another, and in whole pixels.
double ConvertNewPictureUnit(double Value, TNewPictureUnit From, TNewPictureUnit To);
int NewPicturePixels(double Value, TNewPictureUnit Unit);
// The range and decimals of a size field in Unit (1 to 30000 pixels).
void SetSizeUnitRange(QDoubleSpinBox& Edit, TNewPictureUnit Unit);

// The pattern of new pictures: chosen in the dialog, kept for the run.
TBitmap32& NewPicturePattern();

class TfrmImageNew : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageNew(QWidget* Parent = nullptr);

    // What OK decided beyond the stored settings.
    TNewPicture Choice() const;
    // Makes the picture file the pattern and chooses the pattern
    // background; false (with a message) when it gives no picture.
    bool LoadPattern(const QString& FileName);

    // Shows a message while the dialog stays; an information box unless
    // replaced.
    std::function<void(const QString&)> OnMessage;

    QComboBox* cbPresets = nullptr;
    QDoubleSpinBox* editWidth = nullptr;
    QDoubleSpinBox* editHeight = nullptr;
    QComboBox* cbUnit = nullptr;
    QRadioButton* rbColor = nullptr;
    QPushButton* cbNewColor = nullptr;
    QRadioButton* rbPattern = nullptr;
    QToolButton* mbPattern = nullptr; // the offered patterns
    QPushButton* btnSelectPattern = nullptr;
    QLabel* imgPattern = nullptr;
    QRadioButton* rbTransparent = nullptr;
    QCheckBox* chkFromClipboard = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void BuildControls();
    void LoadSettings();
    void PresetChosen(int Index);
    void UnitChanged(int Index);
    void SetUnitRanges(TNewPictureUnit Unit);
    void SetPixelSize(QSize Size);
    void FromClipboardToggled(bool Checked);
    void BackgroundChanged();
    void ChooseColor();
    void ChoosePatternFile();
    void FillPatternMenu();
    void UsePattern(const TBitmap32& Pattern);
    void ShowPattern();
    void ShowColor();
    QSize PixelSize() const;
    TNewPictureUnit Unit() const;

    int FColor = 0xFFFFFF; // a table colour
    TNewPictureUnit FUnit = TNewPictureUnit::Pixels;
};
