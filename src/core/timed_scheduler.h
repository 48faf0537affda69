#pragma once

#include <chrono>

#include "engine/clock.h"
#include "engine/event.h"

namespace vorrak {

// A countdown to a moment in UTC that runs as a routine of `host`, and ends with the host or with this.
// Its end is decided by summed frame time; the time left that it reports is read from the clock.
class TimedScheduler : public Object {
 public:
  using Duration = DateTime::duration;

  TimedScheduler(Object& host, Duration interval);
  TimedScheduler(Object& host, DateTime activationTime);
  TimedScheduler(const TimedScheduler&) = delete;

  void Stop() { isActive = false; }
  // Negative once the moment has passed.
  Duration GetTimeLeftTillActivation() const { return activationTime - Time::UtcNow(); }
  Duration GetTimeElapsedSinceActivation() const { return Time::UtcNow() - startTime; }

  // Midnight at the start of the next such day; today's, which has passed, for today's weekday.
  static DateTime GetDateOnDayFromNow(std::chrono::weekday day);

  // Each is given the time left.
  Event<Duration> EverySecond;
  Event<Duration> EveryMinute;
  // The countdown goes on past its moment until this has a subscriber.
  Event<> Finished;

 private:
  static Task Run(Handle<TimedScheduler> self);

  DateTime startTime;
  DateTime activationTime;
  bool isActive = true;
};

}  // namespace vorrak
