#pragma once

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "net/network_view.h"

namespace vorrak {

class UnitInfo;
class UnitSkillContainer;

// Drives the graph of a unit's model from what the server says the unit is doing, and marks the unit
// dead or alive by it. The graph has the states and parameters of `units/base/model_graph`, and a state
// and a flag for each attack.
class UnitAnimator : public NetworkComponent {
 public:
  static constexpr std::string_view kIdle = "Idle1";
  static constexpr std::string_view kWalk = "ForwardSpeed";
  static constexpr std::string_view kDeath = "Death1";

  static void Describe(Type<UnitAnimator>& type);

  AnimatorStateInfo CurrentStateInfo() const { return animator->CurrentState(); }
  // Either of the two ways of falling.
  static bool IsFalling(const AnimatorStateInfo& state);
  bool IsPlayingIntro() const;

  // Here only. Any name with "Death", "Idle" or "ForwardSpeed" in it counts as that state. A fallen unit
  // lies where it fell: no walk, idle or attack that reaches it stands it up, until its health is given
  // back or, with `ignoreTeleportState`, it is returned to its place as a wave ends.
  void StartUnitAnimation(std::string_view state, bool ignoreTeleportState = false);
  // On the server and all its clients.
  void SendAnimationToClient(std::string_view state, float speed = 1);
  // The same for walking or idling, unless it was the last thing sent.
  void SetMoveAnimation(bool isMoving);
  void ShowAnimationMovement(Vec3 velocity);

  void RunSkillAnimations(UnitSkillContainer& skill);
  void PlaySkillAnimation(std::string_view state) {
    if (!IsDown()) animator->PlayFrom(state, 0);
  }
  void ResetAnimatorSpeed() { animator->speed = 1; }
  // Has the next idle start afresh.
  void ResetIdleAndFoward();
  // Starts the idle at a random point, so that units do not sway in step.
  void ResetIdlePose();

  // The clip that last reported its start.
  std::string lastAnimationStarted;

 private:
  void Awake() override;
  // Fallen, and not brought back: told of its death, with no health.
  bool IsDown() const;
  void StartUnitAnimationCallback(const std::string& state, float speed);
  void ReturnTo(float forwardSpeed);
  // Falling backwards, it would lie along its lane.
  bool FacesAlongItsLane() const;

  // When not authored, the first one below the unit.
  Handle<vorrak::Animator> animator;
  Handle<UnitInfo> unit;
  std::string lastSentAnimation;
  std::string lastAttack;
};

}  // namespace vorrak
