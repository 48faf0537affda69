#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"

namespace vorrak {

class NavArea;

// Walks its object to a destination on the mesh while it is enabled, steering round other agents.
// Moving the object by hand puts the agent there. It heads for the nearest point that it can reach.
class NavAgent : public Component {
 public:
  static void Describe(Type<NavAgent>& type);

  // Cheap to call every frame: the path is kept while the destination barely moves.
  void SetDestination(Vec3 point);
  // The last one set, or else where the agent stands.
  Vec3 Destination() const;
  void ResetPath();
  bool HasPath() const { return destination.has_value(); }
  // In a straight line over the ground.
  float RemainingDistance() const;
  Vec3 Velocity() const { return velocity; }
  bool IsOnMesh() const { return area != nullptr; }

  float speed = 3.5f;
  float acceleration = 200;
  // Degrees a second with which the object turns to face its way; 0 leaves the rotation alone.
  float angularSpeed = 720;
  float radius = 0.5f;
  float stoppingDistance = 0;
  // The object's height above the mesh.
  float baseOffset = 0;
  std::uint32_t areaMask = ~0u;
  // Stands still and keeps the destination.
  bool isStopped = false;

 private:
  friend class NavArea;
  friend class NavSystem;

  void OnEnable() override;
  void OnDisable() override;

  std::optional<Vec3> destination;
  std::optional<Vec3> plannedFor;
  Vec3 velocity;
  // Where the agent last put its object.
  Vec3 placedAt;
  NavArea* area = nullptr;
  int slot = -1;
  float secondsSincePlanning = 0;
  // The path ends short of the destination, and a change of the mesh may open a better one.
  bool isDetoured = false;
  std::uint32_t plannedOnRevision = 0;
};

// Carves a round hole into the mesh while it is enabled. The mesh follows in the next navigation step.
class NavObstacle : public Component {
 public:
  static void Describe(Type<NavObstacle>& type);

  float radius = 0.5f;
  // How far the object may move before the hole does.
  float moveThreshold = 0.2f;

 private:
  friend class NavArea;
  friend class NavSystem;

  void OnEnable() override;
  void OnDisable() override;

  NavArea* area = nullptr;
  std::uint32_t hole = 0;
  std::optional<Vec3> carvedAt;
  float carvedRadius = 0;
};

}  // namespace vorrak
