/*
 * Works out what a match earns: currency by wave and outcome, daily rewards for wins, and items
 * for new XP levels. The daily rules keep their state in the player's text data, which they change
 * in place and leave to the caller to store. Items, by contrast, are requested from the backend
 * directly, and their answers are only logged.
 */
#include "match/end/reward_rules.h"

#include "content/player/player.h"
#include "content/settings/rewards_settings.h"
#include "content/settings/xp_level_progress.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

using GrantedIds = std::optional<ServerCloudData::Names>;

std::optional<DateTime> StoredTime(const ServerCloudData::TextMap& data, const std::string& key) {
  const auto found = data.find(key);
  return found == data.end() ? std::nullopt : ParseDate(found->second);
}

// The latest one that is not in the future.
DateTime LastReset(DateTime localNow, int resetHour) {
  const std::chrono::hours offset(resetHour);
  return StartOfDay(localNow - offset) + offset;
}

}  // namespace

// Text that does not parse counts as 0, just like a missing key.
int StoredNumber(const ServerCloudData::TextMap& data, const std::string& key) {
  const auto found = data.find(key);
  return found == data.end() ? 0 : ParseInt(found->second).value_or(0);
}

int MatchPlayedCurrencyRewarder::GetCurrencyReward(int waveReached, const Player& player) const {
  return player.matchWon ? CalculateVPAward(waveReached, settings.baseVictoryCurrencyReward,
                                            settings.victoryCurrencyRewardMultiplier)
                         : CalculateVPAward(waveReached, settings.baseDefeatCurrencyReward,
                                            settings.defeatCurrencyRewardMultiplier);
}

int MatchPlayedCurrencyRewarder::CalculateVPAward(int waveReached, float baseScore, float multiplier) {
  // With a base of 10, wave 7 and a multiplier of 1.5, the award is 20.5, rounded to 21.
  return RoundHalfAway(baseScore + static_cast<float>(waveReached) * multiplier);
}

DailyWinsRewarder::Outcome DailyWinsRewarder::GetDailyVictoryRewards(ServerCloudData::TextMap& data,
                                                                     const Player& player,
                                                                     int timeZoneOffset) const {
  // A defeat leaves the data untouched, so it neither breaks nor advances the day's count.
  if (!player.matchWon) return {};
  const DateTime localNow = Time::UtcNow() + std::chrono::hours(timeZoneOffset);
  const DateTime reset = LastReset(localNow, settings.dailyWinUtcResetHour);
  // Both dates are read before they are overwritten below. They were stored in the player's local
  // time, the same clock as the reset they are compared with.
  const std::optional<DateTime> lastWin = StoredTime(data, settings.lastDailyWinKey);
  const std::optional<DateTime> lastGrant = StoredTime(data, settings.lastGrantedMultiWinRewardKey);

  Outcome outcome{.gotFirstWin = lastWin && *lastWin < reset};
  const int count = outcome.gotFirstWin ? 1 : StoredNumber(data, settings.dailyWinCountKey) + 1;
  // Only the win that reaches the exact number can earn the reward. If 3 are required, a stored 2
  // becomes 3 and qualifies, while a fourth win does not.
  outcome.gotDailyVictory =
      count == settings.winsRequiredForDailyMultiWinReward && (!lastGrant || *lastGrant < reset);
  if (outcome.gotDailyVictory) {
    data[settings.lastGrantedMultiWinRewardKey] = DateText(localNow);
    const auto onGranted = [name = player.accountName](const GrantedIds& ids) {
      if (ids && !ids->empty()) LogInfo("Granted daily victory reward to {}", name);
    };
    // The callback belongs to the world and holds its own copy of the name, because the rewarder
    // may be a temporary that is gone before the answer comes.
    ServerCloudData::GrantItem(player.playerAccountID, settings.dailyMultiWinRewardId,
                               {World::Current(), onGranted});
  } else {
    LogInfo("No daily win reward available");
    data.erase(settings.lastGrantedMultiWinRewardKey);
  }
  data[settings.lastDailyWinKey] = DateText(localNow);
  data[settings.dailyWinCountKey] = std::to_string(count);
  return outcome;
}

// Tells whether the level rose, which can be true without an item being granted. The new XP total
// is not stored here; that is left to the caller.
bool PlayerXpRewarder::AwardXp(const std::string& playerId, int currentXp, int gainedXp) const {
  const int oldLevel = XpLevelProgress::GetLevel(currentXp);
  const int newLevel = XpLevelProgress::GetLevel(currentXp + gainedXp);
  if (XpLevelProgress::IsMaxLevel(oldLevel) || newLevel <= oldLevel) return false;
  if (newLevel >= std::ssize(settings.xpLevelRewards)) return true;

  const std::string& item = settings.xpLevelRewards.at(oldLevel - 1);
  if (item.empty()) return true;
  LogInfo("Granted XP Item for level: {} for: {} Item: {}", newLevel, playerId, item);
  const auto onGranted = [playerId](const GrantedIds& ids) {
    for (const std::string& id : ids.value_or(ServerCloudData::Names()))
      LogInfo("Granted: {} for:{}", id, playerId);
  };
  ServerCloudData::GrantItem(playerId, item, {World::Current(), onGranted});
  return true;
}

}  // namespace vorrak
