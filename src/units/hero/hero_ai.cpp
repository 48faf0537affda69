#include "units/hero/hero_ai.h"

#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "units/ai/skill_validator.h"
#include "units/hero/hero_nodes.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

using enum HeroState;

constexpr HeroState kCanMoveStates = CombatIdle | MovingTo | Seeking | Engaging;
constexpr HeroState kTeleportDisabledStates = Dead | Stunned | ExecutingSkill;
constexpr float kLeastProxyStepSquared = 0.01f;

}  // namespace

VORRAK_TYPE(HeroAI);

void HeroAI::Describe(Type<HeroAI>& type) {
  type.Base<StateMachine>();
}

void HeroAI::Init(UnitInfo& heroUnit, HeroicUnitController& controller, bool asProxy) {
  isProxy = asProxy;
  for (const Handle<UnitNode>& node : animator->Behaviours<UnitNode>()) node->Init(heroUnit, !isProxy);
  if (std::exchange(unit, heroUnit)) return;

  unit->UnitDefeated.Add(*this, &HeroAI::OnDefeated);
  unit->AttackedByOtherUnit.Add(*this, &HeroAI::OnAttackedByOtherUnit);
  unit->Mods().ModAdded.Add(*this, &HeroAI::OnModAdded);
  controller.TargetAcquired.Add(*this, &HeroAI::OnTargetAcquired);
  controller.SkillActivated.Add(*this, &HeroAI::OnSkillActivated);
  controller.ChangedLane.Add(*this, &HeroAI::OnLaneChanged);
}

bool HeroAI::CanMove() const {
  return HasFlag(CurrentNodeId(), kCanMoveStates) && !IsDefeated();
}

bool HeroAI::CanTeleport() const {
  return !HasFlag(CurrentNodeId(), kTeleportDisabledStates);
}

// Orders that were on their way when the hero fell must not raise it.
bool HeroAI::IsDefeated() const {
  return unit && unit->Stats().CurrentHp() <= 0;
}

void HeroAI::HandlePhaseChange(MatchPhase phase) {
  if (!unit || CurrentNodeId() == Paused) return;
  if (phase == MatchPhase::Build) return TransitionTo(Idle);
  if (phase != MatchPhase::Combat) return;

  unit->Smoother()->SetPlayerSendRate(kUnitSendRateForObservedLane);
  if (IsDefeated()) return TransitionTo(Dead);
  CastQueuedPassives();
  // Where a player's hero waits to be sent, it stands with its guardians and fights what comes into its
  // reach: only a hero that the server steers for no one goes after the void. Its copies elsewhere are told.
  const bool goesAfterTheVoid =
      !MatchContext::Current().heroesWaitToBeSent || (!isProxy && MatchContext::IsServer());
  TransitionTo(goesAfterTheVoid && FindTarget() ? Seeking : CombatIdle);
}

// No one announces these: every copy casts them for itself, with the same seed.
void HeroAI::CastQueuedPassives() {
  for (const Handle<UnitSkillContainer>& passive : unit->Skills().QueuedPassives()) {
    unit->Skills().CastSkill(passive->SkillID(), unit, unit->View().Id().id);
  }
}

bool HeroAI::FindTarget() {
  const Handle<UnitSkillContainer> skill = unit->Skills().GetAvailableActiveSkill();
  if (!skill || !SkillValidator::CanExecute(*skill, unit->Mods())) return false;
  if (skill->HasPositionTarget() || skill->IsManuallyTargeted()) return false;
  const Handle<UnitInfo> target = skill->NextTarget(false);
  if (target) skill->SetTarget(target);
  return static_cast<bool>(target);
}

void HeroAI::Pause() {
  isHeld = true;
  if (!IsDefeated()) TransitionTo(Paused);
}

void HeroAI::KeepHeld() {
  // Where it could walk, it could fight.
  if (isHeld && !IsDefeated() && HasFlag(CurrentNodeId(), kCanMoveStates)) TransitionTo(Paused);
}

void HeroAI::Unpause(bool forceSeek) {
  isHeld = false;
  if (IsDefeated()) return;
  if (forceSeek && !isProxy && FindTarget()) {
    TransitionTo(Seeking);
  } else if (CurrentNodeId() == Paused) {
    TransitionTo(CombatIdle);
  }
}

void HeroAI::HandlePlayerMovementInput(Vec3 direction, float seconds) {
  if (!IsDefeated()) Dispatch(&IMoveToReceived::OnMoveToReceived, MovingTo, direction, seconds);
}

void HeroAI::HandleProxyVelocity(float squaredStep) {
  if (squaredStep < kLeastProxyStepSquared || !CanMove() || !CurrentNode()->IsActive()) return;
  if (auto* moving = dynamic_cast<MovingToNode*>(CurrentNode().Get())) {
    moving->RestartTimer();
  } else {
    TransitionTo(MovingTo);
  }
}

void HeroAI::ForceAutoAttack(UnitInfo& target) {
  if (!isHeld && !IsDefeated() && unit != &target) Dispatch(&IAttackTarget::OnAttackTarget, Engaging, target);
}

void HeroAI::HandleEngagingExit() {
  if (!IsDefeated()) TransitionTo(isHeld ? Paused : CombatIdle);
}

// Not an event that a state could ignore.
void HeroAI::OnDefeated() {
  TransitionTo(Dead);
}

void HeroAI::OnTargetAcquired(UnitInfo& target) {
  // A hero waiting out a build phase on the grid takes no order to go at a foe: however far that foe, it
  // would walk off the grid and stay away for the whole phase.
  const bool waitsOutABuildPhase =
      CurrentNodeId() == Idle && MatchContext::Current().phase == MatchPhase::Build;
  if (!IsDefeated() && !waitsOutABuildPhase) Dispatch(&ITargetReceived::OnTargetReceived, Seeking, target);
}

void HeroAI::OnSkillActivated(UnitSkillContainer& skill) {
  if (!IsDefeated()) Dispatch(&ISkillActivated::OnSkillActivated, ExecutingSkill, skill);
}

void HeroAI::OnAttackedByOtherUnit(UnitInfo& victim, UnitInfo& aggressor) {
  if (isHeld || isProxy || &aggressor == &victim || CurrentNodeId() != CombatIdle) return;
  if (TargetValidator::IsValidTarget(aggressor)) OnTargetAcquired(aggressor);
}

void HeroAI::OnModAdded(UnitInfo&, UnitMod& mod) {
  const ModUnitStatusEffectData& status = mod.ModEffect.StatusEffect;
  if (!HasFlag(status.Status, UnitStatusEffects::Stun) || IsDefeated() || CurrentNodeId() == Dead) return;
  Dispatch(&IStunned::OnStunned, Stunned, status.OverrideLength);
}

void HeroAI::OnLaneChanged() {
  // A fallen hero sent home stays down until it is brought back.
  if (IsDefeated()) return;
  if (CurrentNodeId() != Idle) TransitionTo(isHeld ? Paused : CombatIdle);
}

}  // namespace vorrak
