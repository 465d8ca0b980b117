#pragma once
// Boxes marked over the picture view while the secrets dialog is open: a
// transparent layer over the view's viewport that follows zoom and scroll.

#include <QtWidgets/QWidget>

#include <vector>

class TPictureView;

class TSecretMarks : public QWidget {
    Q_OBJECT
public:
    explicit TSecretMarks(TPictureView& View);

    // Boxes in picture pixels; Ticked ones are drawn stronger.
    void SetBoxes(std::vector<QRect> Boxes, std::vector<bool> Ticked);

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TPictureView& FView;
    std::vector<QRect> FBoxes;
    std::vector<bool> FTicked;
};
