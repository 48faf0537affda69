/*
 * Walks down the leaderboard page by page and grants players the rewards for their rank. ReadPage
 * asks for the rows from rowsRead on, OnPage starts a routine that pays them in groups, and a
 * timer leads back to ReadPage; an error or an empty page leads to the same timer. LiveOpsBuilder
 * sets this off on waking if the command line asks for it.
 */
#include "lobby_server/rewards/leaderboard_rewarder.h"

#include "content/cloud/server_cloud_data.h"
#include "content/settings/rewards_settings.h"
#include "core/command_line_args_parser.h"
#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(LeaderboardRewarder);

void LeaderboardRewarder::Describe(Type<LeaderboardRewarder>& type) {
  type.Field("maxLeaderboardEntriesPerFetch", &LeaderboardRewarder::maxLeaderboardEntriesPerFetch)
      .Field("leaderboardFetchInterval", &LeaderboardRewarder::leaderboardFetchInterval)
      .Field("maxRewardGrantsPerInterval", &LeaderboardRewarder::maxRewardGrantsPerInterval)
      .Field("itemGrantInterval", &LeaderboardRewarder::itemGrantInterval);
}

void LeaderboardRewarder::ResetAndGrant(std::shared_ptr<RewardsSettings> rewardsSettings) {
  settings = std::move(rewardsSettings);
  ReadPage();
}

void LeaderboardRewarder::ReadPage() {
  const auto onError = [this](const std::string& error) {
    Log::Error(error);
    // rowsRead has not moved, so the same page is asked for again.
    ReadNextLater();
  };
  ServerCloudData::GetLeaderboards(rowsRead, maxLeaderboardEntriesPerFetch, settings->leaderboardName,
                                   {*this, &LeaderboardRewarder::OnPage}, {*this, onError});
}

void LeaderboardRewarder::OnPage(std::vector<LeaderboardRow> rows) {
  // Counted before the repeats are dropped, because this is the offset of the next page: of 100
  // rows with 3 seen earlier, it moves by 100 and 97 are paid.
  rowsRead += static_cast<int>(rows.size());
  if (!rows.empty()) Log::Message("Read {} rows of the leaderboard so far", rowsRead);
  std::erase_if(rows, [this](const LeaderboardRow& row) { return !playersSeen.insert(row.playerId).second; });
  StartRoutine(GrantPage(std::move(rows)));
  ReadNextLater();
}

void LeaderboardRewarder::ReadNextLater() {
  After(leaderboardFetchInterval, [this] { ReadPage(); });
}

Task LeaderboardRewarder::GrantPage(std::vector<LeaderboardRow> rows) {
  // A size of 0 would never shorten what is left, and the loop would not end.
  const auto groupSize = static_cast<std::size_t>(std::max(maxRewardGrantsPerInterval, 1));
  // The spans point into rows, which the routine owns. 120 rows at 50 a group go out as 50, 50 and
  // 20.
  for (std::span<const LeaderboardRow> left = rows; !left.empty();) {
    const auto group = left.first(std::min(groupSize, left.size()));
    GrantGroup(group);
    left = left.subspan(group.size());
    co_await Seconds(itemGrantInterval);
  }
}

void LeaderboardRewarder::GrantGroup(std::span<const LeaderboardRow> rows) {
  std::map<std::string, std::vector<std::string>> playersByReward;
  for (const RewardsSettings::LeaderboardRewardGroup& band : settings->leaderboardRewardGroup) {
    for (const LeaderboardRow& row : rows) {
      // A rank that lies in two bands gets both rewards, and one in none gets nothing.
      if (band.standingRange.IsInRange(static_cast<float>(row.rank))) {
        playersByReward[band.rewardId].push_back(row.playerId);
      }
    }
  }
  // The ranks are copied, as the report can come after the rows are gone. GrantPage passes no
  // empty group, which front and back need.
  const auto report = [first = rows.front().rank, last = rows.back().rank](const std::string& error) {
    if (!error.empty()) Log::Error("Ranks {} to {} were not rewarded: {}", first, last, error);
  };
  // A second run in the same season, or a second process, pays nobody again.
  ServerCloudData::GrantItemsToUsers(std::move(playersByReward), {*this, report}, settings->leaderboardName);
}

VORRAK_TYPE(LiveOpsBuilder);

void LiveOpsBuilder::Describe(Type<LiveOpsBuilder>& type) {
  type.Field("rewardsSettings", &LiveOpsBuilder::rewardsSettings)
      .Field("leaderboardRewarder", &LiveOpsBuilder::leaderboardRewarder);
}

void LiveOpsBuilder::Awake() {
  if (CommandLineArgsParser::HasArg(kResetLeaderboards)) leaderboardRewarder->ResetAndGrant(rewardsSettings);
}

}  // namespace vorrak
