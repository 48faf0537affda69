#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"

namespace vorrak {

class RewardsSettings;

// Pays the leaderboard's standings, a few rows at a time so as not to flood the backend. It goes on
// reading until the process is stopped, and remembers nothing from one run to the next.
class LeaderboardRewarder : public Component {
 public:
  static void Describe(Type<LeaderboardRewarder>& type);

  void ResetAndGrant(std::shared_ptr<RewardsSettings> rewardsSettings);

 private:
  void ReadPage();
  void OnPage(std::vector<LeaderboardRow> rows);
  void ReadNextLater();
  Task GrantPage(std::vector<LeaderboardRow> rows);
  void GrantGroup(std::span<const LeaderboardRow> rows);

  int maxLeaderboardEntriesPerFetch = 100;
  int maxRewardGrantsPerInterval = 50;
  // Seconds.
  float leaderboardFetchInterval = 2;
  float itemGrantInterval = 1;

  std::shared_ptr<RewardsSettings> settings;
  int rowsRead = 0;
  // Matches go on meanwhile, and can push a player onto a later page.
  std::set<std::string> playersSeen;
};

// The root of the live-operations scene: starts the jobs that the command line names.
class LiveOpsBuilder : public Component {
 public:
  static constexpr auto kResetLeaderboards = "reset_leaderboards";

  static void Describe(Type<LiveOpsBuilder>& type);

 private:
  void Awake() override;

  std::shared_ptr<RewardsSettings> rewardsSettings;
  Handle<LeaderboardRewarder> leaderboardRewarder;
};

}  // namespace vorrak
