#pragma once

#include <QDateTime>

#include <vector>

// Which kept versions of one text stay: every version of the last 7 days, then the newest of each day
// for 3 months, then the newest of each month, and always the newest 20 whatever their age.
namespace store::history {

inline constexpr int kAlwaysKept = 20;
inline constexpr int kEveryVersionDays = 7;
inline constexpr int kDailyMonths = 3;

// `newestFirst`: the times of one text's versions, newest first. Returns true for each one that stays.
// Days and months are counted in local time, as the user lives them.
std::vector<bool> versionsKept(const std::vector<QDateTime>& newestFirst, const QDateTime& now);

} // namespace store::history
