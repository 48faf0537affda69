#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorrak {

// A calendar instant without a time zone. Microseconds, so that the year 1 fits.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

inline constexpr DateTime kEarliestDate = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

// "2017-04-09 18:05:33Z": the one form in which all programs store and exchange times.
std::string DateText(DateTime time);
// Also takes a 'T' for the blank, fractions of a second, no 'Z', or a date alone.
std::optional<DateTime> ParseDate(std::string_view text);
// Midnight at the start of that day.
DateTime StartOfDay(DateTime time);

// The current world's clocks, in seconds. They stand still during a frame.
class Time {
 public:
  // Game time follows the time scale.
  static float Delta();
  static double Now();
  static float RealDelta();
  static double Real();
  static std::int64_t Frame();

  static float Scale();
  static void SetScale(float scale);

  // The machine's clock, or a virtual one when the world was given a starting date.
  static DateTime UtcNow();
  static DateTime LocalNow();
};

}  // namespace vorrak
