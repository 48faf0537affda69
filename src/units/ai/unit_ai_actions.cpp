// The five actions of the combat tree.
#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "units/ai/unit_ai.h"
#include "units/lanes/lane_utility.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Goes by where the unit stands now, so the answer can change as it walks, unlike CreatorLaneID.
LaneId LaneUnder(const UnitInfo& unit) {
  return LaneUtility::WhatLaneIsThisIn(unit.Position());
}

std::string PointText(Vec3 point) {
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", point.x, point.y, point.z);
}

}  // namespace

TreeResult UnitAI::InitAction(ActionType action) {
  if (action == ActionType::ExecuteSkillAttack) InitExecuteSkill();
  return TreeResult::Success;
}

TreeResult UnitAI::TickAction(ActionType action) {
  // The unit may have fallen since the previous action, even through its own cast. Failing ends
  // the run, and Think then clears the skill.
  if (!unit->IsEnabled()) return TreeResult::Failure;
  switch (action) {
    case ActionType::StunCheck:
      return TickStunCheck();
    case ActionType::AcquireTargetObject:
      return TickAcquireTarget();
    case ActionType::ApproachTargetObject:
      return TickApproachTarget();
    case ActionType::ConfirmValidTarget:
      return TickConfirmValidTarget();
    case ActionType::ExecuteSkillAttack:
      return TickExecuteSkill();
    default:
      return TreeResult::Failure;
  }
}

TreeResult UnitAI::TickStunCheck() {
  // While the stun lasts, Running makes Think return before its cleanup, so the agent waits here
  // with its state kept. Confusion does not stop it here; it only keeps CanKeepExecutingSkill from
  // holding on to a skill.
  if (!unit->Mods().HasStatusEffect(UnitStatusEffects::Stun)) return TreeResult::Success;
  if (unit->Skills().IsCastingSkills) unit->Skills().StopAllSkills();
  StopMoving();
  return TreeResult::Running;
}

TreeResult UnitAI::TickAcquireTarget() {
  // An order to walk comes before any skill: none is chosen until the marker is gone.
  if (walkMarker) return TickApproachWalkTarget();
  if (CanKeepExecutingSkill()) return TreeResult::Success;

  const Handle<UnitSkillContainer> skill = unit->Skills().GetAvailableActiveSkill();
  if (!skill) {
    StopMoving();
    trace.Append("TickAcquireTargetObjectAction - failiure due to unavailable skill");
    return TreeResult::Failure;
  }
  executingSkill = skill;
  // Only a skill that picks its own unit needs a choice. A point is already set, and a manual
  // target must not be overwritten.
  if (skill->HasPositionTarget()) {
    trace.Append("TickAcquireTargetObjectAction - Success due to position target");
  } else if (!skill->IsManuallyTargeted()) {
    ChooseTarget(*skill);
  }
  return TreeResult::Success;
}

// Only an agent that was given its target sticks with a skill. The others choose afresh at every tick.
bool UnitAI::CanKeepExecutingSkill() const {
  // A skill with a Cooldown of 0 is never kept, so GetAvailableActiveSkill is asked again each
  // time a target is acquired.
  return executingSkill && TargetValidator::IsValidTarget(overrideTarget) &&
         executingSkill->TargetUnit() == overrideTarget && !executingSkill->IsInCooldown() &&
         !Approximately(executingSkill->SkillConfig().Cooldown, 0) &&
         !unit->Mods().HasStatusEffect(UnitStatusEffects::Stun | UnitStatusEffects::Confuse);
}

void UnitAI::ChooseTarget(UnitSkillContainer& skill) {
  // The target given from outside comes first, whatever its distance. Next comes the skill's
  // present target, but only while it is within range; after that NextTarget decides.
  if (TargetValidator::IsValidTarget(overrideTarget)) {
    skill.SetTarget(overrideTarget);
    trace.Append("Using Hero Override target: {}", overrideTarget->Host().Name());
    return;
  }
  if (TargetValidator::IsValidTarget(skill.TargetUnit()) && skill.IsWithinAttackRange()) return;

  const Handle<UnitInfo> next = skill.NextTarget(false);
  if (!next) {
    trace.Append("TickAcquireTargetObjectAction(Progress) - No valid targets. Clearing.");
    skill.ClearTarget();
  } else if (skill.SetTarget(next)) {
    trace.Append("TickAcquireTargetObjectAction(Progress) - Selecting new target: {}", next->Host().Name());
  }
}

TreeResult UnitAI::TickApproachWalkTarget() {
  if (!IsNear(*walkMarker)) {
    MoveTowards(*walkMarker);
    trace.Append("TickApproachHeroWalkTarget - Moving.");
    return TreeResult::Running;
  }
  StopMoving();
  // From here the unit holds its place and attacks only what is within range, until a new order or
  // a reset lets it approach again. The failure below ends this run, so the next one starts
  // without a marker and can choose a skill.
  shouldAutoApproachTarget = false;
  DestroyWalkMarker();
  trace.Append("TickApproachHeroWalkTarget - We've arrived at hero walk target; failing.");
  return TreeResult::Failure;
}

TreeResult UnitAI::TickApproachTarget() {
  if (!executingSkill || shouldInterruptApproach) {
    trace.Append("TickApproachTargetObjectAction - Failure due to No skill, or we should interrupt approach");
    return TreeResult::Failure;
  }
  // Asked before shouldAutoApproachTarget, so that a unit holding its place still attacks what
  // comes within range.
  if (executingSkill->IsWithinAttackRange()) {
    StopMoving();
    trace.Append("TickApproachTargetObjectAction - Success due to finally within range");
    return TreeResult::Success;
  }
  if (!shouldAutoApproachTarget) {
    trace.Append("TickApproachTargetObjectAction - Failure: set to not approach target");
    return TreeResult::Failure;
  }

  if (const std::optional<Vec3> point = executingSkill->TargetPosition()) {
    // One marker is made on first need and then moved. The mover follows the object, so a new
    // point needs no new call while the marker is already its target.
    if (!positionMarker) positionMarker = GameObject::Create(Host().Name() + "'s Position Target");
    positionMarker->SetPosition(*point);
    if (navigation->CurrentTarget() != positionMarker) MoveTowards(*positionMarker);
    trace.Append("TickApproachTargetObjectAction - Running to {}", PointText(*point));
    return TreeResult::Running;
  }

  const Handle<UnitInfo> target = executingSkill->TargetUnit();
  // A target in another lane is not chased.
  if (!target || LaneUnder(*target) != LaneUnder(*unit)) return TreeResult::Failure;
  if (navigation->CurrentTarget() != &target->Host()) MoveTowards(*target);
  trace.Append("TickApproachTargetObjectAction - Running to {}", target->Host().Name());
  return TreeResult::Running;
}

TreeResult UnitAI::TickConfirmValidTarget() {
  if (!executingSkill || !executingSkill->HasAnyTarget()) {
    trace.Append("TickConfirmValidTargetAction - Failed due to lack of skill or loss of target");
    return TreeResult::Failure;
  }
  const Handle<UnitInfo> target = executingSkill->TargetUnit();
  // Such a target may be attacked only while the unit stands in the lane given by CreatorLaneID;
  // one that has strayed into another lane fails here.
  if (target && target->IsZuvodiv() && LaneUnder(*unit) != unit->CreatorLaneID()) {
    trace.Append("TickConfirmValidTargetAction - failed due to bastion target");
    return TreeResult::Failure;
  }
  return TreeResult::Success;
}

void UnitAI::InitExecuteSkill() {
  trace.Append("InitExecuteSkillAttackAction");
  // Relies on TickConfirmValidTarget having found a skill with a target, as executingSkill is not
  // checked again.
  UnitSkillContainer& skill = *executingSkill;
  const Handle<UnitInfo> target = skill.TargetUnit();
  if (target) {
    lookAtTarget = target->Host();
    skill.PreviousTarget = target;
  }
  trace.Append("<color=yellow>{}</color> used {} on <color=yellow>{}</color>", Host().Name(),
               skill.DisplayName(),
               target ? target->Host().Name() : PointText(skill.TargetPosition().value_or(Vec3{})));
  // Last, because the cast may take effect inside this call, fell the target or reset the agent.
  // What is recorded and traced above needs both as they were.
  CastSkill(skill);
}

TreeResult UnitAI::TickExecuteSkill() {
  const Handle<UnitSkillContainer> skill = executingSkill;
  // What the cast brought about may have reset the agent.
  if (!skill) return TreeResult::Failure;

  if (!skill->IsExecuting()) {
    // Orders the unit to walk to where it already stands. At the next tick the distance is 0, so
    // it arrives at once, stops and no longer approaches by itself: it stays where the player's
    // skill left it. This has to precede the reset, because without executingSkill the order would
    // also clear overrideTarget and start the move animation.
    if (skill->IsManuallyTargeted()) SetOverrideLocationTarget(Position());
    trace.Append("TickExecuteSkillAttackAction - Skill {} Finished Execution", skill->DisplayName());
    trace.Dump();
    ResetExecutingSkillVariables();
    return TreeResult::Success;
  }

  if (skill->SkillConfig().AllowsMovement) MoveWhileExecuting(*skill);
  // A skill that chose its own target gives way to any order, while a manual one runs to its end.
  // Only the waiting ends here; nothing stops the cast already announced.
  if (!skill->IsManuallyTargeted() &&
      (walkMarker || overrideTarget || unit->Skills().HasPendingManualSkill())) {
    trace.Append("TickExecuteSkillAttackAction - Aborting due to manual override");
    trace.Dump();
    return TreeResult::Failure;
  }
  if (const Handle<UnitInfo> target = skill->TargetUnit()) lookAtTarget = target->Host();
  trace.Append("TickExecuteSkillAttackAction - Waiting on {} execution", skill->DisplayName());
  return TreeResult::Running;
}

void UnitAI::MoveWhileExecuting(UnitSkillContainer& skill) {
  Handle<GameObject> goal = walkMarker ? walkMarker : positionMarker;
  // The skill's unit target takes precedence over both markers, and the walk marker over the
  // position marker.
  if (const Handle<UnitInfo> target = skill.TargetUnit()) goal = target->Host();
  if (!goal) return;

  if (!IsNear(*goal)) {
    trace.Append("TickExecuteSkillAttackAction - SKill allows movement; moving");
    // Only while the agent still moves, so that it stops once on arrival and not again at every
    // later tick.
    MoveTowards(*goal);
  } else if (!Approximately(navigation->AgentVelocity(), Vec3{})) {
    StopMoving();
    // A unit that chose its own target must go on to walk to the next one.
    if (!skill.HasUnitTarget()) shouldAutoApproachTarget = false;
  }
}

}  // namespace vorrak
