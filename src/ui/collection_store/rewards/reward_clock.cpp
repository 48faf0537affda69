/*
 * Turns instants and durations into what the timed rewards need: countdown figures, reset moments
 * and the slice of a login calendar around one day.
 */
#include "ui/collection_store/rewards/reward_clock.h"

#include <algorithm>

namespace vorrak {

using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::minutes;

ShownTimeLeft TimeLeftAsIs(DateTime::duration timeLeft) {
  const auto wholeHours = duration_cast<hours>(timeLeft);
  const auto wholeMinutes = duration_cast<minutes>(timeLeft - wholeHours);
  // Whole days are dropped: 50 hours shows as 2.
  return {.hours = static_cast<int>(wholeHours.count() % 24),
          .minutes = static_cast<int>(wholeMinutes.count())};
}

ShownTimeLeft RoundedUpTimeLeft(DateTime::duration timeLeft) {
  ShownTimeLeft shown = TimeLeftAsIs(timeLeft);
  // The extra minute does not carry into the hours: 1 h 59 min 30 s becomes 1 h 60 min.
  ++shown.minutes;
  return shown;
}

DateTime DailyLoginResetTime(DateTime utcNow, int timeZoneOffsetHours, int resetHour) {
  // Shifting back by the reset hour makes a day begin there: with reset hour 5, a local 03:00
  // gives 05:00 yesterday.
  return StartOfDay(utcNow + hours(timeZoneOffsetHours) - hours(resetHour)) + hours(resetHour);
}

std::optional<CalendarWindow> CalendarAround(int day, int count, int daysToPreview) {
  if (day < 0 || day >= count) return std::nullopt;
  CalendarWindow window{.today = day};
  // The second day has no previous entry either: the first day's reward is not shown again.
  if (day >= 2) window.previous = day - 1;
  // daysToPreview counts today as well, hence the minus one.
  const int following = std::min(count - day - 1, daysToPreview - 1);
  if (following >= 1) {
    window.upcoming.emplace();
    for (int next = 1; next <= following; ++next) window.upcoming->push_back(day + next);
  }
  return window;
}

DateTime NextUtcMidnight(DateTime utcNow) {
  return StartOfDay(utcNow) + hours(24);
}

}  // namespace vorrak
