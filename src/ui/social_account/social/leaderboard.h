#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "core/timed_scheduler.h"
#include "engine/component.h"

namespace vorrak {

class ItemScrollView;
class ItemSlotterView;
class PlayerDashboardView;
class Text;

// One line of the leaderboard as shown; the backend's rows are LeaderboardRow. The rank counts from 0.
struct LeaderboardLine {
  int rank = 0;
  std::string name;
  int rating = 0;
  int wins = 0;
  int played = 0;
};

// One line's widgets.
class LeaderboardRowView : public Component {
 public:
  static void Describe(Type<LeaderboardRowView>& type);

  void SetRowInfo(const LeaderboardLine& row);

 private:
  Handle<Text> PlayerName;
  Handle<Text> Stat;
  Handle<Text> Rank;
};

// The leaderboard page: the first few in fixed rows with portraits, the rest in a scroll list, and the
// countdown to the next reset.
class LeaderboardsView : public Component {
 public:
  static void Describe(Type<LeaderboardsView>& type);

  void ShowView() { ViewShown.Raise(); }
  void OnRankingClicked() { RankingClicked.Raise(); }
  void OnRewardsClicked() { RewardsClicked.Raise(); }
  void SetRows(const std::vector<LeaderboardLine>& rows);
  void SetHoursLeft(int hours, int minutes);
  void SetDaysLeft(int days, int hours);
  void DeleteRows();
  std::size_t LockedRowsTotal() const { return lockedRows.size(); }
  std::size_t ScrollRowCount() const { return rowGOs.size(); }

  Event<> RankingClicked;
  Event<> RewardsClicked;
  Event<> ViewShown;

 private:
  // The lower rows; its button template carries a LeaderboardRowView.
  Handle<ItemScrollView> scrollView;
  Handle<Text> leaderboardresetTime;
  std::vector<Handle<LeaderboardRowView>> lockedRows;
  // Says why the board is empty; shown only while no row at all has come.
  Handle<GameObject> emptyLook;
  std::vector<Handle<GameObject>> rowGOs;
};

// Loads the leaderboard page the first time it is shown.
class LeaderboardController : public Object {
 public:
  struct LeaderboardViews {
    static void Describe(Type<LeaderboardViews>& type);

    Handle<LeaderboardsView> leaderboard;
    Handle<PlayerDashboardView> playerDash;
    // A slot a unit of the player's most used team: the hero, then the guardians.
    Handle<ItemSlotterView> mostUsedTeamSlotter;
    // The portraits of the players in the fixed rows, a slot each.
    Handle<ItemSlotterView> topPlayersSlotter;
  };

  explicit LeaderboardController(const LeaderboardViews& views);
  ~LeaderboardController() override;

  // The countdown's text for that much time left.
  static void ShowTimeLeft(LeaderboardsView& view, std::chrono::seconds left);
  void Destroy();

 private:
  void OnViewShown();
  void OnLeaderboardLoaded(const std::vector<LeaderboardRow>& rows, const std::optional<DateTime>& reset);
  void FetchPortrait(std::size_t position, const std::string& playerId);
  void FillDashboard();
  // Asked once the board is in: a player without a rating this season has no place on it, though the
  // backend still answers with the place after the last.
  void FetchOwnRank(const std::vector<LeaderboardRow>& board);
  void FillMostUsedTeam();

  bool wasInitialized = false;
  Handle<ItemSlotterView> topPlayersPortaitsSlotter;
  Handle<ItemSlotterView> mostUsedSlotter;
  Handle<LeaderboardsView> view;
  Handle<PlayerDashboardView> playerDash;
  std::vector<LeaderboardRow> leaderboards;
  std::unique_ptr<TimedScheduler> countdown;
};

}  // namespace vorrak
