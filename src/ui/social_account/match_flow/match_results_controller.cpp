/*
 * Turns the stored records of the last match into a view model and hands it to one of three result
 * pages, chosen by match type. The work starts in Awake: FillResults picks the page, builds the
 * model around the player's own record, subscribes to the page's events and only then gives it the
 * results, since that call starts the count whose end raises AnimationFinished. The panel manager
 * holds the state shared with the lobby: the records themselves and a flag that is up while the
 * results are on screen.
 */
#include "ui/social_account/match_flow/match_results_controller.h"

#include <fmt/format.h>

#include "content/match_settings.h"
#include "content/settings/xp_level_progress.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/protocol/guardian_match_usage.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_helper.h"
#include "services/match/match_results_panel_manager.h"
#include "services/player/career.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "ui/social_account/profile/player_dashboard_view.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {
namespace {

// The bonus guardian that every player gets is not theirs to show.
constexpr std::string_view kSharedGuardian = "guardian_zuvodiv";
// A local match with this many lanes or more is shown on the page of three a side.
constexpr int kLargeLocalLanes = 3;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower needs a value that fits an unsigned char, so a char that may be negative, such as
  // a byte of UTF-8 text, is cast first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// No value means that there was no usage data at all; an info with an empty list means that no
// guardian of this player can be shown. FillRow in the view tells the two apart.
std::optional<PlayerMatchUsageInfo> UsageOf(const MatchResults& result, const GuardianMatchUsage* usage) {
  if (!usage) {
    Log::Message("Guardian usage is null.");
    return std::nullopt;
  }
  PlayerMatchUsageInfo info{.AccountID = result.accountID};
  const Handle<DataStores> stores = DataStores::Instance();
  if (result.heroUsed.empty()) {
    Log::Message("User: " + result.accountID + " has null hero ID");
  } else if (stores) {
    info.heroImage = stores->Units().GetSecondarySpriteByAssetID(result.heroUsed);
  }
  // A guardian without a picture is dropped together with its count, so the list has no blank
  // entries and the view can fill its slots from the front.
  for (const auto& [guardianId, count] : usage->GetUsageForUser(result.accountID)) {
    if (guardianId.empty() || Lower(guardianId) == kSharedGuardian || !stores) continue;
    Sprite picture = stores->Units().GetSecondarySpriteByAssetID(guardianId);
    if (picture) info.guardianUsageInfo.push_back({std::move(picture), count});
  }
  return info;
}

PlayerResults ToPlayerResults(const MatchResults& result, const GuardianMatchUsage* usage) {
  return {.playerName = ShownPlayerName(result.PlayerName),
          .accountID = result.accountID,
          .goldEarned = result.totalGoldAcquired,
          .goldUsed = result.totalGoldSpent,
          .waveLost = result.wavesLost,
          .rating = result.rating,
          .oldRating = result.oldRating,
          .recievedBonus = result.gotFirstWinReward,
          .leveledUp = result.leveledUp,
          .xpGained = result.xpGained,
          .plasmaLevel = result.plasmaLevel,
          .heroLevel = result.heroLevel,
          .heroKills = result.heroKills,
          .heroDeaths = result.heroDeaths,
          .usageInfo = UsageOf(result, usage)};
}

}  // namespace

VORRAK_TYPE(MatchResultsController);

void MatchResultsController::Describe(Type<MatchResultsController>& type) {
  type.Field("view", &MatchResultsController::view)
      .Field("view2v2", &MatchResultsController::view2v2)
      .Field("view3v3", &MatchResultsController::view3v3)
      .Field("playerDashboardView", &MatchResultsController::playerDashboardView)
      .Field("topbarView", &MatchResultsController::topbarView);
}

// Each bound belongs to the higher tier: wave 3 gives 1, wave 4 gives 2, wave 9 gives 3, and wave
// 10 or later gives 4.
int MatchResultsController::TierForWave(int waveReached) {
  if (waveReached < 4) return 1;
  if (waveReached < 7) return 2;
  if (waveReached < 10) return 3;
  return 4;
}

// Fractions of a second are cut off, not rounded. For example, 3725 seconds are 62 minutes and 5
// seconds; 62 % 60 leaves 2, so the text is "2:05".
std::string MatchResultsController::FormatDuration(std::chrono::microseconds duration) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
  return fmt::format("{}:{:02}", seconds / 60 % 60, seconds % 60);
}

MatchResultsViewModel MatchResultsController::BuildResults(const std::vector<MatchResults>& stored,
                                                           const std::string& ownAccountId,
                                                           const GuardianMatchUsage* usage) {
  MatchResultsViewModel results;
  const auto own = std::ranges::find(stored, ownAccountId, &MatchResults::accountID);
  // The model then has an empty playerTeam, so a caller must rule this case out before it takes
  // front().
  if (own == stored.end()) return results;
  results.playerTeam.push_back(ToPlayerResults(*own, usage));
  for (auto result = stored.begin(); result != stored.end(); ++result) {
    // The own record is already in first place. It is skipped by position, not by account.
    if (result == own) continue;
    (result->teamId == own->teamId ? results.playerTeam : results.enemyTeam)
        .push_back(ToPlayerResults(*result, usage));
  }
  results.battlePointsEarned = own->VPAward;
  results.waveReached = own->waveReached;
  results.didWin = own->matchWon;
  results.tier = TierForWave(own->waveReached);
  return results;
}

void MatchResultsController::Awake() {
  FillResults();
}

// Clearing the records is what makes them show once: a controller that wakes later finds none,
// unless another match has stored its own. The flag is lowered as well, so that it does not
// outlive the page.
void MatchResultsController::OnDestroy() {
  MatchResultsPanelManager::SetResultsOnScreen(false);
  if (MatchResultsPanelManager::HasMatchResults()) MatchResultsPanelManager::Clear();
}

// Without a value the view drops its stored results and raises ResultsShown, but fills no row.
void MatchResultsController::OnMatchEnded() {
  if (currentView) currentView->SetMatchResults(std::nullopt);
}

void MatchResultsController::FillResults() {
  if (!MatchResultsPanelManager::HasMatchResults()) return;
  const Handle<MatchSettings>& settings = Service::MatchSettings();
  // Missing settings count as None, which picks no page. That is why the Local case can read
  // settings without a check of its own.
  const MatchType matchType = settings ? settings->MatchType : MatchType::None;
  switch (matchType) {
    case MatchType::OneVsOne:
      currentView = view;
      break;
    case MatchType::TwoVsTwo:
      currentView = view2v2;
      break;
    case MatchType::ThreeVsThree:
      currentView = view3v3;
      break;
    case MatchType::Practice:
      // The bot's side is listed as well; only the ratings, which a practice leaves alone, are not shown.
      currentView = view;
      break;
    case MatchType::Local:
      currentView = settings->LanesToCreate < kLargeLocalLanes ? view : view3v3;
      break;
    case MatchType::None:
      break;
  }
  if (!currentView) return;
  currentView->SetIsPractice(matchType == MatchType::Practice);

  const Handle<IAccount>& account = Service::Account();
  const std::string ownId = account ? account->ID() : std::string();
  const std::vector<MatchResults> stored = MatchResultsPanelManager::GetMatchResults();
  // BuildResults would return an empty team here, and the calls to front() below need at least one
  // entry.
  if (std::ranges::find(stored, ownId, &MatchResults::accountID) == stored.end()) {
    Log::Warning("The match results hold none of this player's own.");
    return;
  }
  const MatchResultsViewModel results =
      BuildResults(stored, ownId, &MatchResultsPanelManager::GuardianUsage());

  currentView->AnimationFinished.Add(*this, &MatchResultsController::RefreshCurrencies);
  // Until the player leaves the page, the calendar and the prompts of the lobby wait.
  MatchResultsPanelManager::SetResultsOnScreen(true);
  currentView->UserClickedContinue.Add(*this, [] { MatchResultsPanelManager::SetResultsOnScreen(false); });
  currentView->Hidden.Add(*this, [] { MatchResultsPanelManager::SetResultsOnScreen(false); });

  const bool leveledUp = results.playerTeam.front().leveledUp;
  const Handle<Career>& career = Service::Career();
  // The career has been refreshed already, so its level is the one just reached.
  if (leveledUp && Service::Analytics() && career)
    Service::Analytics()->LevelUp(AnalyticsHelper::GetUserStats(), career->Level());
  if (playerDashboardView && career) {
    const int xpBefore = career->XpBeforeMatch(results.playerTeam.front().xpGained);
    // The bar is first set to where it stood before the match, then animated to the present
    // values. With 30 points into a level that needs 120 it starts at 0.25; the floor of 1 keeps a
    // requirement of zero from becoming the divisor.
    playerDashboardView->SetXpSlider(
        XpLevelProgress::GetXpProgressAtLevel(xpBefore) /
        std::max(1.0f, XpLevelProgress::GetRequiredXp(XpLevelProgress::GetLevel(xpBefore))));
    playerDashboardView->SetXPWithAnimation(XpLevelProgress::GetXpProgressAtLevel(career->XP()),
                                            XpLevelProgress::GetRequiredXp(career->Level()), leveledUp);
  }

  // The scene event goes out before the results, because the page has to be active by the time
  // SetMatchResults starts its count.
  currentView->ShowSceneChangedView();
  currentView->SetMatchResults(results);
  if (settings) currentView->SetMatchDuration(FormatDuration(settings->MatchDuration));
}

// Called when the page has finished counting. It unsubscribes first, so it runs once for each
// fill, and only then passes the wallet's amounts to the top bar.
void MatchResultsController::RefreshCurrencies() {
  if (currentView) currentView->AnimationFinished.Remove(*this);
  const Handle<Wallet>& wallet = Service::Wallet();
  if (topbarView && wallet) topbarView->SetCurrencies(wallet->StandardAmount(), wallet->PremiumAmount());
}

}  // namespace vorrak
