/*
 * Takes an effect from its cast to the effects that follow it. Cast stores the input and starts
 * the trigger, which calls ExecuteAction when it is due; that finds the single target and those in
 * the area and runs the action on them. The action reports its hits to CallOutputs, and PostOutput
 * announces each result and starts its followers through the mediator. InputData is shared by all
 * these steps.
 */
#include "skills/effects/effect_controller.h"

#include "core/log.h"
#include "engine/engine.h"
#include "skills/actions/effect_action.h"
#include "skills/effects/effect_trigger.h"
#include "skills/effects/unit_mod.h"
#include "units/lanes/lane_utility.h"
#include "units/mods/unit_mods_container.h"
#include "units/targeting/target_finder.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Confusion swaps ally and enemy, while All stays as it is. Without a caster the relation is
// unchanged.
TargetFaction RelationAsSeenBy(Handle<UnitInfo> caster, TargetFaction relation) {
  const bool isConfused = caster && caster->Mods().HasStatusEffect(UnitStatusEffects::Confuse);
  if (!isConfused || relation == TargetFaction::All) return relation;
  return relation == TargetFaction::Enemy ? TargetFaction::Ally : TargetFaction::Enemy;
}

// Areas spare a bastion until it is its lane's last defender. Those of cards always do.
bool MayHitBastion(Handle<UnitInfo> caster) {
  return caster && LaneUtility::HowManyUnitsOfFaction(UnitFaction::Defender, caster->currentLane) == 1;
}

// With falloff the value grows from 0 at the centre to 1 at the edge: a radius of 4 and a distance
// of 1 give 0.25. The cap matters because the search adds the caster's radius to the range, so a
// unit may be found at 4.2.
float DistanceModifier(const AoeTargetingData& area, float distance) {
  if (area.Falloff) return area.Radius > 0 ? std::min(distance / area.Radius, 1.0f) : 0;
  return area.Splash ? 0 : 1;
}

}  // namespace

// The trigger and then the action are built with this controller while it is still under
// construction. The references and InputData are ready by then, but the trigger cannot use the
// action yet.
EffectController::EffectController(SkillEffect& effect, EffectMediator& mediator,
                                   const EffectConfigurator& configurator)
    : effect(effect),
      mediator(mediator),
      trigger(CreateTrigger(*this, configurator)),
      action(CreateAction(*this, configurator)) {
  // The handler below holds this list by reference, so it must stay in place for as long as
  // projectiles are announced.
  const std::vector<int>& attached = effect.Output.Followers(OutputEvents::AttachToProjectiles);
  if (attached.empty()) return;
  // Whichever of the container's effects sent the projectile.
  mediator.EffectsNotifications.OnProjectileSpawned.Add(*this,
                                                        [&attached, &mediator](GameObject& projectile) {
                                                          for (int follower : attached)
                                                            mediator.ExecuteEffect(follower, projectile);
                                                        });
}

// Defined here because the header only declares the trigger and action types, and their unique
// pointers need the full types to delete them.
EffectController::~EffectController() = default;

void EffectController::Cast(std::optional<EffectActionInputData> input) {
  // Stored before the trigger starts, as a trigger may fire at once.
  InputData = std::move(input);
  trigger->Evaluate();
}

void EffectController::ExecuteAction() {
  if (!InputData) return;
  const std::optional<TargetContainer> single = GetTarget();
  if (effect.AoeTargeting) {
    ExecuteOverArea(single);
  } else if (single) {
    action->Execute(*single);
  }
  // Asks for the target again, since outputs of the action may have replaced InputData. This is
  // posted even when no target was found.
  PostOutput(OutputEvents::OnCast, {.InputTargetContainer = GetTarget()});
}

void EffectController::ExecuteOverArea(const std::optional<TargetContainer>& single) {
  std::vector<TargetContainer> area = GetAreaTargets();
  // The single target may also stand in the area, and without this it would be hit twice.
  if (single) std::erase_if(area, [&](const TargetContainer& target) { return target.Info == single->Info; });

  // Without individual hits the action gets everything in one call, where `single` may be empty.
  // Otherwise it runs once per target, the single one first.
  if (!effect.AoeTargeting->IndividualHits) return action->Execute(single, area);
  if (single && single->IsTargetValid()) action->Execute(*single);
  for (const TargetContainer& target : area) action->Execute(target);
}

std::optional<TargetContainer> EffectController::GetTarget() const {
  switch (effect.Target) {
    case SkillEffectTargetType::TargetMain:
      return mediator.GetMainTarget();
    case SkillEffectTargetType::TargetSelf:
      return mediator.GetSelfTarget();
    case SkillEffectTargetType::TargetFromInput:
      return InputData ? InputData->TargetInput : std::nullopt;
    case SkillEffectTargetType::TargetNone:
      break;
  }
  return std::nullopt;
}

Handle<GameObject> EffectController::GetAreaOrigin(const TargetContainer& main) const {
  const AoeTargetingData& area = *effect.AoeTargeting;
  // A cone starts from the caster whatever source the data names.
  switch (area.ConeAngle ? RadialAoeSource::Self : area.Source) {
    case RadialAoeSource::TargetMain:
      return main.GetTransformReference();
    case RadialAoeSource::TargetInput:
      // ExecuteAction has already checked that there is input, but its origin may be empty, which
      // the caller handles.
      return InputData->EffectOrigin;
    case RadialAoeSource::Zuvodiv: {
      // Nearest to the main target, not to the caster.
      const Handle<UnitInfo> bastion = TargetFinder::FindNearestZuvodiv(main.Position());
      return bastion ? &bastion->Host() : nullptr;
    }
    case RadialAoeSource::Self:
      break;
  }
  return mediator.GetSelfTransform();
}

std::vector<TargetContainer> EffectController::GetAreaTargets() const {
  // Even an area around the caster needs a main target; without one it finds nobody.
  const std::optional<TargetContainer> main = mediator.GetMainTarget();
  if (!main) return {};
  const Handle<GameObject> origin = GetAreaOrigin(*main);
  if (!origin) {
    // A late trigger may find its target gone, which is no fault of the skill's.
    const bool hasLostTarget = main->IsUnitTarget && !main->Info;
    if (!hasLostTarget) Log::Error("RadialSource is Null. Failing by returning an empty target list.");
    return {};
  }

  const AoeTargetingData& area = *effect.AoeTargeting;
  const Handle<UnitInfo> caster = InputData->TargetSelf.Info;
  const AreaSearch search{
      .range = area.Radius + (caster ? caster->GetUnitRadius() : 0),
      .targetLimit = area.TargetLimit,
      .originFaction = mediator.SourceFaction(),
      .relation = RelationAsSeenBy(caster, effect.Faction),
      .willTargetZuvodiv = MayHitBastion(caster),
  };
  std::vector<DistanceTarget> found;
  // A cone takes precedence over a line if the data has both.
  if (area.ConeAngle) {
    found = TargetFinder::FindInCone(*origin, search, *area.ConeAngle);
  } else if (area.Line) {
    found = TargetFinder::FindInLine(*origin, search, area.Line->Width, area.Line->Orientation,
                                     area.Line->AngleAdjustment, area.Line->OriginIsCenter);
  } else {
    // The shuffle uses the cast's seed, so a replay with the same seed and the same units gets the
    // same order.
    found = TargetFinder::FindInRadius(*origin, search, area.IncludeSourceAsTarget, area.ShuffleTargets,
                                       mediator.RandomSeed);
  }

  std::vector<TargetContainer> targets;
  for (const DistanceTarget& entry : found) {
    targets.emplace_back(*entry.Unit, DistanceModifier(area, entry.DistanceFromSource));
  }
  return targets;
}

// One hit can post several events. A critical blow that kills posts OnCritical, OnHit and
// OnTargetDeath in that order when BlockOnHitWhenCritical is unset. A heal posts OnCast here for
// its own target, besides the one from ExecuteAction.
void EffectController::CallOutputs(const DamageHealActionResult& result) {
  const EffectOutputData data{result.Target, result.ActionAmount};
  if (result.IsCritical) PostOutput(OutputEvents::OnCritical, data);
  if (result.IsHealed) PostOutput(OutputEvents::OnCast, data);
  if (result.IsMiss) PostOutput(OutputEvents::OnMiss, data);
  if (!result.IsMiss && !effect.Output.BlockOnHitWhenCritical) PostOutput(OutputEvents::OnHit, data);
  if (result.IsTargetDead) PostOutput(OutputEvents::OnTargetDeath, data);
}

void EffectController::PostOutput(OutputEvents event, const EffectOutputData& data) {
  // Listeners hear of the result before its followers start, so they learn of a cause ahead of its
  // consequences.
  mediator.EffectsNotifications.OnEffectOutput.Raise({effect.Name, event, data});
  for (int follower : effect.Output.Followers(event)) mediator.ExecuteEffect(follower, data);
}

}  // namespace vorrak
