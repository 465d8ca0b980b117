#pragma once
// TfrmImageSize: the new size of the picture, in pixels, inches or
// millimetres, with its proportions kept or not. The unit is remembered in
// ConfigDT row 1 cell 6; OK refuses a size above the picture limit.

#include <QtCore/QSize>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class TSizeFields;

class TfrmImageSize : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageSize(QSize Current, QWidget* Parent = nullptr);

    // The chosen size in pixels.
    QSize PixelSize() const;

    // Shows a message while the dialog stays; an information box unless replaced.
    std::function<void(const QString&)> OnMessage;

    TSizeFields* Fields = nullptr;
    QCheckBox* chkKeep = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    QSize FCurrent;
};
