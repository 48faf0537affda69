#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/range.h"
#include "engine/assets.h"
#include "engine/enum_names.h"

namespace vorrak {

// Numbered as std::chrono::weekday is.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
VORRAK_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

// The reward rules that the client and both servers share. A `Key` names an entry of the player's data in
// the backend, and a reward's id an item of the catalogue.
class RewardsSettings : public Asset {
 public:
  struct LeaderboardRewardGroup {
    static void Describe(Type<LeaderboardRewardGroup>& type);

    // The leader's standing is 0.
    Range standingRange;
    std::string rewardId;
  };

  static void Describe(Type<RewardsSettings>& type);

  std::chrono::weekday LeaderboardResetDay() const {
    return std::chrono::weekday(static_cast<unsigned>(weeklyLeaderboardResetTime));
  }

  std::string adsWatchedCountKey;
  std::string lastAdRewardKey;
  int adRewardCooldownTimeInHours = 0;
  int maxAdsBeforeCooldown = 0;
  // The advertisement's placement.
  std::string rewardedAdId;
  std::string adRewardId;

  // A match pays the base and the multiplier for each wave reached.
  float baseVictoryCurrencyReward = 0;
  float victoryCurrencyRewardMultiplier = 0;
  float baseDefeatCurrencyReward = 0;
  float defeatCurrencyRewardMultiplier = 0;

  std::vector<std::string> boosterPackTiersId;
  std::string lastFreeBoosterKey;
  int boosterPackResetTimeInHours = 0;
  std::string freeBoosterPackId;

  std::string lastDailyWinKey;
  std::string dailyWinCountKey;
  std::string lastGrantedMultiWinRewardKey;
  int dailyWinUtcResetHour = 0;
  float firstWinCurrencyMultiplier = 0;
  int winsRequiredForDailyMultiWinReward = 0;
  std::string dailyMultiWinRewardId;

  std::string loginCountKey;
  std::string lastLoginKey;
  int daysToPreviewInView = 0;
  int dailyLoginUtcResetHour = 0;
  // By day, counted from 0.
  std::vector<std::string> dailyLoginRewards;

  std::string playerXpAmountKey;
  int maxXpLevels = 0;
  // Passing level n takes the multiplier times n to the power of the slope.
  float xpLevelMultiplier = 0;
  float xpLevelSlopeModifier = 0;
  float currencyToXpConversionRate = 0;
  std::vector<std::string> xpLevelRewards;

  DayOfWeek weeklyLeaderboardResetTime = DayOfWeek::Sunday;
  int maxLeaderboardUsersPerFetch = 0;
  std::string leaderboardName;
  std::vector<LeaderboardRewardGroup> leaderboardRewardGroup;

  // The starter bundle.
  std::string noobieBundleId;
};

}  // namespace vorrak
