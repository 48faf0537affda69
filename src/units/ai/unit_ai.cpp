/*
 * Drives a unit's behaviour tree and keeps what steers it: the skill in progress, the target given
 * from outside and the markers it walks to. Update turns the unit and, in combat, counts down to
 * the next Think, which casts queued passives and then ticks the tree. The tree's actions come
 * back here to move, stop and cast. Orders from outside set overrideTarget or walkMarker and zero
 * the countdown, so the next Update that passes the combat checks acts on them.
 */
#include "units/ai/unit_ai.h"

#include "core/log.h"
#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/movement/movers.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Random in between, so that the agents of a crowd think in different frames.
constexpr float kMinTreeTickSeconds = 0.1f;
constexpr float kMaxTreeTickSeconds = 0.2f;
// In degrees. Anything less is turned at once.
constexpr float kLeastGradualTurn = 10;

struct AgentEvents {
  Event<UnitInfo&> targetDestroyed;
};

bool IsCombatPhase() {
  return MatchContext::Current().phase == MatchPhase::Combat;
}

}  // namespace

VORRAK_TYPE(UnitAI);

void UnitAI::Describe(Type<UnitAI>& type) {
  type.Field("tracesDecisions", &UnitAI::tracesDecisions);
}

Event<UnitInfo&>& UnitAI::TargetDestroyed() {
  return PerWorld<AgentEvents>().targetDestroyed;
}

void UnitAI::Awake() {
  unit = GetComponent<UnitInfo>();
  navigation = Host().GetOrAddComponent<UnitNavMeshIntermediary>();
}

void UnitAI::Start() {
  navigation->Initialize();
  if (tracesDecisions) trace.Enable(*unit);
  MatchContext::Current().MatchPhaseChanged.Add(*this, &UnitAI::ResetExecution);
}

void UnitAI::OnEnable() {
  TargetDestroyed().Add(*this, &UnitAI::OnTargetDestroyed);
  secondsToNextTick = 0;
}

void UnitAI::OnDisable() {
  TargetDestroyed().Remove(*this);
  // Otherwise the whole object is going, and has nothing more to tell its clients.
  if (!IsEnabled()) StopMoving();
}

void UnitAI::OnDestroy() {
  DestroyWalkMarker();
  if (positionMarker) positionMarker->Destroy();
  trace.Dump();
}

void UnitAI::Update() {
  // Ahead of the checks below, so the unit goes on turning in every frame, between ticks and
  // outside combat too.
  FaceTarget();
  // Once true it stays true, so an intro played again later does not silence the agent.
  isPastIntro = isPastIntro || !unit->Animator().IsPlayingIntro();
  if (!isPastIntro || !IsCombatPhase() || !unit->IsEnabled()) return;
  secondsToNextTick -= Time::Delta();
  if (secondsToNextTick <= 0) Think();
}

void UnitAI::Think() {
  // Drawn before anything is cast or ticked: an order or a reset in the course of the tick zeroes
  // the countdown, and drawing afterwards would overwrite that and delay the answer.
  secondsToNextTick = Random::Shared().Range(kMinTreeTickSeconds, kMaxTreeTickSeconds);
  CastQueuedPassives();
  // Running keeps the skill and the tree's progress for the next tick. Success and failure alike
  // drop the skill and start the tree over.
  if (tree.Tick() == TreeResult::Running) return;
  ResetExecutingSkillVariables();
  tree.Reset();
}

void UnitAI::CastQueuedPassives() {
  for (const Handle<UnitSkillContainer>& passive : unit->Skills().QueuedPassives()) {
    // Past the gate and as an error, so that a passive that fires shows in every build's log.
    LogError("A passive was cast {}", passive->SkillID());
    // CastSkill announces nothing for a skill with neither a point nor a unit to aim at, so a
    // passive is aimed at its own unit.
    passive->SetTarget(unit);
    CastSkill(*passive);
  }
}

void UnitAI::CastSkill(UnitSkillContainer& skill) {
  if (const std::optional<Vec3> point = skill.TargetPosition()) {
    Log::Message("Executing skill at point RPC");
    View().Call("CastSkillAtPositionCallback", To::All, skill.SkillID(), DrawCastSeed(), *point);
  } else if (const Handle<UnitInfo> target = skill.TargetUnit()) {
    View().Call("CastSkillCallback", To::All, skill.SkillID(), DrawCastSeed(), target->View().Id());
  }
}

void UnitAI::ResetExecution() {
  unit->Skills().SetOverrideSkill(nullptr);
  // Must come before the variables are reset, which empties executingSkill.
  if (executingSkill && executingSkill->IsExecuting()) {
    Log::Warning("AI was reset while executing a skill: {}", Host().Name());
  }
  trace.Dump();
  ResetExecutingSkillVariables();
  ClearAllTargets();
  tree.Reset();
  navigation->Reset();
  shouldAutoApproachTarget = true;
}

void UnitAI::OnUnitReset() {
  ClearAllTargets();
  StopMoving();
  shouldAutoApproachTarget = true;
}

void UnitAI::ResetExecutingSkillVariables() {
  // An interruption thus lasts until the tree run that it breaks has ended, and does not spoil the
  // next approach.
  shouldInterruptApproach = false;
  lookAtTarget = nullptr;
  executingSkill = nullptr;
}

void UnitAI::ClearAllTargets() {
  lookAtTarget = nullptr;
  overrideTarget = nullptr;
  DestroyWalkMarker();
  secondsToNextTick = 0;
  unit->Skills().ClearAllPreviousTargets();
  unit->Skills().ClearAllTargets();
}

void UnitAI::OnTargetDestroyed(UnitInfo& target) {
  unit->Skills().ClearTarget(target);
}

void UnitAI::MoveTowards(GameObject& target) {
  navigation->SetPathfindingTarget(target);
  TurnTowards(Host(), target.Position());
  if (!IsExecutingMobileSkill()) unit->Animator().SetMoveAnimation(true);
}

void UnitAI::MoveTowards(UnitInfo& target) {
  // A unit with "summon" in its assetID, in upper or lower case, stands still instead of walking
  // to such a target.
  if (target.IsZuvodiv() && Contains(ToLower(unit->assetID), "summon")) {
    StopMoving();
  } else {
    MoveTowards(target.Host());
  }
}

void UnitAI::StopMoving() {
  // The fallen neither block the way nor get up to idle.
  if (!unit->IsEnabled()) return;
  navigation->SetPathfindingTarget(nullptr);
  navigation->SetNavObstacleEnabledState(true);
  if (!IsExecutingMobileSkill()) unit->Animator().SetMoveAnimation(false);
}

bool UnitAI::IsNear(const GameObject& target) const {
  return glm::distance(Position(), target.Position()) < unit->GetUnitRadius() / 2;
}

bool UnitAI::IsExecutingMobileSkill() const {
  return executingSkill && executingSkill->IsExecuting() && executingSkill->SkillConfig().AllowsMovement;
}

void UnitAI::FaceTarget() {
  if (!lookAtTarget) return;
  const float angle = Angle(Host().Forward(), Flat(lookAtTarget->Position() - Position()));
  // The wider the turn, the smaller the share: 90 degrees gives 0.75 and 180 gives 0.5, while 10
  // or less gives 1.
  TurnTowards(Host(), lookAtTarget->Position(), angle > kLeastGradualTurn ? 1 - angle / 360 : 1);
}

void UnitAI::SetOverrideUnitTarget(ViewId id) {
  if (!IsCombatPhase() || (executingSkill && executingSkill->IsManuallyTargeted())) return;
  const Handle<UnitInfo> target = NetworkView::FindComponent<UnitInfo>(id);
  // The exchange stores a null target too, which is how an unassigned id clears the order.
  // Repeating the same target changes nothing more.
  if (std::exchange(overrideTarget, target) == target || !target) return;

  secondsToNextTick = 0;
  if (IsExecutingMobileSkill()) {
    executingSkill->SetTarget(target);
    return SetOverrideLocationTarget(target->Position());
  }
  // The approach under way is broken off, but approaching is allowed again, since arriving at a
  // walk target had turned it off.
  shouldAutoApproachTarget = shouldInterruptApproach = true;
  DestroyWalkMarker();
  unit->Skills().SetOverrideSkill(nullptr);
  if (executingSkill) executingSkill->SetTarget(nullptr);
  if (const auto autoAttack = unit->Skills().GetAutoAttackSkill()) autoAttack->SetTarget(target);
}

void UnitAI::SetOverrideLocationTarget(Vec3 position) {
  if (!IsCombatPhase()) return;
  // A manually targeted skill survives the order and only the marker moves. Any other skill is
  // dropped along with its target.
  if (!executingSkill || !executingSkill->IsManuallyTargeted()) {
    if (!walkMarker) {
      shouldAutoApproachTarget = shouldInterruptApproach = true;
      overrideTarget = nullptr;
      unit->Animator().SetMoveAnimation(true);
    }
    unit->Skills().SetOverrideSkill(nullptr);
    if (const auto dropped = std::exchange(executingSkill, nullptr)) dropped->SetTarget(nullptr);
  }
  if (!walkMarker) walkMarker = GameObject::Create("HeroUnitWalkTarget-" + Host().Name());
  // At the unit's own height, because IsNear measures in three dimensions and a difference in
  // height alone could keep the unit from arriving.
  walkMarker->SetPosition({position.x, Position().y, position.z});
  secondsToNextTick = 0;
}

void UnitAI::ClearWalkTarget() {
  lookAtTarget = nullptr;
  overrideTarget = nullptr;
  DestroyWalkMarker();
  secondsToNextTick = 0;
  shouldInterruptApproach = true;
}

void UnitAI::DestroyWalkMarker() {
  if (const auto marker = std::exchange(walkMarker, nullptr)) marker->Destroy();
}

}  // namespace vorrak
