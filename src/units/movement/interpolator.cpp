/*
 * Sends x and z from the writing side, and on the reading side passes each new point to
 * `UnitMoveTo`, the animator and the hero's state machine.
 */
#include "units/movement/interpolator.h"

#include "engine/engine.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/looks/unit_animator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr HeroState kFollowingStates = HeroState::CombatIdle | HeroState::MovingTo | HeroState::Engaging;
constexpr float kLeastStepSquared = 0.0001f;

}  // namespace

void Interpolator::Awake() {
  unit = GetComponent<UnitInfo>();
  moveTo = GetComponent<UnitMoveTo>();
}

void Interpolator::WriteState(BitStream& state) {
  if (!canWrite) return;
  state.Write(Position().x);
  state.Write(Position().z);
}

void Interpolator::ReadState(BitStream& state, double) {
  // A sender that is not writing leaves the state empty, and the last point is kept.
  if (state.IsAtEnd()) return;
  const float x = state.Read<float>();
  // x is read in a statement of its own because argument order is unspecified.
  received = Vec3(x, 0, state.Read<float>());
}

void Interpolator::Update() {
  if (!received) return;
  HeroicUnitController& hero = *unit->Hero();
  if (!HasFlag(hero.StateMachine().CurrentNodeId(), kFollowingStates)) return;

  // Measured between received points, so it is zero on frames without a new one.
  const Vec3 step = *received - followed.value_or(Flat(Position()));
  followed = received;
  unit->Animator().ShowAnimationMovement(step);
  hero.StateMachine().HandleProxyVelocity(LengthSquared(step));
  if (LengthSquared(step) > kLeastStepSquared) moveTo->MoveTo(*received, hero);
}

}  // namespace vorrak
