// The authored form of effects. docs/content.md describes the YAML.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "skills/actions/action_data.h"
#include "skills/actions/area_targeting.h"
#include "skills/effects/trigger_data.h"

namespace vorrak {

enum class EffectTypes {
  Damage,
  Heal,
  ApplyMod,
  PlaySound,
  SpawnParticleSystem,
  ApplyForce,
  ModifyCooldowns,
  SpawnUnit,
};
VORRAK_ENUM(EffectTypes, Damage, Heal, ApplyMod, PlaySound, SpawnParticleSystem, ApplyForce, ModifyCooldowns,
            SpawnUnit)

enum class OutputEvents { OnCast, OnCritical, OnHit, OnMiss, OnTargetDeath, AttachToProjectiles };

// Which effects of the same list follow each thing that an effect can report.
struct OutputData {
  static constexpr std::size_t kEventCount = static_cast<std::size_t>(OutputEvents::AttachToProjectiles) + 1;

  const std::vector<int>& Followers(OutputEvents event) const {
    return followers[static_cast<std::size_t>(event)];
  }

  // Indices into the list, ascending.
  std::array<std::vector<int>, kEventCount> followers;
  // Despite its name this blocks every OnHit, critical or not.
  bool BlockOnHitWhenCritical = false;
};

// One step of a skill, card or mod: what happens, to whom, when, and what follows.
struct SkillEffect {
  std::string Name;
  EffectTypes Type = EffectTypes::Damage;
  // Cast by every cast of its container. The others run only as outputs.
  bool IsMain = true;

  // The record that `Type` selects is always present.
  std::optional<DamageActionData> DamageAction;
  std::optional<HealingActionData> HealingAction;
  std::shared_ptr<UnitMod> Mod;
  Sound SoundGroup;
  std::optional<SpawnParticleData> SpawnParticle;
  std::optional<ApplyForceData> ApplyForce;
  std::optional<ModifyCooldownsData> ModifyCooldowns;
  std::optional<SpawnUnitData> SpawnUnit;

  SkillEffectTargetType Target = SkillEffectTargetType::TargetMain;
  // Whom an area or a collision hits.
  TargetFaction Faction = TargetFaction::Enemy;
  std::optional<AoeTargetingData> AoeTargeting;
  TriggerData Trigger;
  OutputData Output;
};

// Authored as a map from name to effect, so that outputs name their followers and an asset that extends
// another can change a single number.
class SkillEffectList : public std::vector<SkillEffect> {
 public:
  void ReadFrom(const Value& value, Reader& reader);
};

// What skills, cards and mods have in common.
class EffectsContainer : public Asset {
 public:
  static void Describe(Type<EffectsContainer>& type);

  std::vector<Sound> GetAllSounds() const;

  SkillEffectList Effects;
};

}  // namespace vorrak
