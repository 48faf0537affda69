// The calendar rules of the lobby's timed rewards, apart from any screen.
#pragma once

#include <optional>
#include <vector>

#include "engine/clock.h"

namespace vorrak {

// What a countdown label shows of a duration. Seconds are dropped, so the minutes of a duration that is not
// whole are its minutes plus one, and run from 1 to 60.
struct ShownTimeLeft {
  int hours = 0;
  int minutes = 0;

  bool operator==(const ShownTimeLeft&) const = default;
};
ShownTimeLeft RoundedUpTimeLeft(DateTime::duration timeLeft);
// Hours and minutes of the duration as they stand, without rounding.
ShownTimeLeft TimeLeftAsIs(DateTime::duration timeLeft);

// The moment from which a new daily login reward may be asked for: the latest time the lobby's clock
// passed the reset hour, expressed in the lobby's time as the stored last login is.
DateTime DailyLoginResetTime(DateTime utcNow, int timeZoneOffsetHours, int resetHour);

// Which entries of a login calendar of `count` rewards are shown when `day` (from 0) was granted.
struct CalendarWindow {
  std::optional<int> previous;
  int today = 0;
  // Absent when nothing follows.
  std::optional<std::vector<int>> upcoming;
};
std::optional<CalendarWindow> CalendarAround(int day, int count, int daysToPreview);

// Midnight UTC at the start of the next day.
DateTime NextUtcMidnight(DateTime utcNow);

}  // namespace vorrak
