/*
 * Steps several worlds by turns on one shared network. In each frame every world that has not quit
 * takes one step, in the order in which they were added. A world that has quit keeps its place
 * until it is removed or the group ends.
 */
#include "support/net/world_group.h"

#include <cmath>

namespace vorrak {

// Seed 1 gives its worlds the seeds 1000, 1001 and so on, and seed 2 starts at 2000.
WorldGroup::WorldGroup(std::int64_t seed) : network(seed), nextSeed(seed * 1000) {}

WorldGroup::~WorldGroup() {
  while (!worlds.empty()) worlds.pop_back();
}

LoggedWorld& WorldGroup::Add(WorldOptions options, std::string address) {
  if (!options.seed) options.seed = nextSeed++;
  for (const auto& world : worlds) {
    // A world added later takes the current time of the first world still running, so their
    // calendars agree.
    if (!options.startDate && !world->HasQuit()) options.startDate = In(*world, Time::UtcNow);
  }
  LoggedWorld& world = *worlds.emplace_back(std::make_unique<LoggedWorld>(std::move(options)));
  network.Join(world, std::move(address));
  return world;
}

void WorldGroup::Remove(World& world) {
  std::erase_if(worlds, [&](const auto& held) { return held.get() == &world; });
}

void WorldGroup::StepFrames(int count) {
  for (; count > 0; --count) {
    // By index, because a frame may add a world, as when a match server is started.
    for (std::size_t i = 0; i < worlds.size(); ++i) {
      if (!worlds[i]->HasQuit()) worlds[i]->Step(frameSeconds);
    }
  }
}

void WorldGroup::StepSeconds(double seconds) {
  StepFrames(static_cast<int>(std::lround(seconds / frameSeconds)));
}

bool WorldGroup::StepUntil(const std::function<bool()>& done, double seconds) {
  // `done` is asked before the time is checked, so it gets one chance even with zero seconds.
  for (double elapsed = 0; !done(); elapsed += frameSeconds) {
    if (elapsed >= seconds) return false;
    StepFrames();
  }
  return true;
}

}  // namespace vorrak
