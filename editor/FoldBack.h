#pragma once
// The fold-back of drop-down lists and of an unfolded style panel: every
// half second it looks where the pointer is, and once it is outside all the
// widgets it keeps open, it stops and reports FoldedBack.

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class TFoldBack : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 500;

    explicit TFoldBack(QObject* Parent = nullptr);

    // Starts (or restarts) watching; Keep are the widgets whose area keeps
    // the list open (the owner panel and the drop-down).
    void Start(std::vector<QWidget*> Keep);
    void Stop();
    bool IsActive() const { return FTimer.isActive(); }
    // Where the pointer is, in screen coordinates (the real cursor by default).
    void SetPointerSource(std::function<QPoint()> Source) { FPointer = std::move(Source); }

Q_SIGNALS:
    void FoldedBack();

private:
    void Tick();

    QTimer FTimer;
    std::vector<QPointer<QWidget>> FKeep;
    std::function<QPoint()> FPointer;
};
