#pragma once

#include <memory>
#include <string>

#include "skills/effects/skill_effect.h"
#include "skills/effects/value_modifier.h"

namespace vorrak {

enum class UnitStatusEffects {
  None = 0,
  Stun = 4,
  Confuse = 8,
  Root = 16,
  Fear = 32,
  DmgImmune = 64,
  HealImmune = 128,
  ModImmune = 256,
};
VORRAK_ENUM(UnitStatusEffects, None, Stun, Confuse, Root, Fear, DmgImmune, HealImmune, ModImmune)
VORRAK_FLAGS(UnitStatusEffects)

enum class ModDamageHealType { None, Damage, Heal };

// How a mod meets others of its name on one unit, and how long it lasts.
struct ModConfiguration {
  static void Describe(vorrak::Type<ModConfiguration>& type);

  // The asset's name unless authored.
  std::string ModName;
  bool RefreshCooldown = false;
  bool IgnoreBosses = false;
  bool IsPermanent = false;
  float Duration = 0;
  // 0 for no limit.
  int MaxStacks = 0;
  int Priority = 0;
  // Follows from which of the two ticks has an amount.
  ModDamageHealType Type = ModDamageHealType::None;
};

struct ModDamageData {
  static void Describe(Type<ModDamageData>& type);

  float Amount = 0;
  bool PercentageOfHp = false;
  std::shared_ptr<ValueModifier> DamageModifier;
  // 0 for a single tick at the start.
  float IntervalTime = 0;
  // In percent.
  float IgnoreDefense = 0;
};

struct ModHealData {
  static void Describe(Type<ModHealData>& type);

  float Amount = 0;
  bool PercentageOfHp = false;
  float IntervalTime = 0;
};

// What one stack does to one stat. Authored as `5`, `25%` or `{amount: 25%, modifier: <asset>}`.
struct ModStatChangeData {
  void ReadFrom(const Value& value, Reader& reader);

  float Amount = 0;
  // `Amount` is a percentage of the stat's base value.
  bool IsMultiplier = false;
  std::shared_ptr<ValueModifier> valueModifier;
};

struct ModStatChangesData {
  static void Describe(Type<ModStatChangesData>& type);

  // The plain, signed sum of the amounts.
  float GetAbsoluteValueOfAllDeltas() const;

  ModStatChangeData AttackPower;
  ModStatChangeData AttackRate;
  ModStatChangeData CritChance;
  ModStatChangeData Defense;
  ModStatChangeData Evasion;
  ModStatChangeData HealingEffectiveness;
  ModStatChangeData MaxHp;
  ModStatChangeData MoveSpeed;
  ModStatChangeData Range;
};

struct ModHeroStatData {
  static void Describe(Type<ModHeroStatData>& type);

  ModStatChangeData power;
  ModStatChangeData ccResist;
  ModStatChangeData deathBounty;
};

struct ModUnitStatusEffectData {
  static void Describe(Type<ModUnitStatusEffectData>& type);

  UnitStatusEffects Status = UnitStatusEffects::None;
  // 0 for as long as the mod lasts.
  float OverrideLength = 0;
};

// What a mod does to its carrier while it lasts.
struct ModEffect {
  static void Describe(Type<ModEffect>& type);

  ModHealData Heal;
  ModDamageData Damage;
  ModStatChangesData StatChanges;
  ModUnitStatusEffectData StatusEffect;
  ModHeroStatData HeroStatChanges;
};

// A buff or debuff. Its main effects are cast on the carrier when it starts.
class UnitMod : public EffectsContainer {
 public:
  static void Describe(Type<UnitMod>& type);

  void OnLoaded() override;

  ModConfiguration Configuration;
  vorrak::ModEffect ModEffect;
};

}  // namespace vorrak
