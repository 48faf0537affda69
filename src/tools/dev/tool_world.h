// What the developer commands of vorrak-tools share: their world, and the reading of their arguments.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"

namespace vorrak {

class Device;
class GameObject;

// A developer tool's world on a virtual clock, whose log goes to the terminal: notes to the standard
// output, warnings and errors to the standard error stream.
class ToolWorld : public World {
 public:
  static constexpr double kFrame = 1.0 / 30;
  // Long enough for a node's transition, a click or a tap to take effect.
  static constexpr int kSettleFrames = 3;

  explicit ToolWorld(WorldOptions options = {});

  // Runs frames until `done` or the time is up. Returns whether it came true.
  bool StepUntil(const std::function<bool()>& done, double seconds);
  void StepFrames(int count);

 private:
  static WorldOptions WithTerminalLog(WorldOptions options);

  Scope scope{*this};
};

// A template by its asset path, or a YAML file by its path.
GameObject& InstantiateFrom(const std::string& source);

// Takes "--picture FILE.png" out of the arguments.
std::optional<std::string> TakePicturePath(std::vector<std::string>& arguments);

// Draws the world off screen, for a picture of how it ended; none without a picture to take.
std::unique_ptr<Device> OffscreenDevice(World& world, const std::optional<std::string>& picture);

// A point on the screen, in pixels, from two arguments.
Vec2 ParseScreenPoint(const std::string& x, const std::string& y);

}  // namespace vorrak
