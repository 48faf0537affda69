/*
 * Fills the leaderboard page the first time it is shown and keeps its reset countdown current. The
 * controller listens for the view's ViewShown event, asks the cloud data fetcher for the rows, and
 * in the same pass fills the dashboard and the most used team. When the rows arrive, the first
 * ones go to fixed rows with portraits fetched one by one, and the rest to buttons generated in
 * the scroll list. The player's own rank is read from those rows or asked for separately. Replies
 * come later, so their handlers test their widgets again before use.
 */
#include "ui/social_account/social/leaderboard.h"

#include <algorithm>

#include "content/stores/asset_loader.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/ui/text.h"
#include "services/account/account.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/player/career.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/items/item_slotter_view.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/profile/player_dashboard_view.h"

namespace vorrak {
namespace {

// Both the number of rows asked for and the size at which FetchOwnRank takes the board to be full.
constexpr int kRowsShown = 20;
constexpr const char* kStatistic = "Rating";

// The term's "*" is the larger unit and "^" the smaller.
std::string CountdownText(const char* term, int larger, int smaller) {
  // The larger unit goes in first. Digits contain neither marker, so the second pass cannot hit
  // what the first one wrote: with 5 and 12, a term "*h ^m" becomes "5h ^m" and then "5h 12m".
  return Replace(Replace(Localization::Get(term), "*", std::to_string(larger)), "^", std::to_string(smaller));
}

// Gives an empty sprite while the stores or their portrait loader are missing, so callers need no
// check of their own.
Sprite PortraitSprite(const std::string& id) {
  Handle<DataStores> stores = DataStores::Instance();
  if (!stores || !stores->PortraitLoader) return {};
  return stores->PortraitLoader->GetSpriteById(id);
}

}  // namespace

VORRAK_TYPE(LeaderboardRowView);

void LeaderboardRowView::Describe(Type<LeaderboardRowView>& type) {
  type.Field("PlayerName", &LeaderboardRowView::PlayerName)
      .Field("Stat", &LeaderboardRowView::Stat)
      .Field("Rank", &LeaderboardRowView::Rank);
}

void LeaderboardRowView::SetRowInfo(const LeaderboardLine& row) {
  ShowText(PlayerName, row.name);
  ShowNumber(Stat, row.rating);
  ShowNumber(Rank, row.rank + 1);
}

VORRAK_TYPE(LeaderboardsView);

void LeaderboardsView::Describe(Type<LeaderboardsView>& type) {
  type.Field("scrollView", &LeaderboardsView::scrollView)
      .Field("leaderboardresetTime", &LeaderboardsView::leaderboardresetTime)
      .Field("lockedRows", &LeaderboardsView::lockedRows)
      .Field("emptyLook", &LeaderboardsView::emptyLook)
      .Method("ShowView", &LeaderboardsView::ShowView)
      .Method("OnRankingClicked", &LeaderboardsView::OnRankingClicked)
      .Method("OnRewardsClicked", &LeaderboardsView::OnRewardsClicked);
}

void LeaderboardsView::SetRows(const std::vector<LeaderboardLine>& rows) {
  // The generated rows of an earlier call go first, since the loop below appends to rowGOs and
  // would otherwise mix both sets.
  DeleteRows();
  if (emptyLook) emptyLook->SetActive(rows.empty());
  const std::size_t locked = lockedRows.size();
  std::vector<ScrollItem> items;
  // Starting at the locked count means that a board no longer than the fixed rows yields no scroll
  // items.
  for (std::size_t i = locked; i < rows.size(); ++i) items.push_back({.id = rows[i].name});
  std::vector<Handle<ItemButtonView>> buttons;
  // Without a result the still empty `buttons` is kept, and the loop below then skips the scroll
  // rows.
  if (scrollView) buttons = scrollView->GenerateButtons(items).value_or(buttons);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i < locked) {
      if (lockedRows[i]) lockedRows[i]->SetRowInfo(rows[i]);
      continue;
    }
    // Matched by position rather than by name, so two players of one name get a line each.
    const std::size_t button = i - locked;
    // A line without a button is passed over, so a short or partly null button list does not stop
    // the other lines.
    if (button >= buttons.size() || !buttons[button]) continue;
    GameObject& row = buttons[button]->Host();
    if (Handle<LeaderboardRowView> line = row.GetComponent<LeaderboardRowView>()) line->SetRowInfo(rows[i]);
    // Kept for DeleteRows, even when the button carries no LeaderboardRowView.
    rowGOs.emplace_back(&row);
  }
}

void LeaderboardsView::SetHoursLeft(int hours, int minutes) {
  ShowText(leaderboardresetTime, CountdownText("Leaderboard/hours_left", hours, minutes));
}

void LeaderboardsView::SetDaysLeft(int days, int hours) {
  ShowText(leaderboardresetTime, CountdownText("Leaderboard/days_left", days, hours));
}

// Destroys the generated rows; the fixed ones come from the scene and stay. Clearing the list
// leaves a second call with nothing to destroy.
void LeaderboardsView::DeleteRows() {
  for (const Handle<GameObject>& row : rowGOs) {
    if (row) row->Destroy();
  }
  rowGOs.clear();
}

void LeaderboardController::LeaderboardViews::Describe(Type<LeaderboardViews>& type) {
  type.Field("leaderboard", &LeaderboardViews::leaderboard)
      .Field("playerDash", &LeaderboardViews::playerDash)
      .Field("mostUsedTeamSlotter", &LeaderboardViews::mostUsedTeamSlotter)
      .Field("topPlayersSlotter", &LeaderboardViews::topPlayersSlotter);
}

LeaderboardController::LeaderboardController(const LeaderboardViews& views)
    : topPlayersPortaitsSlotter(views.topPlayersSlotter),
      mostUsedSlotter(views.mostUsedTeamSlotter),
      view(views.leaderboard),
      playerDash(views.playerDash) {
  if (view) view->ViewShown.Add(*this, &LeaderboardController::OnViewShown);
}

LeaderboardController::~LeaderboardController() {
  Destroy();
}

// Can be called directly and runs again from the destructor, so it has to bear a second call. The
// null view also makes a leaderboard reply that comes afterwards return at once.
void LeaderboardController::Destroy() {
  if (countdown) countdown->Stop();
  countdown.reset();
  view = nullptr;
  leaderboards.clear();
}

void LeaderboardController::OnViewShown() {
  if (wasInitialized) return;
  // Set before the requests go out, so showing the page again neither repeats them nor starts a
  // second countdown.
  wasInitialized = true;
  Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher();
  if (fetcher) {
    fetcher->FetchLeaderboard(0, kRowsShown, kStatistic, {*this, &LeaderboardController::OnLeaderboardLoaded},
                              {*this, [](const std::string& error) { Log::Message(error); }});
  }
  FillDashboard();
  FillMostUsedTeam();
}

// Each value is set only if its service is there. Without cloud data the level falls back to 0,
// and the badge is then the one for level 0. The rank is missing here because FetchOwnRank needs
// the board first.
void LeaderboardController::FillDashboard() {
  if (!playerDash) return;
  Handle<Career> career = Service::Career();
  Handle<CloudDataStore> data = Service::CloudData();
  Handle<DataStores> stores = DataStores::Instance();
  const int level = data ? data->User().Level() : 0;
  playerDash->SetLevel(level, Localization::Get("Leaderboard/level_prefix"));
  if (career) playerDash->SetPortrait(PortraitSprite(career->CurrentPortrait()));
  if (Service::Account()) playerDash->SetUserName(Service::Account()->DisplayName());
  if (stores) playerDash->SetBadge(stores->Badges().GetBadgeForLevel(level));
  if (career) playerDash->SetRating(career->Rating());
}

void LeaderboardController::FetchOwnRank(const std::vector<LeaderboardRow>& board) {
  const Handle<IAccount>& account = Service::Account();
  Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher();
  if (!playerDash || !account || !fetcher) return;
  // The board in hand answers without another request when the player is on it. Ranks count from
  // 0, so a row of rank 4 is shown as 5.
  if (const auto own = std::ranges::find(board, account->ID(), &LeaderboardRow::playerId);
      own != board.end()) {
    playerDash->SetRank(own->rank + 1);
    return;
  }
  // Not among the shown rows of a board that has room left: the player is not on it at all.
  if (board.size() < static_cast<std::size_t>(kRowsShown)) return;
  // Reached only with a full board, where the player may stand below the last row shown.
  fetcher->FetchPlayerLeaderboard(1, kStatistic,
                                  {*this,
                                   [this](const std::vector<LeaderboardRow>& rows) {
                                     // An empty answer leaves the rank as it was.
                                     if (!rows.empty() && playerDash)
                                       playerDash->SetRank(rows.front().rank + 1);
                                   }},
                                  {*this, [](const std::string& error) { Log::Message(error); }});
}

// Collects the team without gaps before filling any slot. An empty id is left out and the later
// ones move up, so without a hero the first guardian takes slot 0.
void LeaderboardController::FillMostUsedTeam() {
  Handle<Career> career = Service::Career();
  Handle<DataStores> stores = DataStores::Instance();
  if (!career || !stores) return;
  std::vector<std::string> team;
  if (!career->MostUsedHero().empty()) team.push_back(career->MostUsedHero());
  for (const std::string& guardian : career->MostUsedGuardians()) {
    if (!guardian.empty()) team.push_back(guardian);
  }
  if (!mostUsedSlotter) return;
  for (std::size_t i = 0; i < team.size(); ++i) {
    mostUsedSlotter->SlotAt(static_cast<int>(i),
                            {.itemId = team[i], .sprite = stores->Units().GetSpriteByAssetID(team[i])});
  }
}

void LeaderboardController::OnLeaderboardLoaded(const std::vector<LeaderboardRow>& rows,
                                                const std::optional<DateTime>& reset) {
  if (!view) return;
  leaderboards = rows;
  // Bounded by both counts: with 3 fixed rows and 2 players, 2 portraits are asked for.
  for (std::size_t p = 0; p < view->LockedRowsTotal() && p < rows.size(); ++p)
    FetchPortrait(p, rows[p].playerId);
  std::vector<LeaderboardLine> lines;
  for (const LeaderboardRow& row : rows)
    lines.push_back({.rank = row.rank, .name = row.name, .rating = row.stat});
  view->SetRows(lines);
  FetchOwnRank(rows);
  // Without a reset time the countdown text stays as it is and no scheduler starts.
  if (!reset) return;
  // The target lies one day after the time received: a `reset` of noon today counts down to noon
  // tomorrow.
  const DateTime resetAt = *reset + std::chrono::days(1);
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(resetAt - Time::UtcNow());
  // Shown at once, because the scheduler's handler below runs only on its minute event.
  ShowTimeLeft(*view, left);
  // With the target reached there is nothing to count down, and the call above has already shown
  // zero.
  if (left <= std::chrono::seconds::zero()) return;
  countdown = std::make_unique<TimedScheduler>(*view, resetAt);
  countdown->EveryMinute.Add(*this, [this](TimedScheduler::Duration timeLeft) {
    if (view) ShowTimeLeft(*view, std::chrono::duration_cast<std::chrono::seconds>(timeLeft));
  });
}

// A reset that has passed reads as nothing left until the next leaderboard arrives.
void LeaderboardController::ShowTimeLeft(LeaderboardsView& view, std::chrono::seconds left) {
  // Floor rounds down below zero as well. One second past the reset would give day -1 and then
  // read as 23 hours and 59 minutes.
  if (left < std::chrono::seconds::zero()) left = std::chrono::seconds::zero();
  // Each step takes off the units already counted. 93784 seconds are 1 day, 2 hours, 3 minutes and
  // 4 seconds, shown as 1 day and 2 hours; 7500 seconds hold no full day and show as 2 hours and 5
  // minutes.
  const auto days = std::chrono::floor<std::chrono::days>(left);
  const auto hours = std::chrono::floor<std::chrono::hours>(left - days);
  const auto minutes = std::chrono::floor<std::chrono::minutes>(left - days - hours);
  if (days.count() < 1) {
    view.SetHoursLeft(static_cast<int>(hours.count()), static_cast<int>(minutes.count()));
  } else {
    view.SetDaysLeft(static_cast<int>(days.count()), static_cast<int>(hours.count()));
  }
}

// The position travels with the request, so replies may come in any order and still land in the
// right slot.
void LeaderboardController::FetchPortrait(std::size_t position, const std::string& playerId) {
  Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher();
  if (!fetcher) return;
  fetcher->FetchUserData({*this,
                          [this, position](const auto& data) {
                            // A player who has never chosen a portrait wears the default one, as in
                            // their own lobby.
                            const auto found = data.find("CurrentPortrait");
                            const Handle<Career> career = Service::Career();
                            const std::string portrait = found != data.end() ? found->second
                                                         : career            ? career->DefaultPortrait()
                                                                             : std::string();
                            // The portrait is empty when neither the player's data nor the career
                            // service gave one; the slot then stays as it is.
                            if (portrait.empty() || !topPlayersPortaitsSlotter) return;
                            topPlayersPortaitsSlotter->SlotAt(
                                static_cast<int>(position),
                                {.itemId = portrait, .sprite = PortraitSprite(portrait)});
                          }},
                         {*this, [](const std::string&) {}}, playerId, {"CurrentPortrait"});
}

}  // namespace vorrak
