#pragma once

#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace vorrak {

// A capsule that walks on level ground and slides along what blocks it. It is its object's collider.
class CharacterController : public CapsuleCollider {
 public:
  static void Describe(Type<CharacterController>& type);

  // Moves the object at once, in the ground plane. Returns whether something was in the way.
  // It can always leave a collider that it overlaps.
  bool Move(Vec3 motion);
  // Of the last move, over that frame's time.
  Vec3 Velocity() const { return velocity; }

  LayerMask blockedBy;

 private:
  Vec3 velocity;
};

}  // namespace vorrak
