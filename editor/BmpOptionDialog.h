#pragma once
// TfrmBmpOption: the colour depth of a BMP save; 24 bits unless chosen.

#include <QtWidgets/QDialog>

#include <array>

class QRadioButton;

class TfrmBmpOption : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBmpOption(QWidget* Parent = nullptr);

    // Bits per pixel of the chosen button.
    int Bits() const;

    QRadioButton* rb1bit = nullptr;
    QRadioButton* rb4bit = nullptr;
    QRadioButton* rb8bit = nullptr;
    QRadioButton* rb16bit = nullptr;
    QRadioButton* rb24bit = nullptr;
    QRadioButton* rb32bit = nullptr;

private:
    std::array<QRadioButton*, 6> Buttons() const { return {rb1bit, rb4bit, rb8bit, rb16bit, rb24bit, rb32bit}; }
};
