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
  Vec3 Center() const { return center; }
  void SetCenter(Vec3 value);
  // A trigger blocks nothing. A sphere that is one raises the two events below.
  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool value);
  // Results come in the order of this key, then of creation. Networked objects carry their view id here,
  // so that every program sees the same order.
  std::int32_t orderKey = 0;

  // Every frame, for each collider inside.
  Event<Collider&> TriggerStay;
  Event<Collider&> TriggerExit;

 protected:
  // For every change of a field that sizes the volume in the object's space: the index refits it in the
  // next frame step.
  void Resized();

 private:
  friend class ColliderIndex;

  void OnEnable() final;
  void OnDisable() final;
  void OnAnimated() override { Resized(); }

  Vec3 center;
  bool isTrigger = false;
  // Its leaf in the index, and whether it waits there for a refit.
  void* leaf = nullptr;
  bool isResized = false;
  std::vector<Handle<Collider>> touching;
};

class SphereCollider : public Collider {
 public:
  static void Describe(Type<SphereCollider>& type);
  Shape WorldShape() const override;

  float Radius() const { return radius; }
  void SetRadius(float value);

 private:
  float radius = 0.5f;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Type<BoxCollider>& type);
  Shape WorldShape() const override;

  Vec3 Size() const { return size; }
  void SetSize(Vec3 value);

 private:
  Vec3 size{1};
};

// Stands along the object's y axis.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Type<CapsuleCollider>& type);
  Shape WorldShape() const override;

  float Radius() const { return radius; }
  void SetRadius(float value);
  // From end to end.
  float Height() const { return height; }
  void SetHeight(float value);

 private:
  float radius = 0.5f;
  float height = 2;
};

}  // namespace vorrak
