/*
 * Runs one mod on its carrier from arrival to expiry. `Awake` assembles the effects, `Start` casts
 * them once, and `Update` counts the time down and raises `OnExpired`. `Cast` starts up to two
 * routines beside this, one that ticks damage or healing and one that times the status. They all
 * share the stacks, the time left and the held flag, so `Inactivate` can end the mod by resetting
 * the first two and stopping the routines. `ResetDuration` can then bring an expired mod back with
 * a fresh cast.
 */
#include "units/mods/unit_status_mod.h"

#include <limits>

#include "engine/engine.h"
#include "units/health_calculator.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Returns a reference into `effect`, which must outlive its use. A new stat needs a case here, or
// asking for it throws.
const ModStatChangeData& ChangeOf(const ModEffect& effect, ModStatType stat) {
  switch (stat) {
    case ModStatType::AttackPower:
      return effect.StatChanges.AttackPower;
    case ModStatType::AttackRate:
      return effect.StatChanges.AttackRate;
    case ModStatType::AttackRange:
      return effect.StatChanges.Range;
    case ModStatType::CritChance:
      return effect.StatChanges.CritChance;
    case ModStatType::MaxHp:
      return effect.StatChanges.MaxHp;
    case ModStatType::Defense:
      return effect.StatChanges.Defense;
    case ModStatType::EvadeChance:
      return effect.StatChanges.Evasion;
    case ModStatType::MoveSpeed:
      return effect.StatChanges.MoveSpeed;
    case ModStatType::HealingEffectiveness:
      return effect.StatChanges.HealingEffectiveness;
    case ModStatType::HeroPower:
      return effect.HeroStatChanges.power;
    case ModStatType::HeroCCResist:
      return effect.HeroStatChanges.ccResist;
    case ModStatType::HeroDeathBounty:
      return effect.HeroStatChanges.deathBounty;
  }
  throw std::out_of_range("Missing case in GetStatMod");
}

float Modified(float amount, const std::shared_ptr<ValueModifier>& modifier) {
  return modifier ? modifier->ModifyValue(amount) : amount;
}

}  // namespace

// `currentDuration` is declared after `mod` and `durationModifier`, so `MaxDuration` can already
// read both here. Declaring it before them would break that. The source lane is fixed now, while
// `GetTargetLane` asks the carrier anew.
UnitStatusMod::UnitStatusMod(UnitInfo& carrier, std::shared_ptr<UnitMod> mod, float durationModifier,
                             bool isDummy)
    : Caster(carrier),
      mod(std::move(mod)),
      durationModifier(durationModifier),
      isDummy(isDummy),
      sourceLane(carrier.CreatorLaneID()),
      currentDuration(MaxDuration()) {}

void UnitStatusMod::Awake() {
  Assemble(mod, {.statSource = Caster});
  if (!isDummy) RemoveDummyFlags();
}

void UnitStatusMod::Start() {
  isStarted = true;
  // It may have been replaced in the frame it came in.
  if (currentStacks > 0) Cast();
}

void UnitStatusMod::Update() {
  // A held mod returns before the expiry check, so `OnExpired` waits until it is let go.
  if (IsPermanent() || isHeld) return;
  currentDuration -= Time::Delta();
  if (HasExpired()) OnExpired.Raise(*this);
}

float UnitStatusMod::MaxDuration() const {
  // A base duration of 8 with a modifier of 1.5 gives 12 seconds.
  return IsPermanent() ? std::numeric_limits<float>::max() : mod->Configuration.Duration * durationModifier;
}

// A `MaxStacks` of 0 means no limit. `IncrementStacks` does not ask this, so its caller has to.
bool UnitStatusMod::IsAtMaxStacks() const {
  return mod->Configuration.MaxStacks != 0 && currentStacks >= mod->Configuration.MaxStacks;
}

// With an amount of 10, a base of 200 and 3 stacks, a multiplier gives 10 / 100 * 200 * 3 = 60 and
// a flat change gives 30. With no stacks left the result is 0.
float UnitStatusMod::GetStatValue(ModStatType stat, float baseValue) const {
  const ModStatChangeData& change = ChangeOf(mod->ModEffect, stat);
  const float amount = Modified(change.Amount, change.valueModifier);
  return (change.IsMultiplier ? amount / 100 * baseValue : amount) * static_cast<float>(currentStacks);
}

void UnitStatusMod::ResetDuration() {
  // Has to be read before the time is refilled, which would hide the expiry.
  const bool hadExpired = HasExpired();
  currentDuration = MaxDuration();
  // `CountStatusDown` reads this field each frame, so a count still running is prolonged.
  statusSecondsLeft = mod->ModEffect.StatusEffect.OverrideLength;
  if (!hadExpired) return;
  currentStacks = 1;
  // Before `Start` has run, casting is left to it; otherwise the effects would be cast twice.
  if (isStarted) Cast();
}

void UnitStatusMod::Inactivate() {
  currentStacks = 0;
  currentDuration = std::numeric_limits<float>::lowest();
  currentStatusEffect = UnitStatusEffects::None;
  StopRoutines();
}

void UnitStatusMod::Cast() {
  CastMainEffects();
  if (mod->Configuration.Type != ModDamageHealType::None && !isDummy) StartRoutine(TickOverTime());
  // The stacks are looked at again after the effects are cast, so a mod inactivated meanwhile sets
  // no status.
  if (Caster->IsBoss() || Caster->IsZuvodiv() || currentStacks == 0) return;
  currentStatusEffect = mod->ModEffect.StatusEffect.Status;
  // With an override length of 0 no count starts, and the status stays until `Inactivate`.
  if (mod->ModEffect.StatusEffect.OverrideLength != 0) StartRoutine(CountStatusDown());
}

// The amount is fixed here; only the stacks are read anew for each tick.
Task UnitStatusMod::TickOverTime() {
  const ModDamageData& damage = mod->ModEffect.Damage;
  const ModHealData& heal = mod->ModEffect.Heal;
  const bool harms = mod->Configuration.Type == ModDamageHealType::Damage;
  const float interval = harms ? damage.IntervalTime : heal.IntervalTime;
  float amount = harms ? Modified(damage.Amount, damage.DamageModifier) : heal.Amount;
  if (harms ? damage.PercentageOfHp : heal.PercentageOfHp) {
    amount = HealthCalculator::PercentageOfHp(Caster->Stats().RecalculateMaxHp(), amount);
  }

  // An interval of about zero means a single tick, which is given even if the time has already run
  // out.
  const bool ticksOnce = Approximately(interval, 0);
  while ((ticksOnce || !HasExpired()) && TargetValidator::IsValidTarget(Caster)) {
    // Only the tick itself is put off. The wait between ticks goes on while held, so a short hold
    // between two ticks delays nothing.
    if (isHeld) {
      co_await NextFrame();
      continue;
    }
    const float total = amount * static_cast<float>(currentStacks);
    if (harms) {
      Caster->TakeDamage(*this, total, ElementType::Undefined, false, false, damage.IgnoreDefense, false);
    } else {
      Caster->Heal(total, false, false);
    }
    if (ticksOnce) break;
    co_await Seconds(interval);
  }
}

Task UnitStatusMod::CountStatusDown() {
  statusSecondsLeft = mod->ModEffect.StatusEffect.OverrideLength;
  while (statusSecondsLeft > 0) {
    co_await NextFrame();
    if (!isHeld) statusSecondsLeft -= Time::Delta();
  }
  currentStatusEffect = UnitStatusEffects::None;
}

UnitFaction UnitStatusMod::SourceFaction() const {
  return Caster->faction;
}

std::int8_t UnitStatusMod::GetTargetLane() const {
  return Caster->GetLaneID();
}

GameObject& UnitStatusMod::GetSelfTransform() const {
  return Caster->Host();
}

std::optional<TargetContainer> UnitStatusMod::GetSelfTarget() const {
  return TargetContainer(*Caster);
}

std::optional<PerWaveStatData> UnitStatusMod::GetPerWavePower() const {
  return Caster->Data().perWavePowerStatData;
}

}  // namespace vorrak
