#pragma once
// The frame both custom effect dialogs share: the "enabled" box that shows
// or hides every other control, the grid of values, OK and Cancel, and the
// live call that lets the object show each change at once.

#include <QtWidgets/QDialog>

#include <functional>
#include <vector>

#include "dialogs/LiveChange.h"

class QCheckBox;
class QGridLayout;
class QSlider;

class TfrmCustomEffect : public QDialog {
    Q_OBJECT
public:
    QCheckBox* chkEnable = nullptr;

protected:
    explicit TfrmCustomEffect(QWidget* Parent);
    // After the subclass filled Grid and Parts with its values.
    void FinishLayout(bool Enabled);
    // Tells the live call now, or (Later) once changes stop for 60 ms.
    void Changed(bool Later = false) { FLive->Changed(Later); }
    virtual void ApplyLive() = 0;
    // A slider goes live when let go, or at once when keys or a click on
    // its groove moved it.
    void GoLiveOnRelease(QSlider* Slider);

    QGridLayout* Grid = nullptr;
    std::vector<QWidget*> Parts; // hidden with the box unchecked
    TLiveChange* FLive = nullptr; // Pending while the controls are filled

private:
    void ShowParts();
};
