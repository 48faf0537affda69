#include "engine/asset_check.h"
#include "engine/engine.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

int Run(const std::vector<std::string>& arguments) {
  World world({.checksAssets = true});
  const World::Scope scope(world);
  std::size_t faults = 0;
  for (const std::string& prefix : arguments.empty() ? std::vector<std::string>{""} : arguments) {
    for (const std::string& fault : CheckAssets(prefix)) {
      fmt::print(stderr, "{}\n", fault);
      ++faults;
    }
  }
  fmt::print("Asset faults: {}\n", faults);
  return faults == 0 ? 0 : 1;
}

}  // namespace

VORRAK_TOOL({"check-assets", "[PATH PREFIX]...",
             "Loads every asset and reports what is malformed or dangling", &Run});

}  // namespace vorrak
