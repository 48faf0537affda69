/*
 * Once a frame, in the navigation phase, this moves obstacles and agents to the area whose ground
 * is nearest, then steps the areas by the frame's time. An area is made when its name is first
 * asked for. Its bit mirrors its index, so the mask of a ground hit leads straight back to it;
 * areas are only appended, which keeps the two in step.
 */
#include "engine/navigation/nav_system.h"

#include <bit>
#include <chrono>
#include <stdexcept>

#include "engine/world.h"

namespace vorrak {
namespace {

// How far from the ground an agent or obstacle may be and still belong to it.
constexpr float kReach = 6;

}  // namespace

NavSystem::NavSystem() {
  World::Current().On(FramePhase::Navigation).Add(*this, &NavSystem::Step);
}

NavArea* NavSystem::Find(std::string_view name) const {
  for (const auto& area : areas) {
    if (area->name == name) return area.get();
  }
  return nullptr;
}

NavArea& NavSystem::FindOrAdd(const std::string& name) {
  if (NavArea* area = Find(name)) return *area;
  // A mask has 32 bits, one for each area; a 33rd would need a shift by 32, which is undefined.
  if (areas.size() == 32) throw std::length_error("there are too many navigation areas");
  return *areas.emplace_back(std::make_unique<NavArea>(name, 1u << areas.size()));
}

NavArea* NavSystem::AreaBeneath(Vec3 point, std::uint32_t mask) const {
  const std::optional<NavHit> hit = Navigation::SampleGround(point, kReach, mask);
  // The third area has the mask 1 << 2 = 4, and the two zeros below that bit give index 2 again.
  return hit ? areas[std::countr_zero(hit->mask)].get() : nullptr;
}

void NavSystem::Add(NavAgent& agent) {
  agents.push_back(&agent);
  Place(agent);
}

void NavSystem::Remove(NavAgent& agent) {
  std::erase(agents, &agent);
  if (agent.area) agent.area->Remove(agent);
}

void NavSystem::Add(NavObstacle& obstacle) {
  obstacles.push_back(&obstacle);
}

void NavSystem::Remove(NavObstacle& obstacle) {
  std::erase(obstacles, &obstacle);
  if (obstacle.area) obstacle.area->Remove(obstacle);
  // Otherwise an obstacle added again at the same place would look carved already, and Place would
  // skip it.
  obstacle.carvedAt.reset();
}

void NavSystem::Place(NavAgent& agent) const {
  constexpr float kMovedByHand = 0.01f;
  // Height is left out, so rising or sinking alone does not move an agent to another area. One
  // without an area is tried again at each step.
  if (agent.area && glm::distance(Flat(agent.placedAt), Flat(agent.Position())) < kMovedByHand) return;
  if (agent.area) agent.area->Remove(agent);
  if (NavArea* area = AreaBeneath(agent.Position(), agent.areaMask)) area->Add(agent);
}

void NavSystem::Place(NavObstacle& obstacle) const {
  // With a threshold of 0.5, a drift of 0.3 keeps the old hole, but a changed radius cuts a new
  // one at any distance.
  if (obstacle.carvedAt && obstacle.carvedRadius == obstacle.radius &&
      glm::distance(*obstacle.carvedAt, obstacle.Position()) <= obstacle.moveThreshold) {
    return;
  }
  if (obstacle.area) obstacle.area->Remove(obstacle);
  NavArea* area = AreaBeneath(obstacle.Position(), Navigation::kAllAreas);
  if (!area) return;
  area->Add(obstacle);
  obstacle.carvedAt = obstacle.Position();
  obstacle.carvedRadius = obstacle.radius;
}

void NavSystem::Step() {
  const auto start = std::chrono::steady_clock::now();
  for (NavObstacle* obstacle : obstacles) Place(*obstacle);
  for (NavAgent* agent : agents) Place(*agent);
  for (const auto& area : areas) area->Step(Time::Delta());
  secondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vorrak
