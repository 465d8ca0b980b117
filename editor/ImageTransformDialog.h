#pragma once
// TfrmImageTransform: the corners of a perspective transform, dragged in a
// 150 x 150 box or taken from presets, and the scales that follow it. The
// picture's square in the box is (8, 8)-(141, 141); each corner slides along
// the two box edges that meet at its own box corner. The caller previews
// and applies (PreviewRequested); OK stores the corners in the settings row
// (cell 32, and cell 33 or 34 for a user preset chosen).
//
// Corners are written as the four x values and then the four y values of
// top-left, top-right, bottom-right and bottom-left, joined by ".".

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class TRow;

using TBoxCorners = std::array<QPoint, 4>;

// The picture's square in the box.
inline constexpr int TransformBoxMin = 8;
inline constexpr int TransformBoxMax = 140;
// The corners of the untransformed picture.
inline constexpr TBoxCorners TransformSquare{QPoint(8, 8), QPoint(140, 8), QPoint(140, 140), QPoint(8, 140)};

// Box corners as fractions of the picture's width and height.
std::array<QPointF, 4> TransformFractions(const TBoxCorners& Corners);
// Corners from a stored text; none unless it is eight whole numbers with
// every corner inside the box and on one of its own two edges (a stored
// cell is outside input).
std::optional<TBoxCorners> ParseTransformCorners(const QString& Text);
QString TransformCornersText(const TBoxCorners& Corners);
// Where corner Index goes when the pointer is at Pointer after moving by
// Movement: along the top or bottom edge, or the left or right edge, never
// past the box, at least 7 pixels from the neighbour on the same edge.
QPoint SlideTransformCorner(const TBoxCorners& Corners, int Index, QPoint Pointer, QPoint Movement);

// The editing box.
class TTransformBox : public QWidget {
    Q_OBJECT
public:
    explicit TTransformBox(QWidget* Parent = nullptr);
    const TBoxCorners& Corners() const { return FCorners; }
    void SetCorners(const TBoxCorners& Corners);

Q_SIGNALS:
    void CornersChanged();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TBoxCorners FCorners = TransformSquare;
    int FDragged = -1;
    QPoint FLast;
};

class TfrmImageTransform : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageTransform(TRow& Settings, QWidget* Parent = nullptr);

    std::array<QPointF, 4> Fractions() const { return TransformFractions(Box->Corners()); }
    int ScaleX() const;
    int ScaleY() const;
    // Loads preset 0 to 8 (7 and 8 are the user's, from the settings row).
    void ChoosePreset(int Index);

    // Shows a message while the dialog stays; an information box unless replaced.
    std::function<void(const QString&)> OnMessage;

    TTransformBox* Box = nullptr;
    QComboBox* cbPresets = nullptr;
    QSlider* sliderScaleX = nullptr;
    QSlider* sliderScaleY = nullptr;
    QLabel* lblScaleX = nullptr;
    QLabel* lblScaleY = nullptr;
    QPushButton* btnReset = nullptr;
    QCheckBox* chkPreview = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    // The transform to show on the picture while "Preview" is checked.
    void PreviewRequested(const std::array<QPointF, 4>& Fractions, int ScaleX, int ScaleY);

public Q_SLOTS:
    void accept() override;

private:
    void Changed();

    TRow& FSettings;
};
