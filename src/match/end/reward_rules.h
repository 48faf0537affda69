// What a human earns at the end of a rated match. Grants are issued and not awaited.
#pragma once

#include <memory>
#include <string>

#include "content/cloud/server_cloud_data.h"

namespace vorrak {

class Player;
class RewardsSettings;

// The whole number under that key of a player's data; 0 when there is none.
int StoredNumber(const ServerCloudData::TextMap& data, const std::string& key);

class MatchPlayedCurrencyRewarder {
 public:
  explicit MatchPlayedCurrencyRewarder(const RewardsSettings& settings) : settings(settings) {}

  // Before any multiplier.
  int GetCurrencyReward(int waveReached, const Player& player) const;
  static int CalculateVPAward(int waveReached, float baseScore, float multiplier);

 private:
  const RewardsSettings& settings;
};

// The first win of a player's day, and the item for winning several times in it.
class DailyWinsRewarder {
 public:
  struct Outcome {
    bool gotFirstWin = false;
    bool gotDailyVictory = false;
  };

  explicit DailyWinsRewarder(const RewardsSettings& settings) : settings(settings) {}

  // Changes the daily keys in `data`, for the caller to write back.
  Outcome GetDailyVictoryRewards(ServerCloudData::TextMap& data, const Player& player,
                                 int timeZoneOffset) const;

 private:
  const RewardsSettings& settings;
};

class PlayerXpRewarder {
 public:
  explicit PlayerXpRewarder(const RewardsSettings& settings) : settings(settings) {}

  // Whether the gain reaches a higher level. Only the first level gained brings its item.
  bool AwardXp(const std::string& playerId, int currentXp, int gainedXp) const;

 private:
  const RewardsSettings& settings;
};

}  // namespace vorrak
