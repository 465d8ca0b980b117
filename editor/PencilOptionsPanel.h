#pragma once
// The pencil stroke tool's options: whether new strokes stay editable
// objects, and whether they are thinned of jitter.

#include <QtWidgets/QWidget>

class QCheckBox;

class TPencilOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPencilOptionsPanel(QWidget* Parent = nullptr);

    // Shows the two switches, reporting nothing.
    void Show(bool Editable, bool Debounce);
    QCheckBox* EditableBox() const { return FEditable; }
    QCheckBox* DebounceBox() const { return FDebounce; }

Q_SIGNALS:
    void EditableChanged(bool On);
    void DebounceChanged(bool On);

private:
    bool FPending = false;
    QCheckBox* FEditable = nullptr;
    QCheckBox* FDebounce = nullptr;
};
