/*
 * Turns state names into parameters of the animation graph and keeps the unit's `isDead` in step
 * with them. A state sent from the server arrives in StartUnitAnimationCallback, which hands it to
 * StartUnitAnimation, where the name is matched by substring. Attacks go through
 * RunSkillAnimations instead and leave their flag's name in `lastAttack`, so that the next walk or
 * idle can clear it. `isDead` and health together decide whether later requests are refused.
 */
#include "units/looks/unit_animator.h"

#include "engine/engine.h"
#include "skills/casters/unit_skill_container.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/targeting/target_finder.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr std::string_view kIntro = "Intro";
constexpr std::string_view kFidget = "Idle2";
constexpr std::string_view kResetIdle = "ResetIdle";
constexpr std::string_view kResetForward = "ResetFoward";
constexpr std::string_view kFallsAside = "FallsAside";
// Beyond this angle from its lane a unit faces across it rather than along it.
constexpr float kAlongTheLaneCosine = 0.7071f;

bool IsTeleporting(const UnitInfo& unit) {
  // Without a presenter, as on a server, no hologram holds an animation back.
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  return presenter && presenter->IsTeleportAnimationRunning(unit);
}

}  // namespace

VORRAK_TYPE(UnitAnimator);

void UnitAnimator::Describe(Type<UnitAnimator>& type) {
  type.Field("animator", &UnitAnimator::animator)
      .Call("StartUnitAnimationCallback", &UnitAnimator::StartUnitAnimationCallback, From::Server);
}

void UnitAnimator::Awake() {
  unit = GetComponent<UnitInfo>();
  if (!animator) animator = Host().GetComponentInChildren<Animator>();
  // The last resort is a new, bare animator, so the other methods can use the handle without
  // testing it.
  if (!animator) animator = Host().AddComponent<Animator>();
  animator->restsOutOfView = true;
}

bool UnitAnimator::IsPlayingIntro() const {
  return CurrentStateInfo().IsName(kIntro);
}

bool UnitAnimator::IsDown() const {
  // Health alone is not enough: a unit at zero health still animates until its death state has
  // been started here.
  return unit && unit->isDead && unit->Stats().CurrentHp() <= 0;
}

void UnitAnimator::StartUnitAnimation(std::string_view state, bool ignoreTeleportState) {
  const bool isIdle = Contains(state, "Idle");
  const bool isDeath = Contains(state, "Death");
  // A fall is shown whatever the hologram is doing: left out, the unit would stand at no health for good.
  if (!Host().IsActive() || (!isIdle && !isDeath && !ignoreTeleportState && IsTeleporting(*unit))) return;
  // Health must be given back before the idle is sent. An idle that comes while health is still
  // zero is dropped here, and `isDead` stays set.
  if (!isDeath && !ignoreTeleportState && IsDown()) return;

  // An attack may have left its own speed behind.
  ResetAnimatorSpeed();
  if (isDeath) {
    // The lanes are seen from their ends, where a body lying along one looks like a figure standing.
    if (animator->HasParameter(kFallsAside)) animator->SetBool(kFallsAside, FacesAlongItsLane());
    animator->SetBool(kDeath, true);
    unit->isDead = true;
  } else if (isIdle) {
    if (animator->GetBool(kResetIdle)) ResetIdlePose();
    ReturnTo(0);
    unit->isDead = false;
  } else if (Contains(state, kWalk)) {
    animator->SetBool(kResetForward, false);
    ReturnTo(1);
  }
}

bool UnitAnimator::IsFalling(const AnimatorStateInfo& state) {
  return Contains(state.name, "Death");
}

bool UnitAnimator::FacesAlongItsLane() const {
  if (!unit || unit->IsZuvodiv()) return false;
  const Vec3 lane = TargetFinder::FindLaneDirectionForUnit(*unit);
  // Height is dropped, so a slope or a tilted model does not affect the angle. What is left can
  // have no length, which could not be normalized.
  const Vec3 facing{Host().Forward().x, 0, Host().Forward().z};
  if (LengthSquared(lane) == 0 || LengthSquared(facing) == 0) return false;
  // The absolute value makes facing up the lane and down it count alike. At 30 degrees the cosine
  // is 0.87 and the unit falls aside; at 60 it is 0.5 and it does not.
  return std::abs(glm::dot(Normalized(lane), Normalized(facing))) >= kAlongTheLaneCosine;
}

void UnitAnimator::ReturnTo(float forwardSpeed) {
  animator->SetFloat(kWalk, forwardSpeed);
  animator->SetBool(lastAttack, false);
  animator->SetBool(kDeath, false);
}

void UnitAnimator::StartUnitAnimationCallback(const std::string& state, float speed) {
  StartUnitAnimation(state);
  // Must follow the start, which sets the speed back to 1.
  animator->speed = speed;
}

void UnitAnimator::SendAnimationToClient(std::string_view state, float speed) {
  if (!View().IsEnabled()) return;
  // Every state sent is remembered, not only movement. Walk, walk sends one call, while walk,
  // attack, walk sends three, so walking resumes after the attack.
  lastSentAnimation = state;
  View().Call("StartUnitAnimationCallback", To::All, state, speed);
}

void UnitAnimator::SetMoveAnimation(bool isMoving) {
  const std::string_view state = isMoving ? kWalk : kIdle;
  if (state != lastSentAnimation) SendAnimationToClient(state);
}

void UnitAnimator::ShowAnimationMovement(Vec3 velocity) {
  const float pace = Clamp01(glm::length(velocity));
  // A length of 0.4 gives 0.4 and one of 3 gives 1. Zero leaves the parameter as it was; the idle
  // state is what clears it.
  if (pace > 0) animator->SetFloat(kWalk, pace);
  const AnimatorStateInfo state = CurrentStateInfo();
  // During other states the speed is kept, since an attack plays at its own.
  if (state.IsName(kWalk) || state.IsName(kIdle)) ResetAnimatorSpeed();
}

void UnitAnimator::RunSkillAnimations(UnitSkillContainer& skill) {
  if (IsDown()) return;
  const std::string& attack = skill.CurrentAnimation();
  if (!attack.empty() && !skill.IsPassive()) {
    // Cleared before the new flag is set: when the same attack repeats, both names are one flag,
    // and the reverse order would leave it off.
    animator->SetBool(lastAttack, false);
    animator->SetBool(attack, true);
    animator->speed = skill.GetAnimSpeed();
  }
  lastAttack = attack;
}

void UnitAnimator::ResetIdleAndFoward() {
  animator->SetBool(kResetIdle, true);
  animator->SetBool(kResetForward, true);
}

void UnitAnimator::ResetIdlePose() {
  // A draw of 37 starts the pose at 0.37. Without the cast, integer division would turn it into 0.
  const float point = static_cast<float>(Random::Shared().Range(1, 100)) / 100;
  if (animator->GetBool(kFidget)) animator->PlayFrom(kFidget, point);
  animator->PlayFrom(kIdle, point);
  animator->SetBool(kResetIdle, false);
}

}  // namespace vorrak
