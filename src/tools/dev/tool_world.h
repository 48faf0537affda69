#pragma once

#include <functional>

#include "engine/world.h"

namespace vorrak {

// A developer tool's world on a virtual clock, whose log goes to the terminal: notes to the standard
// output, warnings and errors to the standard error stream.
class ToolWorld : public World {
 public:
  static constexpr double kFrame = 1.0 / 30;

  explicit ToolWorld(WorldOptions options = {});

  // Runs frames until `done` or the time is up. Returns whether it came true.
  bool StepUntil(const std::function<bool()>& done, double seconds);
  void StepFrames(int count);

 private:
  static WorldOptions WithTerminalLog(WorldOptions options);

  Scope scope{*this};
};

}  // namespace vorrak
