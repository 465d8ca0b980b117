#pragma once
// Picking a colour anywhere on the screen: the screen is frozen into a
// picture shown under a full-screen window; a small window beside the
// pointer shows the colour under it and its red, green and blue. A left
// click takes the colour; any other button or Esc gives up.

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

class TScreenColorPicker : public QWidget {
    Q_OBJECT
public:
    // Screen: the frozen screen, one pixel per device pixel.
    explicit TScreenColorPicker(QImage Screen);
    ~TScreenColorPicker() override;

    // Grabs the screen and waits for the user: the colour (0x00BBGGRR), or
    // nullopt when cancelled or when the screen cannot be read.
    static std::optional<int> Pick();

    // The table colour of the frozen pixel under Pos (widget pixels).
    std::optional<int> ColorAt(QPoint Pos) const;

Q_SIGNALS:
    void Finished(std::optional<int> Color);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void ShowInfo(QPoint Global);

    QImage FScreen;
    QWidget* FInfo = nullptr; // the small window beside the pointer
    QLabel* FSwatch = nullptr;
    QLabel* FText = nullptr;
};
