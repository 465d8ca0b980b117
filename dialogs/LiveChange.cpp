/*
 * Runs a dialog's apply action at once, or through a single-shot 60 ms timer that each later
 * change restarts, so only the last of a burst applies.
 */
#include "dialogs/LiveChange.h"

#include "dialogs/KaDialogs.h"

#include <QtCore/QTimer>

TLiveChange::TLiveChange(QObject* Parent, std::function<void()> Apply) : QObject(Parent), FApply(std::move(Apply))
{
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(60);
    connect(FTimer, &QTimer::timeout, this, [this] { Changed(); });
}

void TLiveChange::Changed(bool Later)
{
    // Checked again when the timer fires, so a due delayed call also does nothing while Pending.
    if (Pending)
        return;
    if (Later) {
        FTimer->start();
        return;
    }
    // An immediate call cancels any waiting delayed one, so the action does not run twice.
    FTimer->stop();
    try {
        FApply();
    } catch (const std::exception& e) {
        ka::ShowInfo(QString::fromUtf8(e.what()));
    }
}
