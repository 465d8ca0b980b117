#pragma once
// The countdown in the screen's bottom-right corner that gives the user time
// to arrange the screen (open a menu, place the pointer) before a capture.
// It never takes the focus, so an open menu stays open.

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

class QLabel;

class TCountdownWindow : public QWidget {
    Q_OBJECT
public:
    TCountdownWindow();

    // Shows Text under a count from Seconds down and returns when the count
    // reaches 0 (the window is hidden by then).
    void ShowCountdown(const QString& Text, int Seconds = 6);

private:
    void Tick();

    QLabel* lblTime = nullptr; // children
    QLabel* lblMsg = nullptr;
    QTimer FTimer;
    int FCount = 0;
};
