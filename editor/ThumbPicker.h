#pragma once
// A drop-down panel of thumbnails under a list button (shadows,
// reflections, gradients, brush tips). It opens under the button, marks the
// current entry, reports the entry clicked and folds back once the pointer
// has left both the owner panel and the drop-down.

#include "editor/FoldBack.h"

#include <QtGui/QIcon>
#include <QtWidgets/QFrame>

#include <vector>

class QGridLayout;
class QToolButton;

struct TThumbEntry {
    QIcon Icon;
    QString Tip;
    int Value = 0;
    // Shown as text (the "Custom..." entry) instead of a thumbnail.
    QString Caption;
};

class TThumbPicker : public QFrame {
    Q_OBJECT
public:
    // Owner: the panel whose area keeps the drop-down open besides itself.
    explicit TThumbPicker(QWidget* Owner);

    // Fills the drop-down and shows it under Button; the entry whose value
    // is Marked is shown down.
    void Open(QToolButton* Button, const std::vector<TThumbEntry>& Entries, int Marked, int Columns, QSize IconSize);
    int EntryCount() const { return int(FButtons.size()); }
    QToolButton* Entry(int Index) const { return FButtons[size_t(Index)]; }
    // The entry that reports Value, or null.
    QToolButton* EntryOfValue(int Value) const;
    TFoldBack& FoldBack() { return FFoldBack; }

Q_SIGNALS:
    void Chosen(int Value);

protected:
    void hideEvent(QHideEvent* Event) override;

private:
    void Clear();

    QWidget* FOwner;
    QToolButton* FButton = nullptr;
    QGridLayout* FGrid;
    std::vector<QToolButton*> FButtons;
    std::vector<int> FValues;
    TFoldBack FFoldBack;
};
