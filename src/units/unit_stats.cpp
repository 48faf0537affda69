/*
 * Works out a unit's effective stats anew on each call, from its definition, its hero row and its
 * mods. Several getters build a base from the first two and hand it to WithMods, which adds
 * GetModBonus and clamps the sum. Attack rate has its own formula, because there a higher bonus
 * must give a shorter time.
 */
#include "units/unit_stats.h"

#include "engine/engine.h"
#include "units/mods/unit_status_mod.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kMostMaxHp = 1'000'000;
// Shared by evasion, attack range and the crit bonus, so a percentage may pass 100.
constexpr float kMostBonus = 100'000'000;
constexpr float kMostSpeed = 100;
constexpr float kMostHealingEffectiveness = 100;
constexpr float kShortestAttack = 0.1f;
constexpr float kLongestAttack = 30;

}  // namespace

UnitStats::UnitStats(UnitInfo& unit) : ModContainer(unit), unit(unit) {}

float UnitStats::RecalculateMaxHp() const {
  // With mods present, the floor of 1 keeps GetHealthRatio from dividing by zero.
  return WithMods(ModStatType::MaxHp, unit.Data().MaxHP() + HeroicUnitStats.health, 1, kMostMaxHp);
}

void UnitStats::ApplyMod(const std::shared_ptr<UnitMod>& mod, float durationMod) {
  // This stops new mods only and removes none that the unit already carries.
  if (!ModContainer.HasStatusEffect(UnitStatusEffects::ModImmune)) ModContainer.Apply(mod, durationMod);
}

float UnitStats::GetDefense() const {
  return WithMods(ModStatType::Defense, unit.Data().defense + HeroicUnitStats.defense, -kInfinity, kInfinity);
}

float UnitStats::GetEvasionChance() const {
  return WithMods(ModStatType::EvadeChance, unit.Data().evasionChance + HeroicUnitStats.evasion, 0,
                  kMostBonus);
}

float UnitStats::GetMovementSpeed(float speed) const {
  return WithMods(ModStatType::MoveSpeed, speed + HeroicUnitStats.movementSpeed, 0, kMostSpeed);
}

float UnitStats::GetAttackRangeModBonus(float range) const {
  return WithMods(ModStatType::AttackRange, range + HeroicUnitStats.bonusRange, 0, kMostBonus);
}

float UnitStats::GetAttackRateModBonus(float duration) const {
  // The hero's attack speed is a fraction cut from the duration: 0.2 turns 2 into 1.6.
  const float base = duration - HeroicUnitStats.attackSpeed * duration;
  if (ModContainer.Count() == 0) return base;
  // Returns before the division below, which needs a base above zero.
  if (base <= 0) return kShortestAttack;
  const float bonus = GetModBonus(ModStatType::AttackRate, base);
  // A bonus shortens the time by division, so it never reaches zero: base 2 with bonus 2 gives 2 /
  // (4 / 2) = 1. A penalty lengthens it by its own size: bonus -1 gives 3.
  const float scaled = bonus >= 0 ? base / ((base + bonus) / base) : base - bonus;
  return std::clamp(scaled, kShortestAttack, kLongestAttack);
}

float UnitStats::GetHealingEffectiveness() const {
  return WithMods(ModStatType::HealingEffectiveness, 1, 0, kMostHealingEffectiveness);
}

float UnitStats::GetCardEffectResistance() const {
  const float resistance = unit.Data().cardEffectResistance;
  // Zero or less counts as not set and reads as 1.
  return resistance > 0 ? resistance : 1;
}

float UnitStats::GetModBonus(ModStatType stat, float base) const {
  float bonus = 0;
  for (const Handle<UnitStatusMod>& mod : ModContainer.All()) {
    // The container may still list mods that are gone or expired. Each mod sees the same base, so
    // their order does not matter: two that each give a tenth of 100 add 20, not 21.
    if (mod && !mod->HasExpired()) bonus += mod->GetStatValue(stat, base);
  }
  return bonus;
}

float UnitStats::GetCritChanceModBonus(float critChance) const {
  return std::clamp(GetModBonus(ModStatType::CritChance, HeroicUnitStats.criticalPerc + critChance), 0.0f,
                    kMostBonus);
}

bool UnitStats::CritCheck(float critChance, Random& generator) const {
  return generator.NextDouble() < (GetCritChanceModBonus(critChance) + critChance) / 100;
}

bool UnitStats::EvasionCheck(Random& generator) const {
  return generator.NextDouble() < GetEvasionChance() / 100;
}

float UnitStats::WithMods(ModStatType stat, float base, float least, float most) const {
  // Without mods the base passes through unclamped: a speed of 120 stays 120, but becomes 100 once
  // a mod that adds nothing is present.
  return ModContainer.Count() == 0 ? base : std::clamp(base + GetModBonus(stat, base), least, most);
}

}  // namespace vorrak
