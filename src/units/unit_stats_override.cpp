/*
 * Writes the values of its own fields over a unit's definition and sets the unit's hit points to
 * match. Outside the editor the component destroys itself on waking.
 */
#include "units/unit_stats_override.h"

#include "engine/engine.h"
#include "units/health_calculator.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(UnitStatsOverride);

void UnitStatsOverride::Describe(Type<UnitStatsOverride>& type) {
  type.Field("maxHp", &UnitStatsOverride::maxHp)
      .Field("startingHpPercent", &UnitStatsOverride::startingHpPercent)
      .Field("defense", &UnitStatsOverride::defense)
      .Field("evasionChance", &UnitStatsOverride::evasionChance)
      .Field("defenseType", &UnitStatsOverride::defenseType);
}

void UnitStatsOverride::Awake() {
  if (!World::Current().options.isEditor) Destroy();
}

void UnitStatsOverride::Override() {
  // Reads and sets the flag in one step, so a second call returns before it could refill a damaged
  // dummy.
  if (std::exchange(isApplied, true)) return;
  UnitInfo& unit = *GetComponent<UnitInfo>();
  UnitData& data = unit.Data();
  data.unitName = "Dummy";
  data.maxHP = maxHp;
  data.defense = defense;
  data.evasionChance = evasionChance;
  data.defenseType = defenseType;
  // The share is taken of the field itself, so neither hero level nor mods enter into it.
  unit.Stats().SetCurrentHp(HealthCalculator::PercentageOfHp(maxHp, startingHpPercent));
}

}  // namespace vorrak
