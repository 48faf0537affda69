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
  const Vec3 reach =
      glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y + glm::abs(axes[2]) * halfSize.z;
  return {center, (reach + radius) * 2.0f};
}

Vec3 Collider::Shape::FromCore(Vec3 point) const {
  if (halfSize == Vec3()) return point - center;
  const Vec3 local = glm::conjugate(rotation) * (point - center);
  return rotation * (local - glm::clamp(local, -halfSize, halfSize));
}

void Collider::Describe(Type<Collider>& type) {
  type.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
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
  return {.center = Host().TransformPoint(center), .radius = radius * std::max({scale.x, scale.y, scale.z})};
}

Vec4 SphereCollider::Extent() const {
  return {radius, 0, 0, 0};
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
  type.Base<Collider>().Field("size", &BoxCollider::size);
}

Collider::Shape BoxCollider::WorldShape() const {
  return {Host().TransformPoint(center), Host().Rotation(), glm::abs(size) * Host().WorldScale() * 0.5f};
}

Vec4 BoxCollider::Extent() const {
  return {size, 0};
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
  type.Base<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

Collider::Shape CapsuleCollider::WorldShape() const {
  const Vec3 scale = Host().WorldScale();
  const float worldRadius = radius * std::max(scale.x, scale.z);
  const float halfLength = std::max(height * scale.y / 2 - worldRadius, 0.0f);
  return {Host().TransformPoint(center), Host().Rotation(), {0, halfLength, 0}, worldRadius};
}

Vec4 CapsuleCollider::Extent() const {
  return {radius, height, 0, 0};
}

}  // namespace vorrak
