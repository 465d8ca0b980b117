/*
 * A timer calls Tick every IntervalMs and reads the pointer through FPointer. Start keeps guarded
 * pointers to the widgets and starts the timer. Tick stops and emits FoldedBack as soon as the
 * pointer is in none of them.
 */
#include "editor/FoldBack.h"

#include <QtGui/QCursor>

#include <algorithm>

TFoldBack::TFoldBack(QObject* Parent) : QObject(Parent), FPointer([] { return QCursor::pos(); })
{
    FTimer.setInterval(IntervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TFoldBack::Tick);
}

void TFoldBack::Start(std::vector<QWidget*> Keep)
{
    FKeep.assign(Keep.begin(), Keep.end());
    FTimer.start();
}

void TFoldBack::Stop()
{
    FTimer.stop();
    FKeep.clear();
}

void TFoldBack::Tick()
{
    const QPoint At = FPointer();
    const bool Inside = std::any_of(FKeep.begin(), FKeep.end(), [&At](const QPointer<QWidget>& W) {
        // A deleted or hidden widget never keeps the list open.
        return W && W->isVisible() && W->rect().contains(W->mapFromGlobal(At));
    });
    if (Inside)
        return;
    Stop();
    Q_EMIT FoldedBack();
}
