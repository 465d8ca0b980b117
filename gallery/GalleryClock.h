#pragma once
// The gallery's idea of "now": when pictures were added and whether today's
// backup is made. Tests put in a clock of their own.

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TGalleryClock {
public:
    virtual ~TGalleryClock() = default;
    virtual QDateTime Now() const = 0;
};

// The system's local time.
const TGalleryClock& SystemClock();

// A clock that says what it is told.
class TFixedClock : public TGalleryClock {
public:
    explicit TFixedClock(QDateTime Time) : FTime(std::move(Time)) {}
    QDateTime Now() const override { return FTime; }
    void Set(QDateTime Time) { FTime = std::move(Time); }

private:
    QDateTime FTime;
};

// Date-time numbers as the item tables keep them: days since 30 December
// 1899 with the time of day as the fraction, written with "." as decimal
// separator.
double DateTimeNumber(const QDateTime& Time);
QString DateTimeNumberText(const QDateTime& Time);
