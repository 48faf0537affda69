#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"

namespace vorrak {

// A volume that queries find while it is enabled, on the layer of its object. Nothing is simulated.
class Collider : public Component {
 public:
  // The volume in world space: a box with rounded edges covers all three kinds.
  struct Shape {
    Bounds WorldBounds() const;
    // From the nearest point of the box, without its rounding, to `point`.
    Vec3 FromCore(Vec3 point) const;
    // Zero or less inside.
    float DistanceTo(Vec3 point) const { return glm::length(FromCore(point)) - radius; }

    Vec3 center;
    Quat rotation;
    Vec3 halfSize;
    float radius = 0;
  };

  static void Describe(Type<Collider>& type);

  virtual Shape WorldShape() const = 0;
  Bounds WorldBounds() const { return WorldShape().WorldBounds(); }

  // In the object's space.
  Vec3 center;
  // A trigger blocks nothing. A sphere that is one raises the two events below.
  bool isTrigger = false;
  // Results come in the order of this key, then of creation. Networked objects carry their view id here,
  // so that every program sees the same order.
  std::int32_t orderKey = 0;

  // Every frame, for each collider inside.
  Event<Collider&> TriggerStay;
  Event<Collider&> TriggerExit;

 private:
  friend class ColliderIndex;

  void OnEnable() final;
  void OnDisable() final;
  // The fields that size the volume in the object's space, so that the index sees them change.
  virtual Vec4 Extent() const = 0;

  // Its leaf in the index, and what it was last fitted to.
  void* leaf = nullptr;
  Vec3 fittedCenter;
  Vec4 fittedExtent;
  std::vector<Handle<Collider>> touching;
};

class SphereCollider : public Collider {
 public:
  static void Describe(Type<SphereCollider>& type);
  Shape WorldShape() const override;

  float radius = 0.5f;

 private:
  Vec4 Extent() const override;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Type<BoxCollider>& type);
  Shape WorldShape() const override;

  Vec3 size{1};

 private:
  Vec4 Extent() const override;
};

// Stands along the object's y axis.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Type<CapsuleCollider>& type);
  Shape WorldShape() const override;

  float radius = 0.5f;
  // From end to end.
  float height = 2;

 private:
  Vec4 Extent() const override;
};

}  // namespace vorrak
