/*
 * Converts dates to and from text and answers questions about time from the current world.
 * ParseDate checks the shape of the text before it picks numbers out of it, and the later steps
 * count on that. The clocks in seconds read World::Current, while the calendar clocks also work
 * without a world. A world with a starting date replaces the machine's clock for both UtcNow and
 * LocalNow.
 */
#include "engine/clock.h"

#include <ctime>

#include "engine/text.h"
#include "engine/world.h"

namespace vorrak {
namespace {

namespace chrono = std::chrono;

// Whether `text` has a digit wherever `shape` has a 9, and the same character elsewhere.
bool HasShape(std::string_view text, std::string_view shape) {
  // Texts of different length are unequal, so one that is cut short fails here as well.
  return std::ranges::equal(text, shape,
                            [](char c, char s) { return s == '9' ? c >= '0' && c <= '9' : c == s; });
}

int NumberAt(std::string_view text, std::size_t at, std::size_t digits = 2) {
  // Takes the result without a check, so call it only on places that HasShape has found to be
  // digits.
  return *ParseInt(text.substr(at, digits));
}

}  // namespace

std::string DateText(DateTime time) {
  // Rounds down, not towards zero, so one second before 1970 falls on 1969-12-31 at 23:59:59.
  const auto day = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss clock(chrono::floor<chrono::seconds>(time - day));
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", int{date.year()}, unsigned{date.month()},
                     unsigned{date.day()}, clock.hours().count(), clock.minutes().count(),
                     clock.seconds().count());
}

std::optional<DateTime> ParseDate(std::string_view text) {
  text = Trim(text);
  if (text.ends_with('Z')) text.remove_suffix(1);
  if (!HasShape(text.substr(0, 10), "9999-99-99")) return std::nullopt;
  const auto date = chrono::year(NumberAt(text, 0, 4)) / NumberAt(text, 5) / NumberAt(text, 8);
  // The shape lets through dates such as 2017-02-30, which are refused here.
  if (!date.ok()) return std::nullopt;
  const DateTime midnight = chrono::sys_days(date);
  if (text.size() == 10) return midnight;

  // There is an eleventh character, as the date filled ten and a text of just ten has returned.
  if ((text[10] != ' ' && text[10] != 'T') || !HasShape(text.substr(11, 8), "99:99:99")) return std::nullopt;
  const int hour = NumberAt(text, 11), minute = NumberAt(text, 14), second = NumberAt(text, 17);
  const std::string_view rest = text.substr(19);
  const bool isFraction = rest.starts_with('.') && rest.find_first_not_of("0123456789", 1) == rest.npos;
  if (hour > 23 || minute > 59 || second > 59 || !(rest.empty() || isFraction)) return std::nullopt;
  // An empty `rest` counts as 0, and ".25" adds 250000 microseconds.
  return midnight + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second) +
         chrono::microseconds(RoundHalfAway(ParseDouble(rest).value_or(0) * 1e6));
}

DateTime StartOfDay(DateTime time) {
  return chrono::floor<chrono::days>(time);
}

float Time::Delta() {
  return World::Current().gameDelta;
}

double Time::Now() {
  return World::Current().gameTime;
}

float Time::RealDelta() {
  return World::Current().realDelta;
}

double Time::Real() {
  return World::Current().realTime;
}

std::int64_t Time::Frame() {
  return World::Current().frame;
}

float Time::Scale() {
  return World::Current().timeScale;
}

void Time::SetScale(float scale) {
  World::Current().timeScale = std::max(scale, 0.0f);
}

DateTime Time::UtcNow() {
  const World* world = World::CurrentIfAny();
  if (!world || !world->options.startDate)
    return chrono::floor<chrono::microseconds>(chrono::system_clock::now());
  // Runs on real time, so the time scale does not slow or stop it.
  return *world->options.startDate +
         chrono::round<chrono::microseconds>(chrono::duration<double>(world->realTime));
}

DateTime Time::LocalNow() {
  const World* world = World::CurrentIfAny();
  // The virtual clock has no zone, which keeps the machine's own zone out of it.
  if (world && world->options.startDate) return UtcNow();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The offset is in seconds east of UTC, with daylight saving as it stands now.
  return UtcNow() + chrono::seconds(local.tm_gmtoff);
}

}  // namespace vorrak
