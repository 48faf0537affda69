/*
 * Answers ray, sphere-sweep and sphere-overlap queries in two stages: the world's ColliderIndex
 * gives candidates for the query's box, then each candidate gets an exact test. Rays and sweeps
 * share Cast, a ray being a sweep of radius 0, and Cast goes through HitDistance to a Bullet cast
 * against one shape. An overlap needs no cast and compares distances.
 */
#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/collider_index.h"
#include "engine/world.h"

namespace vorrak {
namespace {

// Also caps the radius of an overlap. An infinite distance, the default for rays, would otherwise
// make the query's box infinite.
constexpr float kLongestCast = 100'000;

btVector3 ToBullet(Vec3 vector) {
  return {vector.x, vector.y, vector.z};
}

btTransform PoseAt(Vec3 position, Quat rotation = {}) {
  return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}

// Calls `use` with the volume as a collision shape about the origin.
template <class Use>
void WithBulletShape(const Collider::Shape& shape, Use use) {
  if (shape.radius > 0) return use(btCapsuleShape(shape.radius, 2 * shape.halfSize.y));
  btBoxShape box(ToBullet(shape.halfSize));
  box.setMargin(0);
  use(box);
}

// The fraction of the way at which a sphere, or with no radius a point, first touches the shape.
std::optional<float> CastAgainst(const Collider::Shape& shape, Vec3 from, Vec3 to, float radius) {
  // With the shape's centre as the origin, Bullet works with small numbers even far out in the
  // world.
  const btTransform start = PoseAt(from - shape.center);
  const btTransform end = PoseAt(to - shape.center);
  const btTransform pose = PoseAt({}, shape.rotation);
  btCollisionObject object;
  std::optional<float> fraction;
  WithBulletShape(shape, [&](const btCollisionShape& target) {
    if (radius > 0) {
      const btSphereShape sphere(radius);
      btCollisionWorld::ClosestConvexResultCallback result(start.getOrigin(), end.getOrigin());
      btCollisionWorld::objectQuerySingle(&sphere, start, end, &object, &target, pose, result, 0);
      if (result.hasHit()) fraction = result.m_closestHitFraction;
    } else {
      btCollisionWorld::ClosestRayResultCallback result(start.getOrigin(), end.getOrigin());
      btCollisionWorld::rayTestSingle(start, end, &object, &target, pose, result);
      if (result.hasHit()) fraction = result.m_closestHitFraction;
    }
  });
  return fraction;
}

std::optional<float> HitDistance(const Collider::Shape& shape, const Ray& ray, float radius,
                                 float maxDistance) {
  if (shape.DistanceTo(ray.origin) <= radius) return radius > 0 ? std::optional(0.0f) : std::nullopt;

  // Only the stretch beside the shape is cast, which keeps long rays precise.
  const float reach = glm::length(shape.halfSize) + shape.radius + radius + 1;
  // A distance only because `ray.direction` has length 1. With a reach of 6.5 and the centre 100
  // along the ray, the cast runs from 93.5 to 106.5, or to 100 when `maxDistance` is 100.
  const float beside = glm::dot(shape.center - ray.origin, ray.direction);
  const float near = std::max(beside - reach, 0.0f);
  const float far = std::min(beside + reach, maxDistance);
  // Drops shapes behind the start, beyond the end or too far to the side. A zero direction comes
  // with `maxDistance` 0 and ends here too, so such a sweep finds just what it touches at the
  // start.
  if (!(near < far) || glm::distance(ray.At(beside), shape.center) > reach) return std::nullopt;
  const std::optional<float> fraction = CastAgainst(shape, ray.At(near), ray.At(far), radius);
  return fraction ? std::optional(glm::mix(near, far, *fraction)) : std::nullopt;
}

std::vector<RaycastHit> Cast(Ray ray, float radius, float maxDistance, std::uint32_t mask) {
  // The negated comparison turns away NaN along with negative lengths; infinity passes and is cut
  // below.
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !std::isfinite(radius) || !(maxDistance >= 0))
    return {};
  ray.direction = Normalized(ray.direction);
  maxDistance = ray.direction == Vec3() ? 0 : std::min(maxDistance, kLongestCast);
  // Centre and full size: a ray of length 10 along x with radius 0.5 gives a box of 11 by 1 by 1
  // around the point at 5.
  const Bounds bounds{ray.At(maxDistance / 2), glm::abs(ray.direction) * maxDistance + 2 * radius};

  std::vector<RaycastHit> hits;
  for (Collider* collider : PerWorld<ColliderIndex>().Near(bounds, mask)) {
    const Collider::Shape shape = collider->WorldShape();
    const std::optional<float> distance = HitDistance(shape, ray, radius, maxDistance);
    if (!distance) continue;
    constexpr float kStepBack = 0.05f;
    const Vec3 normal = Normalized(shape.FromCore(ray.At(*distance - kStepBack)));
    // For a sphere `ray.At(*distance)` is its centre at contact, so the touching point lies one
    // radius back against the normal.
    hits.push_back({collider, ray.At(*distance) - normal * radius, normal, *distance});
  }
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

}  // namespace

std::vector<Handle<Collider>> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t mask) {
  std::vector<Handle<Collider>> found;
  if (!IsFinite(center) || !(radius >= 0)) return found;
  radius = std::min(radius, kLongestCast);
  for (Collider* collider : PerWorld<ColliderIndex>().Near({center, Vec3(2 * radius)}, mask)) {
    if (collider->WorldShape().DistanceTo(center) <= radius) found.emplace_back(collider);
  }
  return found;
}

std::vector<RaycastHit> Physics::SweepSphere(const Ray& ray, float radius, float maxDistance,
                                             std::uint32_t mask) {
  // The order of the arguments matters: `std::max` gives back a NaN radius here, which Cast then
  // refuses. A negative radius becomes 0, a plain ray.
  return Cast(ray, std::max(radius, 0.0f), maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t mask) {
  return Cast(ray, 0, maxDistance, mask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t mask) {
  const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, mask);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace vorrak
