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

}  // namespace

VORRAK_TYPE(UnitNavMeshIntermediary);

void UnitNavMeshIntermediary::Initialize() {
  if (agent) return;
  unit = GetComponent<UnitInfo>();
  obstacle = Host().GetOrAddComponent<NavObstacle>();
  obstacle->moveThreshold = kCarvingMoveThreshold;
  SetNavObstacleEnabledState(false);

  agent = Host().GetOrAddComponent<NavAgent>();
  agent->acceleration = kAcceleration;
  agent->angularSpeed = kAngularSpeed;
  agent->radius = unit->GetUnitRadius();
  agent->stoppingDistance = agent->radius / 3;
  RefreshMovementSpeed();
}

void UnitNavMeshIntermediary::SetPathfindingTarget(const Handle<GameObject>& target) {
  currentTarget = target;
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
  if (currentTarget) SetNavAgentEnabledState(true);
  while (currentTarget) {
    if (agent->IsEnabled() && IsFinite(currentTarget->Position())) agent->SetDestination(Destination());
    co_await NextFrame();
  }
  agent->ResetPath();
}

Vec3 UnitNavMeshIntermediary::Destination() const {
  const Vec3 center = currentTarget->Position();
  const Handle<UnitInfo> other = currentTarget->GetComponent<UnitInfo>();
  if (!other) return center;
  return center + Normalized(Position() - center) * (unit->GetUnitRadius() + other->GetUnitRadius());
}

void UnitNavMeshIntermediary::Disable() {
  SetPathfindingTarget(nullptr);
  SetNavAgentEnabledState(false);
  SetNavObstacleEnabledState(false);
}

void UnitNavMeshIntermediary::SetNavAgentEnabledState(bool isActive) {
  if (isActive) {
    obstacle->SetEnabled(false);
  } else {
    agent->ResetPath();
  }
  agent->SetEnabled(isActive);
}

void UnitNavMeshIntermediary::SetNavObstacleEnabledState(bool isActive) {
  if (isActive) SetNavAgentEnabledState(false);
  obstacle->radius = unit->GetUnitRadius();
  obstacle->SetEnabled(isActive);
}

Vec3 UnitNavMeshIntermediary::AgentVelocity() const {
  return agent && agent->IsEnabled() ? agent->Velocity() : Vec3{};
}

void UnitNavMeshIntermediary::RefreshMovementSpeed() {
  if (agent) agent->speed = unit->Stats().GetMovementSpeed(unit->Data().movementSpeed);
}

Vec3 UnitNavMeshIntermediary::GetKnockbackEndPos(Vec3 direction, float distance) const {
  const Vec3 candidate = Position() + direction * distance;
  std::optional<NavHit> ground = Navigation::SamplePosition(candidate, kLandingSearchRadius);
  if (!ground) ground = Navigation::FindClosestEdge(candidate);
  const Vec3 end = ground ? ground->position : candidate;
  return {end.x, Position().y, end.z};
}

}  // namespace vorrak
