/*
 * Carries one skill of a unit through its casts. Cast fixes the hastened length and cooldown,
 * starts the main effects and plays the clip, whose triggers run as routines of their own. Update
 * counts both timers down, and WaitForFinish closes the cast once its length is used up. Effects
 * read the target kept here through GetMainTarget, so it has to be set before Cast. The remaining
 * overrides answer the effects' questions from the caster's data and stats.
 */
#include "skills/casters/unit_skill_container.h"

#include "engine/engine.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/targeting/target_finder.h"
#include "units/unit_data.h"
#include "units/unit_info.h"
#include "units/unit_stats.h"

namespace vorrak {
namespace {

// An attack whose clip has a trigger of this name holds opposing heroes in their lane.
constexpr std::string_view kLaneLockTrigger = "LaneLockCheck";

}  // namespace

// SkillLength reads the member `skill`, as `asset` is empty once moved from. This relies on
// `skill` being declared before `currentSkillLength`.
UnitSkillContainer::UnitSkillContainer(UnitInfo& caster, std::shared_ptr<Skill> asset)
    : Caster(caster), skill(std::move(asset)), currentSkillLength(SkillLength()) {
  const std::optional<AnimationTriggerContainer>& clip = SkillConfig().AnimationTriggers;
  // A passive gets no animation triggers. The pointer leads into the skill's own configuration,
  // which the shared `skill` keeps alive.
  Assemble(skill, {.statSource = caster, .animationTriggers = clip && !IsPassive() ? &*clip : nullptr});
  RestartCooldown();
}

bool UnitSkillContainer::IsManuallyTargeted() const {
  return SkillConfig().MainTargeting.TargetingType.typeSelected != TargetingType::Automatic;
}

// A position target has no unit, so an empty handle equals TargetUnit and leaves the position
// standing with a result of false. ClearTarget removes either kind.
bool UnitSkillContainer::SetTarget(Handle<UnitInfo> unit) {
  if (unit == TargetUnit()) return false;
  target = unit ? std::optional(TargetContainer(*unit)) : std::nullopt;
  return true;
}

void UnitSkillContainer::SetTarget(Vec3 position) {
  target = TargetContainer(position);
}

Handle<UnitInfo> UnitSkillContainer::TargetUnit() const {
  return target ? target->Info : nullptr;
}

// Asks IsUnitTarget and not whether the unit is there, so a unit target whose unit is gone does
// not pass for a position.
std::optional<Vec3> UnitSkillContainer::TargetPosition() const {
  return target && !target->IsUnitTarget ? std::optional(target->Position()) : std::nullopt;
}

Handle<UnitInfo> UnitSkillContainer::NextTarget(bool useRange, const Condition& meetsConditions) const {
  TargetFilterList filters;
  for (const TargetFilter& filter : SkillConfig().Filters) {
    // The lambda refers to the filter inside the skill's configuration and to this object, so the
    // list is good only for the search below.
    filters.Filters.emplace_back([&](UnitInfo& candidate) { return filter.Accepts(*Caster, candidate); });
  }
  const MainTargetingData& targeting = SkillConfig().MainTargeting;
  // Only an automatic skill asked without `useRange` searches the lane without limit.
  const float range = useRange || IsManuallyTargeted() ? GetAttackRange() : kInfinity;
  return TargetFinder::FindMain(*Caster,
                                {targeting.Faction, targeting.Criteria, range, &filters, meetsConditions});
}

float UnitSkillContainer::GetAttackRange() const {
  return Caster->Stats().GetAttackRangeModBonus(SkillConfig().MainTargeting.Range) + Caster->GetUnitRadius();
}

bool UnitSkillContainer::IsWithinAttackRange() const {
  // A position counts as a point with no radius. With no target at all the unit overload gets an
  // empty handle and answers false.
  if (const auto position = TargetPosition())
    return IsWithinAttackRange(GetAttackRange(), *position, 0, false);
  return IsWithinAttackRange(TargetUnit());
}

bool UnitSkillContainer::IsWithinAttackRange(Handle<UnitInfo> unit) const {
  return unit &&
         IsWithinAttackRange(GetAttackRange(), unit->Position(), unit->GetUnitRadius(), unit->IsZuvodiv());
}

bool UnitSkillContainer::IsWithinAttackRange(float range, const GameObject& object) const {
  const Handle<UnitInfo> unit = object.GetComponent<UnitInfo>();
  return IsWithinAttackRange(range, object.Position(), unit ? unit->GetUnitRadius() : 0,
                             unit && unit->IsZuvodiv());
}

// With GetAttackRange the caster's radius counts twice. All ranges are tuned to that.
bool UnitSkillContainer::IsWithinAttackRange(float range, Vec3 position, float radius, bool isBastion) const {
  // With a modified range of 5 and radii of 0.5 on both sides, GetAttackRange gives 5.5 and the
  // reach is 5.5 + 0.5 + 0.5 = 6.5. For a bastion a fixed reach replaces `range`, but both radii
  // are still added.
  const float reach = (isBastion ? SkillUtilities::kBastionReach : range) + radius + Caster->GetUnitRadius();
  return glm::length(Flat(position - Caster->Position())) <= reach;
}

void UnitSkillContainer::Cast() {
  const SkillConfiguration& config = SkillConfig();
  const auto hastened = [&](float seconds) {
    return config.IgnoreAttackSpeedBuff ? seconds : Caster->Stats().GetAttackRateModBonus(seconds);
  };
  // Length and cooldown are both worked out before the main effects run, so an effect that changes
  // the caster's attack speed counts from the next cast on.
  currentSkillLength = hastened(config.AnimationLength);
  const float cooldown = config.Cooldown > 0 ? hastened(config.Cooldown) : 0;

  // The skill is not executing yet, so a main effect's interval or repeater ends before it starts.
  CastMainEffects();

  // Overwrites whatever the main effects did to this skill's own cooldown.
  RemainingCooldown = cooldown;
  remainingSkillLength = currentSkillLength;
  PlayAnimation();
  // Has to follow the setting of `remainingSkillLength`, as a wait that begins with no length left
  // would end at once.
  StartRoutine(WaitForFinish());
}

void UnitSkillContainer::CastAtPosition(Vec3 position) {
  SetTarget(position);
  const Vec3 towards = Flat(position - Caster->Position());
  // A position right at the caster gives no direction to look in, so the caster keeps its facing.
  if (towards != Vec3()) Caster->Host().SetRotation(LookRotation(towards));
  Cast();
}

float UnitSkillContainer::GetAnimSpeed() const {
  const std::optional<AnimationTriggerContainer>& clip = SkillConfig().AnimationTriggers;
  return clip ? clip->SuggestedLength / currentSkillLength : 1;
}

void UnitSkillContainer::PlayAnimation() {
  const std::vector<std::string>& names = SkillConfig().AnimationNames;
  // Picked with the shared generator and not with RandomGen, which the crit and miss checks draw
  // on.
  currentAnimation = names.empty() ? "" : names[Random::Shared().Next(static_cast<int>(names.size()))];
  const std::optional<AnimationTriggerContainer>& clip = SkillConfig().AnimationTriggers;
  if (!clip) return;
  if (!currentAnimation.empty()) Caster->Animator().PlaySkillAnimation(currentAnimation);
  for (const auto& [name, timing] : clip->Triggers) {
    StartRoutine(FireAnimationTrigger(name, timing / GetAnimSpeed()));
  }
}

// Takes the name by value, because the routine outlives the loop that starts it.
Task UnitSkillContainer::FireAnimationTrigger(std::string name, float seconds) {
  co_await Seconds(seconds);
  // A blow on its way as the fight is held lands once it is let go.
  while (MatchContext::Current().isFightHeld) co_await NextFrame();
  if (name == kLaneLockTrigger && MatchContext::IsServer()) LaneLockCheck();
  Executed.Raise(*this);
  EffectsNotifications.OnAnimationTrigger.Raise(name);
}

// A passive counts as executing for good, so for it this wait does not end. Triggers are stopped
// before the events go out, so a listener that casts again at once keeps the triggers of its new
// cast.
Task UnitSkillContainer::WaitForFinish() {
  co_await Until([this] { return !IsExecuting(); });
  StopTriggers();
  FinishedExecuting.Raise();
  SkillFinishedExecuting.Raise(*this);
}

// A held fight freezes both timers. Otherwise they run on below zero, so readers compare with `>
// 0` and not with zero itself.
void UnitSkillContainer::Update() {
  if (MatchContext::Current().isFightHeld) return;
  RemainingCooldown -= Time::Delta();
  remainingSkillLength -= Time::Delta();
}

// Takes the configured cooldown without attack speed, which only Cast applies.
void UnitSkillContainer::RestartCooldown() {
  RemainingCooldown = SkillConfig().AvailableOnWaveStart ? 0 : SkillConfig().Cooldown;
}

void UnitSkillContainer::Enable() {
  RestartCooldown();
  SetEnabled(true);
  SetActionsEnabled(true);
}

void UnitSkillContainer::Disable() {
  StopExecutions();
  SetEnabled(false);
  SetActionsEnabled(false);
}

// The routine that waits for the finish is stopped too, so a cast cut short here raises no finish
// event.
void UnitSkillContainer::StopExecutions() {
  StopRoutines();
  StopTriggers();
}

void UnitSkillContainer::LaneLockCheck() {
  const Handle<UnitInfo> other = TargetUnit();
  if (!other || other->faction == Caster->faction) return;
  const auto ownHero = Caster->Hero();
  const auto otherHero = other->Hero();
  if (!ownHero || !otherHero) return;
  ownHero->LaneLock(*other);
  otherHero->LaneLock(*Caster);
}

bool UnitSkillContainer::IsExecuting() const {
  return IsPassive() || remainingSkillLength > 0;
}

UnitFaction UnitSkillContainer::SourceFaction() const {
  return Caster->faction;
}

std::int8_t UnitSkillContainer::SourceLane() const {
  return Caster->CreatorLaneID();
}

std::int8_t UnitSkillContainer::GetTargetLane() const {
  return Caster->GetLaneID();
}

// Both this and the miss check draw from RandomGen, so an added, dropped or reordered roll shifts
// the results of those after it. Crits go by the caster's stats, misses by the target's.
bool UnitSkillContainer::GetCritCheck(float criticalChance) {
  return Caster->Stats().CritCheck(criticalChance, RandomGen);
}

bool UnitSkillContainer::GetMissCheck(UnitStats& targetStats) {
  return targetStats.EvasionCheck(RandomGen);
}

GameObject& UnitSkillContainer::GetSelfTransform() const {
  return Caster->Host();
}

std::optional<TargetContainer> UnitSkillContainer::GetSelfTarget() const {
  return TargetContainer(*Caster);
}

std::optional<PerWaveStatData> UnitSkillContainer::GetPerWavePower() const {
  return Caster->Data().perWavePowerStatData;
}

}  // namespace vorrak
