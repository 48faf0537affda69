#pragma once

#include <functional>
#include <limits>
#include <optional>

namespace vorrak {

class Skill;
struct SkillEffect;

// Rough figures, from a skill's data alone, by which bots compare units.
class SkillRatingCalculator {
 public:
  static constexpr float kAnyRange = std::numeric_limits<float>::max();

  explicit SkillRatingCalculator(const Skill& skill) : skill(skill) {}

  // 0 unless the skill's range is in [minRange, maxRange).
  float GetOffenseRating(float minRange = 0, float maxRange = kAnyRange) const;
  float GetMeleeRating() const;
  float GetMidRangedRating() const;
  float GetFarRangedRating() const;
  float GetHealingRating() const;
  float GetSupportRating() const;

 private:
  // `amountOf` gives nothing for an effect that does not count.
  float Rate(const std::function<std::optional<float>(const SkillEffect&)>& amountOf) const;

  const Skill& skill;
};

}  // namespace vorrak
