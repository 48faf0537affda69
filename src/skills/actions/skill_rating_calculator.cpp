/*
 * Boils a skill's configuration and effects down to single figures. Each rating hands Rate a
 * function that gives an effect's amount, or nothing to leave it out. Rate adds up the amounts and
 * multiplies them by cast rate, range, animation length and area. The offense ratings first check
 * that the skill's range lies in their band.
 */
#include "skills/actions/skill_rating_calculator.h"

#include "skills/casters/skill.h"
#include "skills/effects/unit_mod.h"

namespace vorrak {
namespace {

// The bands are half open: a range of 2 is mid and a range of 7 is far.
constexpr float kMidRange = 2;
constexpr float kFarRange = 7;
// The casts a second at which a skill without a cooldown is rated.
constexpr float kUncooledRate = 10;

float Squared(float value) {
  return value * value;
}

// Healing counts by its critical chance alone, so a heal that is never critical rates 0.
float RatedHealing(float amount, const SkillEffect& effect) {
  // An amount of 200 with a chance of 25 rates 50. The 0 for a missing HealingAction is still an
  // amount, so Rate counts that effect's radius.
  return effect.HealingAction ? amount * effect.HealingAction->CriticalChance / 100 : 0;
}

}  // namespace

float SkillRatingCalculator::GetOffenseRating(float minRange, float maxRange) const {
  const float range = skill.Configuration.MainTargeting.Range;
  if (range < minRange || range >= maxRange) return 0;
  return Rate([](const SkillEffect& effect) -> std::optional<float> {
    if (effect.Type != EffectTypes::Damage) return std::nullopt;
    // A critical hit is counted as double damage, so a chance of 100 doubles the amount.
    return effect.DamageAction->Amount * (1 + effect.DamageAction->CriticalChance / 100);
  });
}

float SkillRatingCalculator::GetMeleeRating() const {
  return GetOffenseRating(0, kMidRange);
}

float SkillRatingCalculator::GetMidRangedRating() const {
  return GetOffenseRating(kMidRange, kFarRange);
}

float SkillRatingCalculator::GetFarRangedRating() const {
  return GetOffenseRating(kFarRange, kAnyRange);
}

float SkillRatingCalculator::GetHealingRating() const {
  return Rate([](const SkillEffect& effect) -> std::optional<float> {
    if (effect.Type == EffectTypes::Heal) return RatedHealing(effect.HealingAction->Amount, effect);
    if (!effect.Mod || effect.Mod->ModEffect.Heal.Amount <= 0) return std::nullopt;
    return RatedHealing(effect.Mod->ModEffect.Heal.Amount, effect);
  });
}

float SkillRatingCalculator::GetSupportRating() const {
  return Rate([](const SkillEffect& effect) -> std::optional<float> {
    if (!effect.Mod) return std::nullopt;
    return RatedHealing(effect.Mod->ModEffect.Heal.Amount, effect);
  });
}

float SkillRatingCalculator::Rate(
    const std::function<std::optional<float>(const SkillEffect&)>& amountOf) const {
  // Also keeps the division by the number of effects below from dividing by zero.
  if (skill.Effects.empty()) return 0;
  float amounts = 0;
  float radii = 0;
  for (const SkillEffect& effect : skill.Effects) {
    const std::optional<float> amount = amountOf(effect);
    if (!amount) continue;
    amounts += *amount;
    if (effect.AoeTargeting) radii += effect.AoeTargeting->Radius;
  }
  const SkillConfiguration& config = skill.Configuration;
  const float rate = config.Cooldown == 0 ? kUncooledRate : 1 / config.Cooldown;
  const float reach = Squared(1 + config.MainTargeting.Range / 100);
  // The mean is over all effects, even those left out above: radii that sum to 6 over 3 effects
  // give 1 + 2 * 2 = 5.
  const float area = 1 + Squared(radii / static_cast<float>(skill.Effects.size()));
  return amounts * rate * reach * (1 + config.AnimationLength) * area;
}

}  // namespace vorrak
