/*
 * Registers surfaces with their areas and answers point queries over a mask of areas, keeping the
 * nearest hit. The queries build on each other: SampleGround asks only the surfaces,
 * SamplePosition carries that ground hit on to the area's mesh, and FindClosestEdge starts from
 * the result of SamplePosition. The mesh is flat, so both mesh queries add the height of the
 * ground hit back and measure the distance afresh.
 */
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
  // The name is a public field and may have changed since OnEnable, so each area is asked to drop
  // the surface.
  for (const auto& each : PerWorld<NavSystem>().Areas()) each->Remove(*this);
}

std::uint32_t Navigation::AreaMask(std::string_view area) {
  const NavArea* found = PerWorld<NavSystem>().Find(area);
  return found ? found->mask : 0;
}

namespace {

// The areas of the mask that there are, in the order of their bits.
template <class Visit>
void ForEachArea(std::uint32_t mask, Visit visit) {
  const auto& areas = PerWorld<NavSystem>().Areas();
  // Subtracting one and masking clears the lowest set bit: 1010 becomes 1000, then 0.
  for (std::uint32_t left = mask; left != 0; left &= left - 1) {
    const auto index = static_cast<std::size_t>(std::countr_zero(left));
    // Bits come in rising order, so the first one past the last area ends the search. kAllAreas
    // relies on this.
    if (index >= areas.size()) break;
    visit(*areas[index]);
  }
}

std::optional<NavHit> SampleAreaGround(NavArea& area, Vec3 point, float radius) {
  std::optional<NavHit> hit = area.SampleGround(point);
  return hit && hit->distance <= radius ? hit : std::nullopt;
}

}  // namespace

std::optional<NavHit> Navigation::SampleGround(Vec3 point, float radius, std::uint32_t mask) {
  std::optional<NavHit> nearest;
  if (!IsFinite(point)) return nearest;
  ForEachArea(mask, [&](NavArea& area) {
    const std::optional<NavHit> hit = SampleAreaGround(area, point, radius);
    // The strict comparison leaves a tie with the area of the lower bit.
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  });
  return nearest;
}

std::optional<NavHit> Navigation::SamplePosition(Vec3 point, float radius, std::uint32_t mask) {
  // Caps the mesh search, even for an infinite radius: a point deeper than this inside a hole
  // finds nothing.
  constexpr float kWidestHole = 32;
  std::optional<NavHit> nearest;
  if (!IsFinite(point)) return nearest;
  ForEachArea(mask, [&](NavArea& area) {
    // Bare ground that is out of reach rules an area out before its mesh is needed.
    std::optional<NavHit> hit = SampleAreaGround(area, point, radius);
    if (!hit) return;
    const auto spot = area.Mesh().Nearest(hit->position, std::min(radius, kWidestHole) + 0.01f);
    if (!spot) return;
    hit->position = spot->position + Vec3(0, hit->position.y, 0);
    hit->distance = glm::distance(hit->position, point);
    // The way out of a hole can be longer than the way to the bare ground, so the radius is tested
    // again, with a little room for rounding.
    if (hit->distance <= radius + 1e-3f && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  });
  return nearest;
}

std::optional<NavHit> Navigation::FindClosestEdge(Vec3 point, std::uint32_t mask) {
  std::optional<NavHit> hit = SamplePosition(point, kInfinity, mask);
  if (!hit) return std::nullopt;
  const NavMesh& mesh = PerWorld<NavSystem>().Areas()[std::countr_zero(hit->mask)]->Mesh();
  // A hit does not carry its polygon, so a short search around a point already on the mesh finds
  // it again.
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
