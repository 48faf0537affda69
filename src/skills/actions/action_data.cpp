/*
 * Binds the authored keys of each action's data to its members, and holds the small sums that
 * depend on that data alone. The Describe methods only register fields, so the defaults in the
 * header stand until a value is read. The two Apply methods are pure: they take the current amount
 * or cooldown and return the new one, leaving the clearing of stacks or the storing of a cooldown
 * to the caller.
 */
#include "skills/actions/action_data.h"

#include "engine/engine.h"
#include "skills/effects/value_modifier.h"

namespace vorrak {

void ModMultiplierData::Describe(Type<ModMultiplierData>& type) {
  // Keys and members are named apart, as with "per" and Multiples, so renaming a member leaves its
  // key unchanged.
  type.Field("mod", &ModMultiplierData::ModName)
      .Field("per", &ModMultiplierData::Multiples)
      .Field("add", &ModMultiplierData::AmountPerStack)
      .Field("percent", &ModMultiplierData::IsPercentage)
      .Field("clear", &ModMultiplierData::WillClearStacks)
      .Field("timing", &ModMultiplierData::Timing);
}

float ModMultiplierData::Apply(float amount, int stacks) const {
  // Whole steps only: 7 stacks with Multiples of 3 give 2 steps, and the seventh stack adds
  // nothing. The lower bound of 1 prevents a division by zero.
  const int steps = stacks / std::max(Multiples, 1);
  // Each step takes its percentage from the original amount, so steps add up and do not compound.
  // For 50 and 2 steps of 10, the result is 60 as a percentage and 70 as a flat bonus.
  return amount + static_cast<float>(steps) * (IsPercentage ? AmountPerStack / 100 * amount : AmountPerStack);
}

void HealthActionData::Describe(Type<HealthActionData>& type) {
  type.Field("amount", &HealthActionData::Amount)
      .Field("modifier", &HealthActionData::AmountModifier)
      .Field("as", &HealthActionData::AmountType)
      .Field("ignoreAttackPower", &HealthActionData::IgnoreAttackPower)
      .Field("crit", &HealthActionData::CriticalChance)
      .Field("stacks", &HealthActionData::ModMultiplier)
      .Field("projectile", &HealthActionData::Projectile)
      .Field("from", &HealthActionData::TargetSource)
      .Field("at", &HealthActionData::SpawnLocation)
      .Field("bone", &HealthActionData::AdditionalBonePos);
}

void DamageActionData::Describe(Type<DamageActionData>& type) {
  // Brings in the shared keys, so a damage action is authored with those of HealthActionData and
  // the four below.
  type.Base<HealthActionData>()
      .Field("power", &DamageActionData::PowerMultiplier)
      .Field("element", &DamageActionData::Element)
      .Field("ignoreDefense", &DamageActionData::IgnoreTargetsDefense)
      .Field("ignoreEvasion", &DamageActionData::IgnoreEvasion);
}

void HealingActionData::Describe(Type<HealingActionData>& type) {
  type.Base<HealthActionData>();
}

void SpawnParticleData::Describe(Type<SpawnParticleData>& type) {
  type.Field("effect", &SpawnParticleData::ParticleSystem)
      .Field("follow", &SpawnParticleData::AnchorOnTarget)
      .Field("at", &SpawnParticleData::SpawnLocation)
      .Field("bone", &SpawnParticleData::AdditionalBonePos);
}

// The namespace is spelled out because the struct's own member Type hides the template of that
// name. ModifyCooldownsData needs the same.
void ApplyForceData::Describe(vorrak::Type<ApplyForceData>& type) {
  type.Field("kind", &ApplyForceData::Type)
      .Field("direction", &ApplyForceData::Direction)
      .Field("source", &ApplyForceData::DirectionSource)
      .Field("measure", &ApplyForceData::DistanceType)
      .Field("distance", &ApplyForceData::Distance)
      .Field("offset", &ApplyForceData::OffsetDistance)
      .Field("time", &ApplyForceData::Time)
      .Field("ignoreResistance", &ApplyForceData::IgnoreKnockbackResistance);
}

void ModifyCooldownsData::Describe(vorrak::Type<ModifyCooldownsData>& type) {
  type.Field("kind", &ModifyCooldownsData::Type)
      .Field("amount", &ModifyCooldownsData::Amount)
      .Field("onlyThisSkill", &ModifyCooldownsData::OnlySourceSkillOnSelf);
}

float ModifyCooldownsData::Apply(float remaining) const {
  // Reset ignores Amount. With 8 seconds remaining, Scale by 0.5 gives 4 and Add of -3 gives 5.
  if (Type == CooldownActionType::Reset) return 0;
  return Type == CooldownActionType::Scale ? remaining * Amount : remaining + Amount;
}

void SpawnUnitData::Describe(Type<SpawnUnitData>& type) {
  type.Field("unit", &SpawnUnitData::Unit).Field("offset", &SpawnUnitData::PositionOffset);
}

}  // namespace vorrak
