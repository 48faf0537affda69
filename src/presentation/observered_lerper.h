#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/curve.h"
#include "engine/object.h"

namespace vorrak {

// Calls a step with a progress from 0 to 1 over a duration, beginning two frames after Start. The last
// step usually passes 1 by a part of a frame. Copies stand for the same lerper.
class ObserveredLerper {
 public:
  struct Settings {
    std::function<void(float progress)> step;
    float duration = 1;
    float startDelay = 0;
    float endDelay = 0;
    std::function<void()> startAction;
    std::function<void()> endAction;
    // Shapes the progress.
    std::optional<Curve> curve;
  };

  // One that does nothing, to be replaced.
  ObserveredLerper() = default;
  // Its runs are routines of `host`.
  ObserveredLerper(Object& host, Settings settings);

  ObserveredLerper& Start();
  // No further step and no end action. The flags stay as they are.
  void Stop();

  bool Started() const;
  bool Finished() const;
  bool IsRunning() const { return Started() && !Finished(); }

 private:
  struct State;

  static Task Run(std::shared_ptr<State> state);

  std::shared_ptr<State> state;
};

}  // namespace vorrak
