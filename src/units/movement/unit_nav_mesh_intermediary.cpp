/*
 * Steers a unit to a target with a navigation agent, or lets it stand as an obstacle that others
 * walk round. `SetPathfindingTarget` starts and stops the `Follow` routine, which renews the
 * destination each frame and picks another side of the target when the unit gets stuck. Agent and
 * obstacle must not be on together, so the two enabling methods switch each other off.
 * `Initialize` has to run before either of them.
 */
#include "units/movement/unit_nav_mesh_intermediary.h"

#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kAcceleration = 200;
constexpr float kAngularSpeed = 10000;
constexpr float kCarvingMoveThreshold = 0.2f;
constexpr float kLandingSearchRadius = 10;
// A unit that makes less than this share of its speed over this many seconds is stuck behind others.
constexpr float kStuckShare = 0.3f;
constexpr float kStuckSeconds = 0.4f;
// In degrees round the target, and how near to a place there must be room.
constexpr float kFlankStep = 30;
constexpr float kFlankSlack = 0.6f;

}  // namespace

VORRAK_TYPE(UnitNavMeshIntermediary);

void UnitNavMeshIntermediary::Initialize() {
  // The agent doubles as the mark of having been initialised, so a second call changes nothing.
  if (agent) return;
  unit = GetComponent<UnitInfo>();
  obstacle = Host().GetOrAddComponent<NavObstacle>();
  obstacle->moveThreshold = kCarvingMoveThreshold;
  // Has to be false here, as true would reach for the agent, which is not there yet.
  SetNavObstacleEnabledState(false);

  agent = Host().GetOrAddComponent<NavAgent>();
  agent->acceleration = kAcceleration;
  agent->angularSpeed = kAngularSpeed;
  agent->radius = unit->GetUnitRadius();
  agent->stoppingDistance = agent->radius / 3;
  RefreshMovementSpeed();
}

void UnitNavMeshIntermediary::SetPathfindingTarget(const Handle<GameObject>& target) {
  // A flank is a direction from one particular target and means nothing for the next.
  if (std::exchange(currentTarget, target) != target) flank.reset();
  if (target) {
    if (!following.IsRunning()) following = StartRoutine(Follow());
  } else if (following.IsRunning()) {
    following.Stop();
    SetNavAgentEnabledState(false);
  }
}

Task UnitNavMeshIntermediary::Follow() {
  // The unit's own hole has to close before its agent can stand there.
  SetNavObstacleEnabledState(false);
  co_await NextFrame();
  // The target may have gone during the frame waited.
  if (currentTarget) SetNavAgentEnabledState(true);
  Vec3 checkedAt = Position();
  double nextCheck = Time::Now() + kStuckSeconds;
  while (currentTarget) {
    if (Time::Now() >= nextCheck) {
      const float headway = glm::distance(std::exchange(checkedAt, Position()), Position());
      // At speed 5 the unit should cover 2 units between checks; below 0.6 it counts as stuck. If
      // no flank is open, it goes back to its own side.
      if (headway < agent->speed * kStuckSeconds * kStuckShare) flank = FindOpenFlank();
      nextCheck = Time::Now() + kStuckSeconds;
    }
    if (agent->IsEnabled() && IsFinite(currentTarget->Position()))
      agent->SetDestination(PlaceAtTarget(flank.value_or(OwnSide())));
    co_await NextFrame();
  }
  // Clearing the target through `SetPathfindingTarget` stops this routine from outside, so this
  // line serves a target that goes away by itself.
  agent->ResetPath();
}

Vec3 UnitNavMeshIntermediary::OwnSide() const {
  return Normalized(Position() - currentTarget->Position());
}

Vec3 UnitNavMeshIntermediary::PlaceAtTarget(Vec3 side) const {
  const Handle<UnitInfo> other = currentTarget->GetComponent<UnitInfo>();
  // Radii of 0.5 and 0.8 put the place 1.3 from the target's centre. A target that is no unit is
  // approached at its very position.
  const float touching = other ? unit->GetUnitRadius() + other->GetUnitRadius() : 0;
  return currentTarget->Position() + side * touching;
}

// A row of units in front of the target would otherwise hold back all who come after them.
std::optional<Vec3> UnitNavMeshIntermediary::FindOpenFlank() const {
  // Tries 30, -30, 60, -60 and so on, so the smallest detour with room wins. The turns start from
  // the present flank if there is one.
  for (float turn = kFlankStep; turn <= 180; turn += kFlankStep) {
    for (const float degrees : {turn, -turn}) {
      const Vec3 side = AngleAxis(degrees, kUp) * flank.value_or(OwnSide());
      if (Navigation::SamplePosition(PlaceAtTarget(side), kFlankSlack)) return side;
    }
  }
  return std::nullopt;
}

void UnitNavMeshIntermediary::Disable() {
  SetPathfindingTarget(nullptr);
  SetNavAgentEnabledState(false);
  SetNavObstacleEnabledState(false);
}

void UnitNavMeshIntermediary::SetNavAgentEnabledState(bool isActive) {
  if (isActive) {
    // The obstacle goes first, since the agent cannot stand in the hole it cuts.
    obstacle->SetEnabled(false);
  } else {
    agent->ResetPath();
  }
  agent->SetEnabled(isActive);
}

void UnitNavMeshIntermediary::SetNavObstacleEnabledState(bool isActive) {
  if (isActive) SetNavAgentEnabledState(false);
  // Taken anew at each switch, so a changed unit radius is picked up.
  obstacle->radius = unit->GetUnitRadius();
  obstacle->SetEnabled(isActive);
}

Vec3 UnitNavMeshIntermediary::AgentVelocity() const {
  // Zero before `Initialize` too, so it can be asked at any time.
  return agent && agent->IsEnabled() ? agent->Velocity() : Vec3{};
}

void UnitNavMeshIntermediary::RefreshMovementSpeed() {
  if (agent) agent->speed = unit->Stats().GetMovementSpeed(unit->Data().movementSpeed);
}

Vec3 UnitNavMeshIntermediary::GetKnockbackEndPos(Vec3 direction, float distance) const {
  const Vec3 candidate = Position() + direction * distance;
  std::optional<NavHit> ground = Navigation::SamplePosition(candidate, kLandingSearchRadius);
  // With no walkable ground within 10 units, the nearest edge is used, and failing that the plain
  // end point. The unit's own height is kept in each case.
  if (!ground) ground = Navigation::FindClosestEdge(candidate);
  const Vec3 end = ground ? ground->position : candidate;
  return {end.x, Position().y, end.z};
}

}  // namespace vorrak
