#pragma once

#include <cstdint>
#include <string>

#include "content/team_id.h"
#include "engine/object.h"

namespace vorrak {

class BitStream;

// One player's result, as the match server sends it. It travels as one Base64 text.
struct MatchResultsParams {
  static void Describe(Type<MatchResultsParams>& type);
  void Write(BitStream& stream) const;
  static MatchResultsParams Read(BitStream& stream);
  bool operator==(const MatchResultsParams&) const = default;

  int currencyAward = 0;
  int waveReached = 1;
  int oldPlayerRating = 0;
  int playerRating = 0;
  bool recievedFirstWinBonus = false;
  bool gotDailyWinReward = false;
  bool leveledUp = false;
  bool matchWon = false;
  int xpGained = 0;
  std::string accountID = "none";
  std::string userName = "none";
  TEAM_ID team = TEAM_ID::Undefined;
  int totalAurumAcquired = 0;
  int totalGoldSpent = 0;
  int lanesLost = 0;
  int plasmaLevel = 1;
  int heroLevel = 1;
  std::int16_t heroDeaths = 0;
  std::int16_t heroKills = 0;
  // Spelled so on the wire.
  std::string heroUsed = "undefinied";
  std::string xpReward = "none";
};

// One player's result, as the results screens read it.
struct MatchResults {
  static MatchResults From(const MatchResultsParams& params);

  // 1 to 4, by the wave reached.
  int GetTierReached() const;

  int VPAward = 0;
  bool matchWon = false;
  int totalGoldAcquired = 0;
  int totalGoldSpent = 0;
  int waveReached = 0;
  int wavesLost = 0;
  int rating = 0;
  int oldRating = 0;
  bool gotFirstWinReward = false;
  bool gotDailyWinReward = false;
  std::string PlayerName;
  int xpGained = 0;
  bool leveledUp = false;
  std::string heroUsed;
  int heroLevel = 0;
  int plasmaLevel = 0;
  std::string accountID;
  TEAM_ID teamId = TEAM_ID::Undefined;
  std::int16_t heroKills = 0;
  std::int16_t heroDeaths = 0;
};

}  // namespace vorrak
