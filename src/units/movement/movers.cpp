/*
 * Holds two ways to move an object, a walk to a point that `Update` carries on by itself and a
 * single push per call, both of which turn it through `TurnTowards`.
 */
#include "units/movement/movers.h"

#include "engine/engine.h"
#include "engine/physics/character_controller.h"

namespace vorrak {

VORRAK_TYPE(UnitMoveTo);
VORRAK_TYPE(UnitMover);

void UnitMoveTo::Describe(Type<UnitMoveTo>& type) {
  type.Field("lookAtDestination", &UnitMoveTo::lookAtDestination)
      .Field("rotationDamping", &UnitMoveTo::rotationDamping);
}

void UnitMoveTo::MoveTo(Vec3 point, const IMovable& speedSource) {
  destination = point;
  movable = speedSource;
  isMoving = true;
}

void UnitMoveTo::Stop() {
  isMoving = false;
  Stopped.Raise();
}

void UnitMoveTo::Update() {
  if (!isMoving) return;
  const Vec3 way = Flat(destination - Position());
  const float step = Time::Delta() * movable->CurrentSpeed();
  // At speed 6 and 60 frames a second a step is 0.1, so the walk ends once 0.1 or less is left.
  if (glm::length(way) > step) {
    Host().SetPosition(Position() + Normalized(way) * step);
  } else {
    Stop();
  }
  if (lookAtDestination) TurnTowards(Host(), destination, Time::Delta() * rotationDamping);
}

void UnitMover::Describe(Type<UnitMover>& type) {
  type.Field("rotationDamping", &UnitMover::rotationDamping);
}

void UnitMover::Awake() {
  controller = GetComponent<CharacterController>();
}

void UnitMover::Move(Vec3 direction, const IMovable& movable, float seconds) {
  controller->Move(direction * movable.CurrentSpeed() * seconds);
  // At 60 frames a second the damping of 9.5 turns it by about 16% of the remaining angle.
  TurnTowards(Host(), Position() + direction, seconds * rotationDamping);
}

void TurnTowards(GameObject& object, Vec3 point, float share) {
  const Vec3 direction = Normalized(Flat(point - object.Position()));
  // A point straight above, below or at the object gives no heading, so the rotation stays.
  if (direction != Vec3{}) object.SetRotation(Slerp(object.Rotation(), LookRotation(direction), share));
}

}  // namespace vorrak
