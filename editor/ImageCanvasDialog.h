#pragma once
// TfrmImageCanvas: a new canvas for the picture, either grown or cut on each
// side (relative, in pixels) or a new width x height with the picture
// centred, and the colour of new canvas or its transparency. The unit is
// remembered in ConfigDT row 1 cell 5; OK refuses a size above the picture
// limit.

#include <QtCore/QSize>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TSizeFields;

struct TCanvasChoice {
    bool Relative = true;
    int Left = 0, Right = 0, Top = 0, Bottom = 0; // when relative
    QSize Size;                                   // otherwise
    int CanvasColor = 0xFFFFFF;                   // a table colour
    bool Transparent = false;
};

class TfrmImageCanvas : public QDialog {
    Q_OBJECT
public:
    TfrmImageCanvas(QSize Current, int CanvasColor, bool Transparent, QWidget* Parent = nullptr);

    TCanvasChoice Choice() const;
    // The size the choice gives the picture.
    QSize NewSize() const;

    // Shows a message while the dialog stays; an information box unless replaced.
    std::function<void(const QString&)> OnMessage;

    QCheckBox* chkRelative = nullptr;
    QSpinBox* editTop = nullptr;
    QSpinBox* editBottom = nullptr;
    QSpinBox* editLeft = nullptr;
    QSpinBox* editRight = nullptr;
    TSizeFields* Fields = nullptr;
    QPushButton* btnColor = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void ShowColor();

    QSize FCurrent;
    int FColor;
    QWidget* FSides = nullptr;
};
