/*
 * Gives developer commands a world that they step by hand, along with helpers that read their
 * arguments and make what they run on. Time passes only in frames of kFrame, through StepUntil and
 * StepFrames.
 */
#include "tools/dev/tool_world.h"

#include <fmt/format.h>

#include <algorithm>

#include "device/device.h"
#include "engine/data/value.h"
#include "engine/engine.h"
#include "engine/files.h"

namespace vorrak {

ToolWorld::ToolWorld(WorldOptions options) : World(WithTerminalLog(std::move(options))) {}

// The editor flag is forced on whatever the caller passed, but a caller's own log is kept.
WorldOptions ToolWorld::WithTerminalLog(WorldOptions options) {
  options.isEditor = true;
  if (!options.log) {
    options.log = [](LogLevel level, std::string_view line) {
      fmt::print(level == LogLevel::Info ? stdout : stderr, "{}\n", line);
    };
  }
  return options;
}

// The condition is tested before each frame and once more after the last, so 0 seconds still gives
// an answer without a frame. Frames are whole: 0.05 seconds at 1/30 runs two.
bool ToolWorld::StepUntil(const std::function<bool()>& done, double seconds) {
  for (double left = seconds; left > 0; left -= kFrame) {
    if (done()) return true;
    Step(kFrame);
  }
  return done();
}

void ToolWorld::StepFrames(int count) {
  for (int i = 0; i < count; ++i) Step(kFrame);
}

GameObject& InstantiateFrom(const std::string& source) {
  if (!source.ends_with(".yaml")) return Instantiate(Template(source));
  const std::optional<std::string> text = ReadWholeFile(source);
  if (!text) throw std::invalid_argument(fmt::format("{}: cannot be read", source));
  return Instantiate(Value::ParseYaml(*text, source));
}

std::optional<std::string> TakePicturePath(std::vector<std::string>& arguments) {
  const auto option = std::ranges::find(arguments, "--picture");
  if (option == arguments.end()) return std::nullopt;
  if (option + 1 == arguments.end()) throw std::invalid_argument("--picture needs a file");
  // The path is copied before the erase, which invalidates the iterator. What remains is
  // positional: "room --picture a.png 5" leaves "room 5".
  std::string path = *(option + 1);
  arguments.erase(option, option + 2);
  return path;
}

std::unique_ptr<Device> OffscreenDevice(World& world, const std::optional<std::string>& picture) {
  if (!picture) return nullptr;
  return std::make_unique<Device>(
      world, DeviceOptions{.window = {.isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false});
}

Vec2 ParseScreenPoint(const std::string& x, const std::string& y) {
  const std::optional<double> across = ParseDouble(x);
  const std::optional<double> down = ParseDouble(y);
  if (!across || !down) throw std::invalid_argument("a screen point is two numbers");
  return {*across, *down};
}

}  // namespace vorrak
