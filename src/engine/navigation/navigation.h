#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace vorrak {

// A level rectangle of walkable ground around its object. Surfaces of one area that touch are joined.
// Each area has a mesh of its own, baked when first used, and no path leads from one to another.
class NavSurface : public Component {
 public:
  static void Describe(Type<NavSurface>& type);

  std::string area = "Walkable";
  Vec3 center;
  // Along the object's x and z. Agents keep their centres inside it.
  Vec2 size{10};
  // Holes are this much wider than their obstacles, to leave room for the bodies of agents.
  float clearance = 0.85f;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

struct NavHit {
  Vec3 position;
  float distance = 0;
  // The bit of the area that the point lies in.
  std::uint32_t mask = 0;
};

class Navigation {
 public:
  static constexpr std::uint32_t kAllAreas = ~0u;

  // The bit of a named area; 0 when no surface has that name.
  static std::uint32_t AreaMask(std::string_view area);

  // The nearest walkable point within `radius`. The holes that obstacles carve are not walkable.
  static std::optional<NavHit> SamplePosition(Vec3 point, float radius, std::uint32_t mask = kAllAreas);
  // The same on the bare surfaces, as if there were no obstacles. It needs no mesh, and is cheap.
  static std::optional<NavHit> SampleGround(Vec3 point, float radius, std::uint32_t mask = kAllAreas);
  // The nearest point on a border of the mesh, holes included.
  static std::optional<NavHit> FindClosestEdge(Vec3 point, std::uint32_t mask = kAllAreas);

  // Real seconds that this world has spent in the navigation library, for benchmarks.
  static double SecondsSpent();
};

}  // namespace vorrak
