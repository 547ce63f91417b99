#include "store/HistoryRules.h"

#include <QDate>

namespace store::history {

namespace {

// The period a version falls into past the first week: its day, or its month once past 3 months.
// Two versions of the same period keep only the newer.
qint64 periodOf(const QDateTime& when, const QDateTime& now) {
    const QDate day = when.toLocalTime().date();
    if (when >= now.addMonths(-kDailyMonths))
        return day.toJulianDay();
    // Months get numbers far from any Julian day, so a day and a month never compare equal.
    return -(qint64(day.year()) * 12 + day.month());
}

} // namespace

std::vector<bool> versionsKept(const std::vector<QDateTime>& newestFirst, const QDateTime& now) {
    std::vector<bool> kept(newestFirst.size(), false);
    const QDateTime weekAgo = now.addDays(-kEveryVersionDays);
    bool havePeriod = false;
    qint64 lastPeriod = 0;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        const QDateTime& when = newestFirst[i];
        if (when >= weekAgo) {
            kept[i] = true;
            continue;
        }
        // Newest first: the first version met in a period is its newest, and the newest 20 stand for
        // their periods too.
        const qint64 period = periodOf(when, now);
        kept[i] = i < std::size_t(kAlwaysKept) || !havePeriod || period != lastPeriod;
        havePeriod = true;
        lastPeriod = period;
    }
    return kept;
}

} // namespace store::history
