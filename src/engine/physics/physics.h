#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace vorrak {

struct RaycastHit {
  Handle<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// Queries against the colliders as they stand at the call, triggers included. Non-finite input finds nothing.
class Physics {
 public:
  // In the colliders' order.
  static std::vector<Handle<Collider>> OverlapSphere(Vec3 center, float radius,
                                                     std::uint32_t mask = Layers::kAll);

  // Nearest first. What the sphere touches at the start is hit at distance 0.
  static std::vector<RaycastHit> SweepSphere(const Ray& ray, float radius, float maxDistance,
                                             std::uint32_t mask = Layers::kAll);

  // Nearest first. A collider that the ray starts in is not hit.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            std::uint32_t mask = Layers::kAll);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           std::uint32_t mask = Layers::kAll);
};

}  // namespace vorrak
