#pragma once
// The live call of a dialog that shows each change on the object at once:
// now, or once a run of quick changes (a drag, typing) pauses for 60 ms;
// nothing while the dialog fills its own controls. An error becomes a message.

#include <QtCore/QObject>

#include <functional>

class QTimer;

class TLiveChange : public QObject {
public:
    TLiveChange(QObject* Parent, std::function<void()> Apply);
    void Changed(bool Later = false);
    bool Pending = false; // set while the dialog fills its controls

private:
    std::function<void()> FApply;
    QTimer* FTimer = nullptr;
};
