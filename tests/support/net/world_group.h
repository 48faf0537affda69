#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/transport/memory_network.h"
#include "support/common/test_world.h"

namespace vorrak {

// Several programs in one test: worlds on one MemoryNetwork and one calendar, stepped in the order they
// were added. None is current between steps, so act inside one with `In(world, ...)`.
class WorldGroup {
 public:
  explicit WorldGroup(std::int64_t seed = 1);
  ~WorldGroup();

  // Unless the options say otherwise, it gets a seed of its own and the group's present date.
  LoggedWorld& Add(WorldOptions options = {}, std::string address = "127.0.0.1");
  // Ends a world, as when its process exits. A world that quits is only cut off and no longer stepped.
  void Remove(World& world);

  void StepFrames(int count = 1);
  void StepSeconds(double seconds);
  // Whether `done` came true within that many seconds.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double seconds = 10);

  MemoryNetwork network;
  double frameSeconds = LoggedWorld::kFrame;

 private:
  std::int64_t nextSeed;
  std::vector<std::unique_ptr<LoggedWorld>> worlds;
};

// Runs `work` with that world as the current one, and gives its result.
template <class Work>
decltype(auto) In(World& world, Work&& work) {
  const World::Scope scope(world);
  return work();
}

}  // namespace vorrak
