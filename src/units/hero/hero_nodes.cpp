/*
 * Runs a hero's behaviour as a set of states, each of which answers ticks and events with a
 * NodeResult that tells the graph whether to stay or move on. Init ties a state to its hero and
 * routes the engine's callbacks to OnEnter, OnTick and OnExit. The states share no target of their
 * own: seeking stores it on the auto-attack skill, and engaging picks it up from there. An event
 * handler runs before OnEnter, so a state can rely on what its event has just stored. Proxies pass
 * through the same states but leave the decision to attack to others.
 */
#include "units/hero/hero_nodes.h"

#include "core/log.h"
#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/looks/unit_animator.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kMovementLingers = 0.1f;

}  // namespace

VORRAK_TYPE(IdleNode);
VORRAK_TYPE(CombatIdleNode);
VORRAK_TYPE(MovingToNode);
VORRAK_TYPE(SeekingNode);
VORRAK_TYPE(EngagingNode);
VORRAK_TYPE(ExecutingSkillNode);
VORRAK_TYPE(StunnedNode);
VORRAK_TYPE(PausedNode);

void UnitNode::Describe(Type<UnitNode>& type) {
  type.Base<Node>();
}

// The callbacks capture this node, so it must outlive their use and stay where it is.
void UnitNode::Init(UnitInfo& heroUnit, bool decides) {
  unit = heroUnit;
  canAutoAttack = decides;
  Enter = [this] { return OnEnter(); };
  Tick = [this] { return OnTick(); };
  Exit = [this] {
    // A result that an event has overtaken would end some later state as soon as it began.
    for (const NodeResult result : {NodeResult::Success, NodeResult::Failed, NodeResult::Leave}) {
      if (animator) animator->ResetTrigger(EnumName(result));
    }
    // The hero may be gone before its state ends, and the OnExit overrides use the unit.
    if (unit) OnExit();
  };
}

Handle<UnitSkillContainer> UnitNode::AutoAttack() const {
  return unit->Skills().GetAutoAttackSkill();
}

// An empty handle has to fail the validity test, since the lane comparison reads through it.
bool UnitNode::CanReach(const Handle<UnitInfo>& target) const {
  return TargetValidator::IsValidTarget(target) && target->currentLane == unit->currentLane;
}

// Turns first, so that the cast starts with the hero facing its target.
void UnitNode::CastOn(UnitSkillContainer& skill, UnitInfo& target) const {
  TurnTowards(unit->Host(), target.Position());
  unit->Skills().CastSkill(skill.SkillID(), target, DrawCastSeed());
  unit->Animator().RunSkillAnimations(skill);
}

void UnitNode::Walk(Vec3 direction, float seconds) const {
  unit->GetComponent<UnitMover>()->Move(direction, *unit->Hero(), seconds);
  ShowWalk();
}

void UnitNode::ShowIdle() const {
  unit->Animator().StartUnitAnimation(UnitAnimator::kIdle);
}

void UnitNode::ShowWalk() const {
  unit->Animator().StartUnitAnimation(UnitAnimator::kWalk);
}

void IdleNode::Describe(Type<IdleNode>& type) {
  type.Base<UnitNode>();
}

NodeResult IdleNode::OnEnter() {
  ShowIdle();
  return NodeResult::Stay;
}

void CombatIdleNode::Describe(Type<CombatIdleNode>& type) {
  type.Base<UnitNode>().Field("targetInRangeCheckFrequencyInSeconds",
                              &CombatIdleNode::targetInRangeCheckFrequencyInSeconds);
}

NodeResult CombatIdleNode::OnEnter() {
  ShowIdle();
  return NodeResult::Stay;
}

NodeResult CombatIdleNode::OnTick() {
  secondsSinceCheck += Time::Delta();
  // A proxy stops here. With frames of 0.1 s and the default of 0.25, the sum passes the limit on
  // the third frame, and the search for a target runs then.
  if (!canAutoAttack || secondsSinceCheck <= targetInRangeCheckFrequencyInSeconds) return NodeResult::Stay;
  secondsSinceCheck = 0;

  const Handle<UnitSkillContainer> skill = AutoAttack();
  const Handle<UnitInfo> target = skill ? skill->NextTarget(false) : nullptr;
  if (TargetValidator::IsValidTarget(target) && skill->IsWithinAttackRange(target)) {
    // Goes through the controller instead of returning a result, so an attack found here starts
    // like an ordered one.
    unit->Hero()->MoveHeroToTarget(*target);
  }
  return NodeResult::Stay;
}

void MovingToNode::Describe(Type<MovingToNode>& type) {
  type.Base<UnitNode>();
}

void MovingToNode::RestartTimer() {
  secondsLeft = kMovementLingers;
}

// Each input walks one step and renews the timer, so steady input holds the state open.
NodeResult MovingToNode::OnMoveToReceived(Vec3 direction, float seconds) {
  Walk(direction, seconds);
  RestartTimer();
  return NodeResult::Stay;
}

NodeResult MovingToNode::OnEnter() {
  RestartTimer();
  return NodeResult::Stay;
}

NodeResult MovingToNode::OnTick() {
  // Tested before the subtraction. With frames of 0.04 s the timer goes from 0.1 to 0.06, 0.02 and
  // -0.02, and the fourth tick leaves.
  if (secondsLeft <= 0) return NodeResult::Leave;
  secondsLeft -= Time::Delta();
  ShowWalk();
  return NodeResult::Stay;
}

void SeekingNode::Describe(Type<SeekingNode>& type) {
  type.Base<UnitNode>();
}

// Stores the target on the skill, where Quarry finds it when OnEnter runs next.
NodeResult SeekingNode::OnTargetReceived(UnitInfo& target) {
  if (const auto skill = AutoAttack()) skill->SetTarget(target);
  return NodeResult::Stay;
}

// Looked up afresh on each call, as the target may die or change lanes during the walk. A result
// that isn't empty also proves that there is an auto-attack, which OnEnter and OnTick rely on.
Handle<UnitInfo> SeekingNode::Quarry() const {
  const Handle<UnitSkillContainer> skill = AutoAttack();
  const Handle<UnitInfo> target = skill ? skill->TargetUnit() : nullptr;
  return CanReach(target) && !target->IsZuvodiv() ? target : nullptr;
}

NodeResult SeekingNode::OnEnter() {
  if (!Quarry()) return NodeResult::Failed;
  // A hero already in range doesn't start a walk that the first tick would end.
  if (!AutoAttack()->IsWithinAttackRange()) ShowWalk();
  return NodeResult::Stay;
}

NodeResult SeekingNode::OnTick() {
  const Handle<UnitInfo> quarry = Quarry();
  if (!quarry) return NodeResult::Failed;
  if (AutoAttack()->IsWithinAttackRange()) return NodeResult::Success;
  // Repeated on each tick with the current position, so the hero follows a quarry that moves.
  unit->GetComponent<UnitMoveTo>()->MoveTo(quarry->Position(), *unit->Hero());
  return NodeResult::Stay;
}

// Ends a walk still under way, which would otherwise carry on into the next state.
void SeekingNode::OnExit() {
  if (const auto moveTo = unit->GetComponent<UnitMoveTo>()) moveTo->Stop();
}

void EngagingNode::Describe(Type<EngagingNode>& type) {
  type.Base<UnitNode>().Field("dampingFactor", &EngagingNode::dampingFactor);
}

NodeResult EngagingNode::OnAttackTarget(UnitInfo& newTarget) {
  const Handle<UnitSkillContainer> skill = AutoAttack();
  if (!skill) return NodeResult::Stay;
  // The attack may still aim at an earlier target, or at none: the hero simply turns to the new one.
  ShowIdle();
  target = newTarget;
  CastOn(*skill, newTarget);
  return NodeResult::Stay;
}

// A repeated order for the target already under attack changes nothing; another target, or one out
// of range, sends the hero on.
NodeResult EngagingNode::OnTargetReceived(UnitInfo& newTarget) {
  const bool isEngaged = target == &newTarget && AutoAttack()->IsWithinAttackRange(target);
  return isEngaged ? NodeResult::Stay : NodeResult::Continue;
}

NodeResult EngagingNode::OnEnter() {
  // A proxy keeps the target that OnAttackTarget may just have set. A deciding hero takes the one
  // on its skill instead.
  if (!canAutoAttack) return NodeResult::Stay;
  target = AutoAttack()->TargetUnit();
  if (!CanReach(target)) return Disengage();
  ShowIdle();
  return NodeResult::Stay;
}

NodeResult EngagingNode::OnTick() {
  // Reach and range are tested only when the next blow is ready, so a target that steps out and
  // back during the cooldown keeps the fight going. Until then, and on a proxy throughout, the
  // hero just turns towards it.
  if (const auto skill = AutoAttack(); canAutoAttack && !skill->IsInCooldown()) {
    if (!CanReach(target) || !skill->IsWithinAttackRange(target)) return Disengage();
    CastOn(*skill, *target);
  } else if (target) {
    TurnTowards(unit->Host(), target->Position(), Time::Delta() * dampingFactor);
  }
  return NodeResult::Stay;
}

void EngagingNode::OnExit() {
  target = nullptr;
  // A proxy forgets its target but leaves its skill alone, as it didn't choose the attack.
  if (const auto skill = canAutoAttack ? AutoAttack() : nullptr) {
    skill->StopExecutions();
    skill->ClearTarget();
  }
}

NodeResult EngagingNode::Disengage() {
  unit->Hero()->HandleEngagingExit();
  return NodeResult::Success;
}

void ExecutingSkillNode::Describe(Type<ExecutingSkillNode>& type) {
  type.Base<UnitNode>();
}

NodeResult ExecutingSkillNode::OnSkillActivated(UnitSkillContainer& skill) {
  // A cast in progress wins: a second skill is dropped, not queued.
  if (currentSkill && currentSkill->IsExecuting()) return NodeResult::Stay;
  currentSkill = skill;
  // A point takes precedence over a unit target. With no point, a target out of reach ends the
  // state without a cast.
  if (const std::optional<Vec3> point = skill.TargetPosition()) {
    TurnTowards(unit->Host(), *point);
    unit->Skills().CastSkillAt(skill.SkillID(), *point, DrawCastSeed());
    unit->Animator().RunSkillAnimations(skill);
    return NodeResult::Stay;
  }
  const Handle<UnitInfo> target = skill.TargetUnit();
  if (!CanReach(target)) return NodeResult::Leave;
  CastOn(skill, *target);
  return NodeResult::Stay;
}

// Movement doesn't break off a cast; it is ignored unless the skill allows it.
NodeResult ExecutingSkillNode::OnMoveToReceived(Vec3 direction, float seconds) {
  if (currentSkill && currentSkill->SkillConfig().AllowsMovement) Walk(direction, seconds);
  return NodeResult::Stay;
}

// An upgrade replaces a skill even in the middle of a cast, so it may be gone.
NodeResult ExecutingSkillNode::OnTick() {
  if (currentSkill && currentSkill->IsExecuting()) return NodeResult::Stay;
  unit->Animator().ResetAnimatorSpeed();
  return NodeResult::Leave;
}

void StunnedNode::Describe(Type<StunnedNode>& type) {
  type.Base<UnitNode>();
}

// The new time replaces what is left instead of adding to it: 0.5 s received with 2 s to go leaves
// 0.5 s.
NodeResult StunnedNode::OnStunned(float seconds) {
  secondsLeft = seconds;
  // The last stun may have run out in this very frame.
  if (animator) animator->ResetTrigger(EnumName(NodeResult::Leave));
  return NodeResult::Stay;
}

NodeResult StunnedNode::OnEnter() {
  ShowIdle();
  return NodeResult::Stay;
}

NodeResult StunnedNode::OnTick() {
  if (secondsLeft <= 0) return NodeResult::Leave;
  secondsLeft -= Time::Delta();
  return NodeResult::Stay;
}

void PausedNode::Describe(Type<PausedNode>& type) {
  type.Base<UnitNode>();
}

NodeResult PausedNode::OnEnter() {
  ShowIdle();
  return NodeResult::Stay;
}

}  // namespace vorrak
