/*
 * Drives the steps from one coroutine on the host. The public methods mostly just change the
 * state, which Run reads after each wait.
 */
#include "core/pausable_routine.h"

#include "core/log.h"

namespace vorrak {

void PausableRoutine::Assign(Steps newSteps) {
  if (HasHost()) steps = std::move(newSteps);
}

void PausableRoutine::Start() {
  if (!HasHost()) return;
  if (!steps)
    return Log::Warning(host->Host(), "No steps have been given to the routine on {}", host->Host().Name());
  state = State::Running;
  // After a stop whose wait is not yet over, the old coroutine simply carries on, so two never
  // share the steps.
  if (run.IsRunning()) return;
  const Handle self(this);
  const Routine started = host->StartRoutine(Run());
  // The first step may already have destroyed this object.
  if (self) run = started;
}

void PausableRoutine::Resume() {
  if (state == State::Paused) state = State::Running;
}

void PausableRoutine::Stop(bool forceEvent) {
  state = State::Stopped;
  isForcingEvent = forceEvent;
}

bool PausableRoutine::HasHost() const {
  if (!host) Log::Warning("The host component given to the routine no longer exists");
  return static_cast<bool>(host);
}

Task PausableRoutine::Run() {
  const Handle self(this);
  while (self && state != State::Stopped) {
    std::optional<Wait> wait = state == State::Paused ? NextFrame() : steps();
    if (wait) {
      // While paused, this waits a frame at a time without calling the steps.
      co_await *wait;
    } else if (self && state != State::Stopped) {
      Stop(true);
    }
  }
  if (!self) co_return;
  // Moved out first, so that a handler can subscribe anew for the next end or destroy this object.
  const Event<> subscribers = std::exchange(Finished, {});
  if (isForcingEvent) subscribers.Raise();
}

}  // namespace vorrak
