#pragma once

#include <memory>

#include "content/heroes/hero_stats.h"
#include "engine/object.h"
#include "units/mods/unit_mods_container.h"

namespace vorrak {

class Random;

// A unit's hit points, and its effective stats: its definition plus its hero level plus its mods.
// The limits on a stat hold only while the unit has some live mod.
class UnitStats : public Object {
 public:
  explicit UnitStats(UnitInfo& unit);
  UnitStats(const UnitStats&) = delete;

  float CurrentHp() const { return currentHp; }
  // Tells no one. Damage and healing go through UnitInfo.
  void SetCurrentHp(float hp) { currentHp = hp > 0 ? hp : 0; }
  void ResetHp() { SetCurrentHp(RecalculateMaxHp()); }
  float GetHealthRatio() const { return currentHp / RecalculateMaxHp(); }
  // A falling maximum does not cut the current hit points.
  float RecalculateMaxHp() const;

  // Refused while the unit is immune to mods. `durationMod` multiplies the mod's duration.
  void ApplyMod(const std::shared_ptr<UnitMod>& mod, float durationMod = 1);

  // These give the total.
  float GetDefense() const;
  float GetEvasionChance() const;
  float GetMovementSpeed(float speed) const;
  float GetAttackRangeModBonus(float range) const;
  // The length of a cooldown or an attack animation at the unit's attack rate.
  float GetAttackRateModBonus(float duration) const;
  float GetHealingEffectiveness() const;
  float GetCardEffectResistance() const;

  // These give only what the mods add.
  float GetModBonus(ModStatType stat, float base) const;
  float GetCritChanceModBonus(float critChance) const;
  float GetAttackPowerModBonus(float power) const { return GetModBonus(ModStatType::AttackPower, power); }
  float GetHeroPowerBonus() const { return GetModBonus(ModStatType::HeroPower, HeroicUnitStats.power); }
  float GetHeroCCResist() const { return GetModBonus(ModStatType::HeroCCResist, HeroicUnitStats.ccResist); }

  // Each takes exactly one draw, so that every program that replays a cast stays in step.
  // Chances are in percent.
  bool CritCheck(float critChance, Random& generator) const;
  bool EvasionCheck(Random& generator) const;

  // The row of a hero's level. All zero for any other unit.
  HeroicUnitUpgradeStats HeroicUnitStats;
  UnitModsContainer ModContainer;

 private:
  float WithMods(ModStatType stat, float base, float least, float most) const;

  UnitInfo& unit;
  float currentHp = 1;
};

}  // namespace vorrak
