/*
 * Hands agents and obstacles to their world's navigation system while they are enabled, and
 * records an agent's wishes in optionals that NavArea reads on its next step.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/describe.h"
#include "engine/navigation/nav_system.h"
#include "engine/world.h"

namespace vorrak {

VORRAK_TYPE(NavAgent);
VORRAK_TYPE(NavObstacle);

void NavAgent::Describe(Type<NavAgent>& type) {
  type.Field("speed", &NavAgent::speed)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("radius", &NavAgent::radius)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("baseOffset", &NavAgent::baseOffset);
}

void NavAgent::SetDestination(Vec3 point) {
  // A point that is not finite is ignored, and the former destination stays.
  if (IsFinite(point)) destination = point;
}

Vec3 NavAgent::Destination() const {
  return destination ? *destination : Position();
}

void NavAgent::ResetPath() {
  destination.reset();
  // With no plan on record, the next destination counts as infinitely far from it and is planned
  // for without waiting.
  plannedFor.reset();
}

float NavAgent::RemainingDistance() const {
  // Without a destination this is 0.
  return glm::length(Flat(Destination() - Position()));
}

void NavAgent::OnEnable() {
  PerWorld<NavSystem>().Add(*this);
}

void NavAgent::OnDisable() {
  PerWorld<NavSystem>().Remove(*this);
  ResetPath();
}

void NavObstacle::Describe(Type<NavObstacle>& type) {
  type.Field("radius", &NavObstacle::radius).Field("moveThreshold", &NavObstacle::moveThreshold);
}

void NavObstacle::OnEnable() {
  PerWorld<NavSystem>().Add(*this);
}

void NavObstacle::OnDisable() {
  PerWorld<NavSystem>().Remove(*this);
}

}  // namespace vorrak
