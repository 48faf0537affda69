#pragma once

#include <optional>

#include "engine/component.h"

namespace vorrak {

class NavAgent;
class NavObstacle;
class UnitInfo;

// Walks a unit over the navigation mesh on the server. A unit is an agent while it walks and an obstacle
// while it stands, never both, which is what makes a crowd go round and surround its target.
class UnitNavMeshIntermediary : public Component {
 public:
  // Gives the unit its agent and its obstacle, unless it has them.
  void Initialize();

  // Follows that object until told otherwise; for a unit, to where their bodies touch.
  void SetPathfindingTarget(const Handle<GameObject>& target);
  const Handle<GameObject>& CurrentTarget() const { return currentTarget; }
  // Forgets the target and leaves the agent as it is.
  void Reset() { currentTarget = nullptr; }
  // Neither walks nor blocks.
  void Disable();

  // Switching one on switches the other off.
  void SetNavAgentEnabledState(bool isActive);
  void SetNavObstacleEnabledState(bool isActive);

  NavAgent& Agent() const { return *agent; }
  Vec3 AgentVelocity() const;
  void RefreshMovementSpeed();
  // The nearest walkable point to where the push leads, at the unit's height.
  Vec3 GetKnockbackEndPos(Vec3 direction, float distance) const;

 private:
  void Start() override { Initialize(); }
  void OnDisable() override { Reset(); }
  Task Follow();
  // A side is a direction from the target.
  Vec3 OwnSide() const;
  Vec3 PlaceAtTarget(Vec3 side) const;
  std::optional<Vec3> FindOpenFlank() const;

  Handle<UnitInfo> unit;
  Handle<NavAgent> agent;
  Handle<NavObstacle> obstacle;
  Handle<GameObject> currentTarget;
  // The side to make for once the nearest has proved blocked.
  std::optional<Vec3> flank;
  Routine following;
};

}  // namespace vorrak
