/*
 * Loads mods: it binds their settings to authored keys, reads each stat change from a short or a
 * long form, and completes the configuration once the fields are in. OnLoaded supplies a missing
 * name, refuses a mod that both damages and heals, and derives the damage or heal kind from the
 * amounts.
 */
#include "skills/effects/unit_mod.h"

#include "engine/engine.h"
#include "skills/effects/authored_amount.h"

namespace vorrak {

VORRAK_TYPE(UnitMod);

// Type is qualified because the member `Type` hides the template. That member has no key here,
// since OnLoaded derives it.
void ModConfiguration::Describe(vorrak::Type<ModConfiguration>& type) {
  type.Field("name", &ModConfiguration::ModName)
      .Field("refresh", &ModConfiguration::RefreshCooldown)
      .Field("ignoreBosses", &ModConfiguration::IgnoreBosses)
      .Field("permanent", &ModConfiguration::IsPermanent)
      .Field("duration", &ModConfiguration::Duration)
      .Field("maxStacks", &ModConfiguration::MaxStacks)
      .Field("priority", &ModConfiguration::Priority);
}

void ModDamageData::Describe(Type<ModDamageData>& type) {
  type.Field("amount", &ModDamageData::Amount)
      .Field("percentOfHp", &ModDamageData::PercentageOfHp)
      .Field("modifier", &ModDamageData::DamageModifier)
      .Field("every", &ModDamageData::IntervalTime)
      .Field("ignoreDefense", &ModDamageData::IgnoreDefense);
}

void ModHealData::Describe(Type<ModHealData>& type) {
  type.Field("amount", &ModHealData::Amount)
      .Field("percentOfHp", &ModHealData::PercentageOfHp)
      .Field("every", &ModHealData::IntervalTime);
}

void ModStatChangeData::ReadFrom(const Value& value, Reader& reader) {
  // A map holds the amount under its own key; any other value is the amount itself. So `5` is
  // flat, while `25%` sets IsMultiplier, as does a map whose amount is `25%`.
  const AuthoredAmount amount = AuthoredAmount::Read(value.IsMap() ? value.At("amount") : value);
  Amount = amount.number;
  IsMultiplier = amount.isPercentage;
  // The short form has no place for a modifier, so `valueModifier` is left as it was.
  if (value.IsMap()) ReadValue(valueModifier, value.At("modifier"), reader);
}

void ModStatChangesData::Describe(Type<ModStatChangesData>& type) {
  type.Field("attackPower", &ModStatChangesData::AttackPower)
      .Field("attackRate", &ModStatChangesData::AttackRate)
      .Field("critChance", &ModStatChangesData::CritChance)
      .Field("defense", &ModStatChangesData::Defense)
      .Field("evasion", &ModStatChangesData::Evasion)
      .Field("healing", &ModStatChangesData::HealingEffectiveness)
      .Field("maxHp", &ModStatChangesData::MaxHp)
      .Field("moveSpeed", &ModStatChangesData::MoveSpeed)
      .Field("range", &ModStatChangesData::Range);
}

// Increases and decreases cancel out: +10 on one stat and -10 on another give 0. IsMultiplier is
// not considered, so flat amounts and percentages are added as bare numbers, and the hero stats,
// kept in ModHeroStatData, are not part of the sum.
float ModStatChangesData::GetAbsoluteValueOfAllDeltas() const {
  return AttackPower.Amount + AttackRate.Amount + CritChance.Amount + Defense.Amount + Evasion.Amount +
         HealingEffectiveness.Amount + MaxHp.Amount + MoveSpeed.Amount + Range.Amount;
}

void ModHeroStatData::Describe(Type<ModHeroStatData>& type) {
  type.Field("power", &ModHeroStatData::power)
      .Field("ccResist", &ModHeroStatData::ccResist)
      .Field("deathBounty", &ModHeroStatData::deathBounty);
}

void ModUnitStatusEffectData::Describe(Type<ModUnitStatusEffectData>& type) {
  type.Field("flags", &ModUnitStatusEffectData::Status)
      .Field("length", &ModUnitStatusEffectData::OverrideLength);
}

void ModEffect::Describe(Type<ModEffect>& type) {
  type.Field("heal", &ModEffect::Heal)
      .Field("damage", &ModEffect::Damage)
      .Field("stats", &ModEffect::StatChanges)
      .Field("status", &ModEffect::StatusEffect)
      .Field("heroStats", &ModEffect::HeroStatChanges);
}

// The effects to cast come in through the base. `carrier` fills the member ModEffect, which within
// this class hides the struct of the same name.
void UnitMod::Describe(Type<UnitMod>& type) {
  type.Base<EffectsContainer>()
      .Field("config", &UnitMod::Configuration)
      .Field("carrier", &UnitMod::ModEffect);
}

void UnitMod::OnLoaded() {
  // An authored name wins over the asset's. The fallback has to run before the next test, which
  // thus fails only when both names are empty.
  if (Configuration.ModName.empty()) Configuration.ModName = name;
  if (Configuration.ModName.empty()) throw DataError("a mod that is written inline needs a name");
  // Only the amount decides, and a negative one counts too. An interval or a percentage flag
  // without an amount does not make a tick.
  const bool damages = ModEffect.Damage.Amount != 0;
  const bool heals = ModEffect.Heal.Amount != 0;
  if (damages && heals) throw DataError("a mod either damages or heals over time");
  // At most one of these applies after the test above. A heal of 10 with a damage of 0 gives Heal;
  // with both at 0 the type keeps its default, None.
  if (damages) Configuration.Type = ModDamageHealType::Damage;
  if (heals) Configuration.Type = ModDamageHealType::Heal;
}

}  // namespace vorrak
