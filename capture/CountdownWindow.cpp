/*
 * A frameless, always-on-top window that counts down once per second. ShowCountdown places and
 * shows it, then blocks in a local event loop. Each timeout lowers the count through Tick, and a
 * second handler quits the loop once the count reaches 0.
 */
#include "capture/CountdownWindow.h"

#include <QtCore/QEventLoop>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr QSize WindowSize(223, 124);
}

TCountdownWindow::TCountdownWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(WindowSize);
    QPainterPath Rounded;
    Rounded.addRoundedRect(QRectF(QPointF(0, 0), WindowSize), 9, 9);
    setMask(QRegion(Rounded.toFillPolygon().toPolygon()));
    auto* Layout = new QVBoxLayout(this);
    lblTime = new QLabel(this);
    QFont Big = lblTime->font();
    Big.setPointSize(36);
    Big.setBold(true);
    lblTime->setFont(Big);
    lblTime->setAlignment(Qt::AlignCenter);
    lblMsg = new QLabel(this);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignCenter);
    Layout->addWidget(lblTime);
    Layout->addWidget(lblMsg);
    FTimer.setInterval(1000);
    connect(&FTimer, &QTimer::timeout, this, &TCountdownWindow::Tick);
}

void TCountdownWindow::ShowCountdown(const QString& Text, int Seconds)
{
    FCount = Seconds;
    lblTime->setNum(FCount);
    lblMsg->setText(Text);
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->geometry();
        // Places the 223 x 124 window 229 by 159 pixels in from the screen's bottom-right corner,
        // leaving a margin of 6 and 35 pixels.
        move(Area.right() + 1 - 229, Area.bottom() + 1 - 159);
    }
    show();
    QEventLoop Loop;
    // This handler is connected after Tick, so on each timeout Tick lowers the count and hides the
    // window first, and this check sees the new count.
    connect(&FTimer, &QTimer::timeout, &Loop, [this, &Loop] {
        if (FCount <= 0)
            Loop.quit();
    });
    FTimer.start();
    Loop.exec();
}

void TCountdownWindow::Tick()
{
    --FCount;
    lblTime->setNum(FCount);
    if (FCount <= 0) {
        FTimer.stop();
        hide();
    }
}
