#pragma once

#include "engine/component.h"

namespace vorrak {

class CharacterController;

class IMovable {
 public:
  virtual ~IMovable() = default;

  // In units a second.
  virtual float CurrentSpeed() const = 0;
};

// Moves its object over the ground to a point, straight through whatever is in the way.
class UnitMoveTo : public Component {
 public:
  static void Describe(Type<UnitMoveTo>& type);

  // It stops up to one frame's step short.
  void MoveTo(Vec3 point, const IMovable& speedSource);
  void Stop();
  bool IsMoving() const { return isMoving; }

  Event<> Stopped;

 private:
  void Update() override;

  bool lookAtDestination = true;
  float rotationDamping = 9.5f;

  Vec3 destination;
  Handle<const IMovable> movable;
  bool isMoving = false;
};

// Moves its object by the stick, through its character controller, so that walls and units block it.
class UnitMover : public Component {
 public:
  static void Describe(Type<UnitMover>& type);

  // A `direction` shorter than 1 is slower.
  void Move(Vec3 direction, const IMovable& movable, float seconds);

 private:
  void Awake() override;

  float rotationDamping = 9.5f;
  Handle<CharacterController> controller;
};

// Turns an object about the vertical towards a point, by that share of the way.
void TurnTowards(GameObject& object, Vec3 point, float share = 1);

}  // namespace vorrak
