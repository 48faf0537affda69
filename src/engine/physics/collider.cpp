/*
 * Turns spheres, boxes and capsules into one world shape, a box core with a rounding radius, which
 * the bounds and distance code then treats alike. Shapes are computed from the object's transform
 * on each call and not kept. What the index holds can therefore fall behind: the setters report a
 * change through Resized, and enabling or disabling adds or removes the collider.
 */
#include "engine/physics/collider.h"

#include "engine/describe.h"
#include "engine/physics/collider_index.h"
#include "engine/world.h"

namespace vorrak {

VORRAK_TYPE(SphereCollider);
VORRAK_TYPE(BoxCollider);
VORRAK_TYPE(CapsuleCollider);

Bounds Collider::Shape::WorldBounds() const {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Each turned axis adds its absolute share to the reach. A half size of (2, 0, 0) turned 90
  // degrees about y reaches (0, 0, 2), and a radius of 0.5 makes the bounds (1, 1, 5).
  const Vec3 reach =
      glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y + glm::abs(axes[2]) * halfSize.z;
  return {center, (reach + radius) * 2.0f};
}

Vec3 Collider::Shape::FromCore(Vec3 point) const {
  if (halfSize == Vec3()) return point - center;
  const Vec3 local = glm::conjugate(rotation) * (point - center);
  // Clamping gives the nearest point of the core, so a point inside yields zero. With half sizes
  // of 1, the local point (3, 0, 0) yields (2, 0, 0) before it is turned back.
  return rotation * (local - glm::clamp(local, -halfSize, halfSize));
}

void Collider::Describe(Type<Collider>& type) {
  type.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
}

void Collider::SetCenter(Vec3 value) {
  if (value == center) return;
  center = value;
  Resized();
}

void Collider::SetTrigger(bool value) {
  if (value == isTrigger) return;
  isTrigger = value;
  // A collider without a leaf is not in the index; Add reads the flag when it is enabled.
  if (leaf) PerWorld<ColliderIndex>().ChangeTrigger(*this);
}

void Collider::Resized() {
  // The flag queues a collider once, however many changes come before the refit. The leaf is
  // tested first, so a disabled collider is not marked.
  if (leaf && !std::exchange(isResized, true)) PerWorld<ColliderIndex>().MarkResized(*this);
}

void Collider::OnEnable() {
  PerWorld<ColliderIndex>().Add(*this);
}

void Collider::OnDisable() {
  PerWorld<ColliderIndex>().Remove(*this);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
  type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Collider::Shape SphereCollider::WorldShape() const {
  const Vec3 scale = Host().WorldScale();
  // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5.
  return {.center = Host().TransformPoint(Center()),
          .radius = radius * std::max({scale.x, scale.y, scale.z})};
}

void SphereCollider::SetRadius(float value) {
  if (value == radius) return;
  radius = value;
  Resized();
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
  type.Base<Collider>().Field("size", &BoxCollider::size);
}

Collider::Shape BoxCollider::WorldShape() const {
  // A negative half size would put the lower limit of the clamp in FromCore above the upper one,
  // hence the absolute value.
  return {Host().TransformPoint(Center()), Host().Rotation(), glm::abs(size) * Host().WorldScale() * 0.5f};
}

void BoxCollider::SetSize(Vec3 value) {
  if (value == size) return;
  size = value;
  Resized();
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
  type.Base<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

Collider::Shape CapsuleCollider::WorldShape() const {
  const Vec3 scale = Host().WorldScale();
  const float worldRadius = radius * std::max(scale.x, scale.z);
  // The height includes both round ends, so height 2 and radius 0.5 leave a core of 0.5 each way.
  // When the ends use up the whole height, the core is zero and the capsule is a sphere.
  const float halfLength = std::max(height * scale.y / 2 - worldRadius, 0.0f);
  return {Host().TransformPoint(Center()), Host().Rotation(), {0, halfLength, 0}, worldRadius};
}

void CapsuleCollider::SetRadius(float value) {
  if (value == radius) return;
  radius = value;
  Resized();
}

void CapsuleCollider::SetHeight(float value) {
  if (value == height) return;
  height = value;
  Resized();
}

}  // namespace vorrak
