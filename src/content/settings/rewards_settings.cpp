/*
 * Ties the shared reward rules to the field names under which they are described. The
 * leaderboard's reward groups are a list of a nested type, which has a description of its own for
 * its two fields. No rule is worked out or checked here: code that reads the settings, such as
 * XpLevelProgress, has to deal with zero values and short lists itself.
 */
#include "content/settings/rewards_settings.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(RewardsSettings);

// Describes one element of leaderboardRewardGroup. Standings count from 0, so a range for the
// first three players runs over standings 0, 1 and 2.
void RewardsSettings::LeaderboardRewardGroup::Describe(Type<LeaderboardRewardGroup>& type) {
  type.Field("standingRange", &LeaderboardRewardGroup::standingRange)
      .Field("rewardId", &LeaderboardRewardGroup::rewardId);
}

// A new setting needs both a member and an entry here; a member without one just keeps its initial
// value, which is 0, empty or Sunday. Some fields work only together: xpLevelMultiplier and
// xpLevelSlopeModifier shape the curve that maxXpLevels cuts off. With 100, 2 and 10, passing
// level 3 takes 100 * 3^2 = 900, and there are ten such steps. The reset day is an enum whose
// numbers must match std::chrono::weekday, because LeaderboardResetDay casts it: Wednesday is 3 in
// both.
void RewardsSettings::Describe(Type<RewardsSettings>& type) {
  type.Field("adsWatchedCountKey", &RewardsSettings::adsWatchedCountKey)
      .Field("lastAdRewardKey", &RewardsSettings::lastAdRewardKey)
      .Field("adRewardCooldownTimeInHours", &RewardsSettings::adRewardCooldownTimeInHours)
      .Field("maxAdsBeforeCooldown", &RewardsSettings::maxAdsBeforeCooldown)
      .Field("rewardedAdId", &RewardsSettings::rewardedAdId)
      .Field("adRewardId", &RewardsSettings::adRewardId)
      .Field("baseVictoryCurrencyReward", &RewardsSettings::baseVictoryCurrencyReward)
      .Field("victoryCurrencyRewardMultiplier", &RewardsSettings::victoryCurrencyRewardMultiplier)
      .Field("baseDefeatCurrencyReward", &RewardsSettings::baseDefeatCurrencyReward)
      .Field("defeatCurrencyRewardMultiplier", &RewardsSettings::defeatCurrencyRewardMultiplier)
      .Field("boosterPackTiersId", &RewardsSettings::boosterPackTiersId)
      .Field("lastFreeBoosterKey", &RewardsSettings::lastFreeBoosterKey)
      .Field("boosterPackResetTimeInHours", &RewardsSettings::boosterPackResetTimeInHours)
      .Field("freeBoosterPackId", &RewardsSettings::freeBoosterPackId)
      .Field("lastDailyWinKey", &RewardsSettings::lastDailyWinKey)
      .Field("dailyWinCountKey", &RewardsSettings::dailyWinCountKey)
      .Field("lastGrantedMultiWinRewardKey", &RewardsSettings::lastGrantedMultiWinRewardKey)
      .Field("dailyWinUtcResetHour", &RewardsSettings::dailyWinUtcResetHour)
      .Field("firstWinCurrencyMultiplier", &RewardsSettings::firstWinCurrencyMultiplier)
      .Field("winsRequiredForDailyMultiWinReward", &RewardsSettings::winsRequiredForDailyMultiWinReward)
      .Field("dailyMultiWinRewardId", &RewardsSettings::dailyMultiWinRewardId)
      .Field("loginCountKey", &RewardsSettings::loginCountKey)
      .Field("lastLoginKey", &RewardsSettings::lastLoginKey)
      .Field("daysToPreviewInView", &RewardsSettings::daysToPreviewInView)
      .Field("dailyLoginUtcResetHour", &RewardsSettings::dailyLoginUtcResetHour)
      .Field("dailyLoginRewards", &RewardsSettings::dailyLoginRewards)
      .Field("playerXpAmountKey", &RewardsSettings::playerXpAmountKey)
      .Field("maxXpLevels", &RewardsSettings::maxXpLevels)
      .Field("xpLevelMultiplier", &RewardsSettings::xpLevelMultiplier)
      .Field("xpLevelSlopeModifier", &RewardsSettings::xpLevelSlopeModifier)
      .Field("currencyToXpConversionRate", &RewardsSettings::currencyToXpConversionRate)
      .Field("xpLevelRewards", &RewardsSettings::xpLevelRewards)
      .Field("weeklyLeaderboardResetTime", &RewardsSettings::weeklyLeaderboardResetTime)
      .Field("maxLeaderboardUsersPerFetch", &RewardsSettings::maxLeaderboardUsersPerFetch)
      .Field("leaderboardName", &RewardsSettings::leaderboardName)
      .Field("leaderboardRewardGroup", &RewardsSettings::leaderboardRewardGroup)
      .Field("noobieBundleId", &RewardsSettings::noobieBundleId);
}

}  // namespace vorrak
