#include "engine/navigation/navigation.h"

#include <bit>

#include "engine/describe.h"
#include "engine/navigation/nav_system.h"
#include "engine/world.h"

namespace vorrak {

VORRAK_TYPE(NavSurface);

void NavSurface::Describe(Type<NavSurface>& type) {
  type.Field("area", &NavSurface::area)
      .Field("center", &NavSurface::center)
      .Field("size", &NavSurface::size)
      .Field("clearance", &NavSurface::clearance);
}

void NavSurface::OnEnable() {
  PerWorld<NavSystem>().FindOrAdd(area).Add(*this);
}

void NavSurface::OnDisable() {
  for (const auto& each : PerWorld<NavSystem>().Areas()) each->Remove(*this);
}

std::uint32_t Navigation::AreaMask(std::string_view area) {
  const NavArea* found = PerWorld<NavSystem>().Find(area);
  return found ? found->mask : 0;
}

std::optional<NavHit> Navigation::SampleGround(Vec3 point, float radius, std::uint32_t mask) {
  std::optional<NavHit> nearest;
  if (!IsFinite(point)) return nearest;
  for (const auto& area : PerWorld<NavSystem>().Areas()) {
    const std::optional<NavHit> hit = (area->mask & mask) != 0 ? area->SampleGround(point) : std::nullopt;
    if (hit && hit->distance <= radius && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

std::optional<NavHit> Navigation::SamplePosition(Vec3 point, float radius, std::uint32_t mask) {
  constexpr float kWidestHole = 32;
  std::optional<NavHit> nearest;
  for (const auto& area : PerWorld<NavSystem>().Areas()) {
    std::optional<NavHit> hit = SampleGround(point, radius, area->mask & mask);
    if (!hit) continue;
    const auto spot = area->Mesh().Nearest(hit->position, std::min(radius, kWidestHole) + 0.01f);
    if (!spot) continue;
    hit->position = spot->position + Vec3(0, hit->position.y, 0);
    hit->distance = glm::distance(hit->position, point);
    if (hit->distance <= radius + 1e-3f && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

std::optional<NavHit> Navigation::FindClosestEdge(Vec3 point, std::uint32_t mask) {
  std::optional<NavHit> hit = SamplePosition(point, kInfinity, mask);
  if (!hit) return std::nullopt;
  const NavMesh& mesh = PerWorld<NavSystem>().Areas()[std::countr_zero(hit->mask)]->Mesh();
  const std::optional<NavMesh::Spot> spot = mesh.Nearest(hit->position, 1);
  const std::optional<Vec3> edge = spot ? mesh.NearestEdge(*spot) : std::nullopt;
  if (!edge) return std::nullopt;
  hit->position = *edge + Vec3(0, hit->position.y, 0);
  hit->distance = glm::distance(hit->position, point);
  return hit;
}

double Navigation::SecondsSpent() {
  return PerWorld<NavSystem>().secondsSpent;
}

}  // namespace vorrak
