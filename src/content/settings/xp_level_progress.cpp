/*
 * Works out account levels from total experience, using reward settings that Awake stores once per
 * world. The static methods read that shared entry, so an instance with settings must wake first;
 * otherwise all but GetRewardForLevel throw.
 */
#include "content/settings/xp_level_progress.h"

#include "content/settings/rewards_settings.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

struct XpCurve {
  std::shared_ptr<RewardsSettings> settings;
};

const RewardsSettings& Settings() {
  const auto& settings = PerWorld<XpCurve>().settings;
  if (!settings) throw std::logic_error("No XpLevelProgress with reward settings has woken");
  return *settings;
}

}  // namespace

VORRAK_TYPE(XpLevelProgress);

void XpLevelProgress::Describe(Type<XpLevelProgress>& type) {
  type.Field("rewardSettings", &XpLevelProgress::rewardSettings);
}

float XpLevelProgress::GetRequiredXp(int currentLevel) {
  return Settings().xpLevelMultiplier *
         std::pow(static_cast<float>(currentLevel), Settings().xpLevelSlopeModifier);
}

// Adds up the cost of each level until the sum covers xp. If levels 1 and 2 cost 100 and 200, then
// 100 is still level 1, and 101 to 300 are level 2.
int XpLevelProgress::GetLevel(int xp) {
  float sum = 0;
  for (int level = 1; level <= GetMaxLevel(); ++level) {
    sum += GetRequiredXp(level);
    if (static_cast<float>(xp) <= sum) return level;
  }
  return GetMaxLevel() + 1;
}

int XpLevelProgress::GetMaxLevel() {
  return Settings().maxXpLevels;
}

// Takes off the cost of the levels already passed, each cut to a whole number: with those costs,
// 250 is level 2 with 150 gathered.
float XpLevelProgress::GetXpProgressAtLevel(int totalXp) {
  int progress = totalXp;
  for (int level = GetLevel(totalXp) - 1; level >= 1; --level) progress -= Truncate(GetRequiredXp(level));
  return static_cast<float>(progress);
}

int XpLevelProgress::ConvertCurrencyToXp(int currency) {
  return RoundHalfToEven(static_cast<float>(currency) * Settings().currencyToXpConversionRate);
}

std::optional<std::string> XpLevelProgress::GetRewardForLevel(int level) {
  const auto& settings = PerWorld<XpCurve>().settings;
  if (!settings || level < 0 || level >= std::ssize(settings->xpLevelRewards)) return std::nullopt;
  return settings->xpLevelRewards[level];
}

void XpLevelProgress::Awake() {
  PerWorld<XpCurve>().settings = rewardSettings;
}

}  // namespace vorrak
