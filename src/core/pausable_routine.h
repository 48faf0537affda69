#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"

namespace vorrak {

// A sequence of steps on a host component that can be paused, resumed and stopped, and that reports its
// end. A pause or a stop takes effect when the current wait is over.
class PausableRoutine : public Object {
 public:
  enum class State { Running, Paused, Stopped };
  // Does the next step and gives the wait that follows it, or nothing when no step is left.
  using Steps = std::function<std::optional<Wait>()>;

  explicit PausableRoutine(Component& host, Steps steps = {}) : host(host), steps(std::move(steps)) {}
  ~PausableRoutine() override { run.Stop(); }

  State CurrentState() const { return state; }
  void Assign(Steps newSteps);
  // After a stop, goes on from the step that was next.
  void Start();
  void Pause() { state = State::Paused; }
  void Resume();
  // Only with `forceEvent` does a stop raise Finished.
  void Stop(bool forceEvent);

  // Loses its subscribers at every end.
  Event<> Finished;

 private:
  bool HasHost() const;
  Task Run();

  Handle<Component> host;
  Steps steps;
  Routine run;
  State state = State::Running;
  bool isForcingEvent = false;
};

}  // namespace vorrak
