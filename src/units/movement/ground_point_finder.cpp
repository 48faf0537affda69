/*
 * Casts rays straight down; a miss gives back the given point when looking for ground, and zero
 * when looking for floor.
 */
#include "units/movement/ground_point_finder.h"

#include "engine/physics/physics.h"

namespace vorrak {
namespace {

constexpr float kGroundReach = 512;
constexpr float kFloorReach = 1000;
// Keeps a decal from flickering in the floor.
constexpr float kFloorClearance = 0.02f;

}  // namespace

Vec3 GroundPointFinder::GetGroundPointUnder(Vec3 point) {
  const auto hit = Physics::Raycast({point, -kUp}, kGroundReach);
  return hit ? hit->point : point;
}

Vec3 GroundPointFinder::GetGroundPoint(const GameObject& object) {
  return GetGroundPointUnder(object.Position());
}

Vec3 GroundPointFinder::GetFloorPositionFromPoint(Vec3 point) {
  // Starting one unit higher lets a point lying on the floor, or slightly beneath it, still hit
  // it.
  const auto hit = Physics::Raycast({point + kUp, -kUp}, kFloorReach, Layers::Mask("RelicValidationZone"));
  return hit ? hit->point + kUp * kFloorClearance : Vec3{};
}

}  // namespace vorrak
