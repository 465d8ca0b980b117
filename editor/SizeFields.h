#pragma once
// TSizeFields: a width and a height in pixels, inches or millimetres with
// the unit list, as the image-size and canvas dialogs show them. The size
// in whole pixels is what counts; the fields show it in the unit. With a
// kept ratio an edited side makes the other follow, never below 1 pixel.

#include "editor/NewPictureDialog.h"

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class QComboBox;
class QDoubleSpinBox;

class TSizeFields : public QWidget {
    Q_OBJECT
public:
    TSizeFields(QSize Pixels, TNewPictureUnit Unit, QWidget* Parent = nullptr);

    QSize Pixels() const { return FPixels; }
    void SetPixels(QSize Pixels);
    TNewPictureUnit Unit() const { return FUnit; }
    void SetUnit(TNewPictureUnit Unit);
    // Width / height kept while editing; 0 for none.
    void SetKeptRatio(double Ratio) { FRatio = Ratio; }

    QDoubleSpinBox* editWidth = nullptr;
    QDoubleSpinBox* editHeight = nullptr;
    QComboBox* cbUnit = nullptr;

private:
    void SideEdited(bool Width);
    void Show();

    QSize FPixels;
    TNewPictureUnit FUnit;
    double FRatio = 0;
    bool FShowing = false;
};
