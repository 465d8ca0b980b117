/*
 * Provides the process-wide system clock and turns a date-time into the day-count number stored in
 * item tables, as a double or as cell text.
 */
#include "gallery/GalleryClock.h"

#include "common/KaStrUtils.h"

namespace {

class TSystemClock : public TGalleryClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

constexpr double MsecsPerDay = 86'400'000.0;

} // namespace

const TGalleryClock& SystemClock()
{
    // Built once on first call and kept until the program ends.
    static const TSystemClock clock;
    return clock;
}

double DateTimeNumber(const QDateTime& Time)
{
    static const QDate epoch(1899, 12, 30);
    // Uses the QDateTime's own date and time without zone conversion; 31 December 1899 at 12:00
    // gives 1 + 43,200,000 / 86,400,000 = 1.5.
    return double(epoch.daysTo(Time.date())) + Time.time().msecsSinceStartOfDay() / MsecsPerDay;
}

QString DateTimeNumberText(const QDateTime& Time)
{
    return ka::FloatToCellText(DateTimeNumber(Time));
}
