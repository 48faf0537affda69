#include "tools/dev/tool_world.h"

#include <fmt/format.h>

namespace vorrak {

ToolWorld::ToolWorld(WorldOptions options) : World(WithTerminalLog(std::move(options))) {}

WorldOptions ToolWorld::WithTerminalLog(WorldOptions options) {
  options.isEditor = true;
  if (!options.log) {
    options.log = [](LogLevel level, std::string_view line) {
      fmt::print(level == LogLevel::Info ? stdout : stderr, "{}\n", line);
    };
  }
  return options;
}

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

}  // namespace vorrak
