/*
 * Runs a countdown as a routine that adds up frame time, reports seconds and minutes on the way
 * and ends by raising Finished once.
 */
#include "core/timed_scheduler.h"

#include "core/log.h"

namespace vorrak {

TimedScheduler::TimedScheduler(Object& host, Duration interval)
    : startTime(Time::UtcNow()), activationTime(startTime + interval) {
  if (interval < Duration::zero()) Log::Error("Cannot take a DateTime before DateTime.Now");
  host.StartRoutine(Run(this));
}

TimedScheduler::TimedScheduler(Object& host, DateTime activationTime)
    : TimedScheduler(host, activationTime - Time::UtcNow()) {}

DateTime TimedScheduler::GetDateOnDayFromNow(std::chrono::weekday day) {
  const auto today = std::chrono::floor<std::chrono::days>(Time::UtcNow());
  // Weekday subtraction wraps round to 0 to 6 days, so on a Wednesday, Monday is 5 days ahead.
  return today + (day - std::chrono::weekday(today));
}

// A subscriber may replace the scheduler, so `self` is tested again after every event.
Task TimedScheduler::Run(Handle<TimedScheduler> self) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(self->activationTime - self->startTime);
  double elapsed = 0;
  double lastSecond = 0;
  double lastMinute = 0;
  const auto isRunning = [&] { return self && self->isActive; };
  const auto report = [&](Event<Duration> TimedScheduler::* event, double period, double& last) {
    if (!isRunning() || elapsed - last < period || !((*self).*event).HasSubscribers()) return;
    // Takes the elapsed time itself, not a multiple of the period, so a long frame gives one
    // report: a step from 0.9 to 3.2 raises EverySecond once, and not again before 4.2.
    last = elapsed;
    ((*self).*event).Raise(self->GetTimeLeftTillActivation());
  };

  while (isRunning()) {
    elapsed += Time::Delta();
    report(&TimedScheduler::EverySecond, 1, lastSecond);
    report(&TimedScheduler::EveryMinute, 60, lastMinute);
    if (isRunning() && elapsed >= static_cast<double>(total.count()) && self->Finished.HasSubscribers()) {
      // Cleared before the raise, so the loop ends even if the subscriber leaves this scheduler
      // alive.
      self->isActive = false;
      self->Finished.Raise();
    }
    co_await NextFrame();
  }
}

}  // namespace vorrak
