#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/end/rating_saver.h"
#include "net/network_view.h"

namespace vorrak {

class RewardsSettings;
class UnitUsageSaver;
struct MatchResultsParams;

struct FinishedMatch {
  // Humans and bots, with `matchWon` set.
  RatingSaver::Players players;
  // False for a practice match.
  bool canGrantBonuses = false;
  int waveReached = 0;
  // In hours.
  int timeZoneOffset = 0;
  std::string encodedUsage;
};

struct PlayerRewards {
  int currencyAmountAquired = 0;
  int xpAquired = 0;
  bool leveledUp = false;
  bool gotFirstWin = false;
  bool gotDailyVictoryReward = false;
};

// Writes what each human has earned to the backend, whether or not they stayed, and then sends everyone's
// results to those who did. One player's unreadable data costs the others nothing but a wait.
class MatchEndProcessor : public NetworkComponent {
 public:
  static void Describe(Type<MatchEndProcessor>& type);

  // Once. A practice match is answered at once and earns nothing.
  void Process(FinishedMatch finished);
  bool HasBegun() const { return !match.players.empty(); }
  // Whether a write is still to be issued.
  bool IsBusy() const;
  bool HasSentResults() const { return hasSentResults; }
  // Each human the results went to, with the mark of all that had been sent to them with the results, so
  // that their delivery can be awaited however little the game says afterwards.
  const std::vector<std::pair<Peer, std::uint64_t>>& ResultsSentTo() const { return resultsSentTo; }

 private:
  using UserData = std::map<std::string, std::string>;

  Task ProcessMatchEndWithBonuses();
  Task ProcessRewardsAndStats(std::shared_ptr<Player> player);
  PlayerRewards ApplyRewardRules(UserData& data, const Player& player) const;
  static std::vector<std::string> UnitsUsedBy(const Player& player);
  MatchResultsParams GetMatchResultsForPlayer(const Player& player) const;
  void SendMatchResultsToPlayers();

  std::shared_ptr<BattleStatsSettings> battleStatsSettings;
  std::shared_ptr<RewardsSettings> rewardSettings;
  Handle<RatingSaver> ratingSaver;
  Handle<UnitUsageSaver> unitUsageSaver;
  // Even then only team matches count towards them.
  bool grantDailyRewards = false;

  FinishedMatch match;
  Routine processing;
  bool hasSentResults = false;
  std::vector<std::pair<Peer, std::uint64_t>> resultsSentTo;
  // By account id.
  std::map<std::string, PlayerRewards> rewards;
  std::map<std::string, RatingSaver::UpdatedRating> ratings;
};

}  // namespace vorrak
