#pragma once
// Asks for the feather radius of the region selection.

#include <QtWidgets/QDialog>

#include <optional>

class QSpinBox;

class TfrmFeatherAmount : public QDialog {
    Q_OBJECT
public:
    TfrmFeatherAmount(int Amount, QWidget* Parent = nullptr);
    int Amount() const;
    QSpinBox* editAmount = nullptr;
};

// Runs the dialog; none when cancelled.
std::optional<int> AskFeatherAmount(QWidget& Parent, int Amount);
