/*
 * Carries out the effects that give units mods, push or pull them, change their cooldowns or spawn
 * them. Spawning overrides ExecuteBody and so ignores the list of targets, while the others work
 * on one target at a time in Apply. Settings come from the controller's data. Force and spawn
 * report their results through CallOutputs.
 */
#include "skills/actions/unit_actions.h"

#include "engine/engine.h"
#include "match/lanes/unit_combat_spawner.h"
#include "skills/casters/skills_container.h"
#include "skills/effects/effect_controller.h"
#include "skills/effects/unit_mod.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/targeting/target_finder.h"
#include "units/unit_info.h"
#include "units/unit_stats.h"

namespace vorrak {
namespace {

UnitSpawn SpawnBeside(UnitInfo& caster) {
  // The owner is the lane that created the caster, which can differ from the lane it stands in.
  return {
      .playerLaneID = caster.GetLaneID(), .ownerLaneID = caster.CreatorLaneID(), .faction = caster.faction};
}

UnitSpawn SpawnAtCard(Vec3 point, LaneId owner) {
  const LaneId lane = LaneUtility::WhatLaneIsThisIn(point);
  // A card has no caster to take a faction from, so the lane decides: on the owner's own team the
  // unit defends, elsewhere it attacks.
  const bool isHome = LaneUtility::IsSameTeam(lane, owner);
  return {.playerLaneID = lane,
          .ownerLaneID = owner,
          .faction = isHome ? UnitFaction::Defender : UnitFaction::Attacker};
}

}  // namespace

void ApplyModAction::Apply(const TargetContainer& target, bool) {
  const std::shared_ptr<UnitMod>& mod = controller.Data().Mod;
  if (!target.IsUnitTarget) {
    LogWarning("Tried to apply mod {} to a non-unit target (a position).\n{}", mod->Configuration.ModName,
               target.ToString());
  } else if (target.IsTargetValid() && !target.Info->IsZuvodiv()) {
    target.Info->Stats().ApplyMod(mod, 1);
  }
}

void ApplyForceAction::Apply(const TargetContainer& target, bool) {
  if (!target.Info) return;
  const std::optional<Vec3> direction = CalculateDirection(target.Position());
  const std::optional<float> distance = CalculateDistance(target.Position());
  // Checked before any output, so a force that lacks its source reports neither a start nor an
  // end.
  if (!direction || !distance) return;

  // Reported before Knockback is called, so that the start comes ahead of the end.
  controller.CallOutputs({.IsMiss = true, .Target = target});
  const ApplyForceData& force = *controller.Data().ApplyForce;
  const bool isPull = force.Type == ApplyForceData::ForceType::Pull;
  // Only the direction's sign differs for a pull; its length is dropped and the distance is passed
  // apart. The callback holds its own copy of the target, as the reference may be gone when the
  // push ends.
  target.Info->Knockback(Normalized(isPull ? -*direction : *direction), *distance, force.Time, IsDummy,
                         force.IgnoreKnockbackResistance,
                         {*this, [this, target] { controller.CallOutputs({.Target = target}); }});
}

std::optional<Vec3> ApplyForceAction::GetSourcePosition() const {
  using Source = ApplyForceData::DirectionSourceType;
  const Source source = controller.Data().ApplyForce->DirectionSource;
  const EffectActionInputData& input = Input();
  if (source == Source::TargetFromInput) {
    return input.EffectOrigin ? std::optional(input.EffectOrigin->Position()) : std::nullopt;
  }
  const TargetContainer& from = source == Source::Self ? input.TargetSelf : input.TargetMain;
  // A destroyed unit would give position zero and turn the push away from the world origin, so it
  // gives nothing instead.
  return from.IsUnitTarget && !from.Info ? std::nullopt : std::optional(from.Position());
}

std::optional<Vec3> ApplyForceAction::CalculateDirection(Vec3 target) const {
  using Direction = ApplyForceData::ForceDirection;
  const Direction direction = controller.Data().ApplyForce->Direction;
  if (direction == Direction::AwayFromSource) {
    const std::optional<Vec3> source = GetSourcePosition();
    return source ? std::optional(Flat(target - *source)) : std::nullopt;
  }
  // The remaining directions depend on the caster alone, whatever DirectionSource says.
  const Handle<UnitInfo> caster = Input().TargetSelf.Info;
  if (!caster) return std::nullopt;
  return direction == Direction::SourceForward ? caster->Host().Forward()
                                               : TargetFinder::FindLaneDirectionForUnit(*caster);
}

std::optional<float> ApplyForceAction::CalculateDistance(Vec3 target) const {
  const ApplyForceData& force = *controller.Data().ApplyForce;
  if (force.DistanceType == ApplyForceData::ForceDistanceType::AbsoluteDistance) return force.Distance;
  const std::optional<Vec3> source = GetSourcePosition();
  // The gap to the source plus an offset: at the same height, a gap of 6 with an offset of -1
  // pulls the unit 5, to 1 short of the source.
  return source ? std::optional(glm::distance(*source, target) + force.OffsetDistance) : std::nullopt;
}

void ModifyCooldownsAction::Apply(const TargetContainer& target, bool) {
  if (!target.IsTargetValid()) return;
  const ModifyCooldownsData& change = *controller.Data().ModifyCooldowns;
  // Narrows the change to this one skill only when the target is the caster. With the flag set,
  // other units still get the change through their skills container.
  if (change.OnlySourceSkillOnSelf && target.Info == Input().TargetSelf.Info) {
    float& remaining = controller.Mediator().RemainingCooldown;
    remaining = change.Apply(remaining);
  } else {
    target.Info->Skills().ModifyCooldowns(change.Type, change.Amount);
  }
}

void SpawnUnitAction::ExecuteBody(const std::optional<TargetContainer>&, std::span<const TargetContainer>) {
  if (IsDummy) return;
  const SpawnUnitData& data = *controller.Data().SpawnUnit;
  const Handle<BaseUnitCombatSpawner> spawner = FindComponent<BaseUnitCombatSpawner>();
  const MatchPhase phase = MatchContext::Current().phase;
  if (!spawner || phase == MatchPhase::Build) {
    LogInfo("Can't spawn.");
    LogWarning("Spawner does not exit!!! {}", data.Unit);
    LogWarning("Current Match Phase: {}", phase);
    return;
  }

  const Handle<UnitInfo> caster = Input().TargetSelf.Info;
  const EffectMediator& mediator = controller.Mediator();
  UnitSpawn spawn =
      caster ? SpawnBeside(*caster) : SpawnAtCard(Input().TargetMain.Position(), mediator.SourceLane());
  // A card can be aimed outside every lane, and then nothing is spawned.
  if (spawn.playerLaneID == kNoLane) return;
  const GameObject& source = mediator.GetSelfTransform();
  spawn.assetID = data.Unit;
  // The offset is in the source's own axes, so it turns with the source.
  spawn.position = source.Position() + source.TransformDirection(data.PositionOffset);
  spawn.rotation = source.Rotation();

  const Handle<UnitInfo> unit = spawner->CreateUnit(spawn);
  if (!unit) return;
  // Faction and health are set before the output, so whatever it triggers meets a finished unit. A
  // failed spawn reports no hit.
  unit->ChangeFaction(spawn.faction);
  unit->ResetHealth();
  controller.CallOutputs({.Target = TargetContainer(*unit)});
}

}  // namespace vorrak
