/*
 * Runs two reward flows, the daily login calendar and rewarded advertisements, which both ask the
 * lobby by RPC and go on when RewardsHandler announces the grant. The login controller asks once
 * the lobby is connected and no match result or onboarding step is in the way; the grant fills and
 * opens the calendar page, and closing it refreshes the cache. The ad controller plays an ad, asks
 * for the reward and counts the views, and a countdown blocks the watch button once the limit is
 * reached within the cooldown. LocalAdvertisements stands in as an ad source that waits and
 * reports a preset outcome.
 */
#include "ui/collection_store/rewards/daily_login.h"

#include <algorithm>

#include "content/settings/rewards_settings.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/lobby/lobby_connecter.h"
#include "services/match/match_results_panel_manager.h"
#include "services/onboarding_progress.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "ui/collection_store/rewards/reward_clock.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(DailyRewardView);
VORRAK_TYPE(DailyLoginView);
VORRAK_TYPE(LocalAdvertisements);
VORRAK_TYPE(AdCenterView);
VORRAK_TYPE(AdRewardController);

void DailyRewardView::Describe(Type<DailyRewardView>& type) {
  type.Field("dayTxt", &DailyRewardView::dayTxt)
      .Field("amountTxt", &DailyRewardView::amountTxt)
      .Field("descriptionTxt", &DailyRewardView::descriptionTxt)
      .Field("type", &DailyRewardView::type);
}

void DailyRewardView::Bind(const DailyLoginReward& reward) {
  ShowNumber(dayTxt, reward.day);
  ShowNumber(amountTxt, reward.amount);
  ShowSprite(type, reward.icon);
  // The catalogue names a term for what a day pays, read in the player's language.
  ShowText(descriptionTxt, Localization::Get(reward.description));
}

void DailyLoginView::Describe(Type<DailyLoginView>& type) {
  type.Field("previousView", &DailyLoginView::previousView)
      .Field("todayView", &DailyLoginView::todayView)
      .Field("upcomingTemplate", &DailyLoginView::upcomingTemplate)
      .Field("ShowView", &DailyLoginView::ShowView)
      .Field("HideView", &DailyLoginView::HideView)
      .Method("CloseView", &DailyLoginView::CloseView);
}

void DailyLoginView::Set(const std::optional<DailyLoginReward>& previous, const DailyLoginReward& today,
                         const std::optional<std::vector<DailyLoginReward>>& upcoming) {
  if (previous && previousView) {
    previousView->Bind(*previous);
    previousView->Host().SetActive(true);
  }
  if (todayView) todayView->Bind(today);
  // Removes the copies made by the last call, so a second grant in the same session does not
  // lengthen the row.
  for (const Handle<DailyRewardView>& old : upcomingViews) {
    if (old) old->Host().Destroy();
  }
  upcomingViews.clear();
  if (upcoming && upcomingTemplate) {
    for (const DailyLoginReward& entry : *upcoming) {
      // Each copy is placed beside the template under the same parent and activated by itself, so
      // the template can stay inactive.
      GameObject& copy = Instantiate(upcomingTemplate->Host(), {.parent = upcomingTemplate->Host().Parent()});
      copy.SetName(std::to_string(entry.day));
      copy.SetActive(true);
      Handle<DailyRewardView> widget = copy.GetComponent<DailyRewardView>();
      widget->Bind(entry);
      upcomingViews.push_back(std::move(widget));
    }
  }
  // Raised last, so the page is filled before it opens.
  ShowView.Raise();
}

DailyLoginController::DailyLoginController(RewardsHandler& rewardsHandler,
                                           std::shared_ptr<RewardsSettings> rules, ItemSpriteLookup sprites,
                                           DailyLoginView& page)
    : settings(std::move(rules)), itemSprites(std::move(sprites)), view(page) {
  if (const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector())
    lobby->Connected.Add(*this, &DailyLoginController::OnConnectedToLobby);
  rewardsHandler.DailyLoginRewardGranted.Add(*this, &DailyLoginController::OnRewardGranted);
}

void DailyLoginController::Destroy() {
  if (const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector()) lobby->Connected.Remove(*this);
  if (view) view->Closed.Remove(*this);
  // AskAgainOn may have left a wait on either of these two events, which do not belong to this
  // controller.
  MatchResultsPanelManager::ResultsLeft().Remove(*this);
  Progress::ChainEnded().Remove(*this);
}

// The stored last login is in the lobby's time, as the reset is.
bool DailyLoginController::CanRequestReward() const {
  if (Progress::IsOnboardingRunning()) return false;
  const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector();
  const DateTime resetTime = DailyLoginResetTime(Time::UtcNow(), lobby ? lobby->TimeZoneOffset() : 0,
                                                 settings->dailyLoginUtcResetHour);
  const Handle<UserRewards>& rewards = Service::UserRewards();
  const DateTime lastLogin = rewards ? rewards->LastDailyLogin : kEarliestDate;
  // With the reset at 10:00 today, a last login at 09:50 can be rewarded, while one at 10:00 or
  // later has to wait for the next reset. Without reward data the earliest date stands in, which
  // allows the request.
  const bool canGrant = lastLogin < resetTime;
  Log::Message("Can Grant Reward? {} - Reset Time {} ----- Last Daily Login {}", canGrant,
               DateText(resetTime), DateText(lastLogin));
  return canGrant;
}

void DailyLoginController::OnConnectedToLobby() {
  // Back from a match, the calendar waits until the results have been shown and left.
  if (MatchResultsPanelManager::AreResultsPending())
    return AskAgainOn(MatchResultsPanelManager::ResultsLeft());
  // A step on screen keeps the calendar back until its chain is over: the connection does not come again.
  if (Progress::IsOnboardingRunning()) return AskAgainOn(Progress::ChainEnded());
  const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector();
  const Handle<IAccount>& account = Service::Account();
  // Nothing is shown yet: the page opens when the grant comes back through OnRewardGranted.
  if (lobby && account && CanRequestReward()) lobby->RPC("GrantDailyLoginReward", account->ID());
}

void DailyLoginController::AskAgainOn(Event<>& event) {
  // Connecting several times while waiting leaves a single wait. The event is captured by
  // reference below, so it has to outlive the wait.
  event.Remove(*this);
  event.Add(*this, [this, &event] {
    // Removed before asking again, because OnConnectedToLobby may put a new wait on this same
    // event, and removing afterwards would drop that one too.
    event.Remove(*this);
    OnConnectedToLobby();
  });
}

void DailyLoginController::OnRewardGranted(int day) {
  const int count = static_cast<int>(settings->dailyLoginRewards.size());
  const std::optional<CalendarWindow> window = CalendarAround(day, count, settings->daysToPreviewInView);
  // The day counts from 0, and the unchecked index below relies on this return for a day outside
  // the list.
  if (!window) return;
  const std::string rewardId = settings->dailyLoginRewards[static_cast<std::size_t>(day)];
  // With no page to close, the cache is refreshed straight away.
  if (!view) return UpdateData(rewardId);
  // Drops the handler of an earlier grant whose page was never closed, so that closing refreshes
  // for the latest reward alone.
  view->Closed.Remove(*this);
  view->Closed.Add(*this, [this, rewardId] {
    if (view) view->Closed.Remove(*this);
    UpdateData(rewardId);
  });
  std::optional<DailyLoginReward> previous;
  if (window->previous) previous = ConvertToViewModel(*window->previous);
  std::optional<std::vector<DailyLoginReward>> upcoming;
  if (window->upcoming) {
    upcoming.emplace();
    for (int next : *window->upcoming) upcoming->push_back(ConvertToViewModel(next));
  }
  if (view) view->Set(previous, ConvertToViewModel(window->today), upcoming);
}

void DailyLoginController::UpdateData(const std::string& rewardId) {
  const std::optional<CatalogItem> item = FindCatalogItem(rewardId);
  const Handle<CloudDataStore>& cache = Service::CloudData();
  if (!item || !cache) return;
  // Matches any class whose name contains the word, such as StandardCurrency or PremiumCurrency.
  // Currencies are read as balances, everything else as inventory.
  if (item->itemClass.find("Currency") != std::string::npos) {
    cache->UpdateUserCurrencies();
  } else {
    cache->UpdateInventory();
  }
}

DailyLoginReward DailyLoginController::ConvertToViewModel(int day) const {
  // The day is an index from 0, while the label counts from 1: index 6 is shown as day 7. A day
  // outside the list throws here.
  const std::string& rewardId = settings->dailyLoginRewards.at(static_cast<std::size_t>(day));
  DailyLoginReward reward{.day = day + 1, .amount = 1};
  const std::optional<CatalogItem> item = FindCatalogItem(rewardId);
  // A reward missing from the catalogue still gets its day and an amount of 1, without picture or
  // description.
  if (!item) return reward;
  // An amount of 0 in the catalogue is shown as 1.
  reward.amount = item->amount == 0 ? 1 : item->amount;
  reward.description = item->description;
  if (!itemSprites) return reward;
  // A card bundle shows the picture of its first card. An empty bundle falls through to a lookup
  // by its own class and id.
  if (item->itemClass == "BundleCard" && !item->bundledItems.empty()) {
    reward.icon = itemSprites(EnumName(ItemType::Card), item->bundledItems.front());
  } else {
    reward.icon = itemSprites(item->itemClass, rewardId);
  }
  return reward;
}

void LocalAdvertisements::Describe(Type<LocalAdvertisements>& type) {
  type.Field("outcome", &LocalAdvertisements::outcome)
      .Field("isReady", &LocalAdvertisements::isReady)
      .Field("playSeconds", &LocalAdvertisements::playSeconds);
}

bool LocalAdvertisements::IsReady(const std::string&) const {
  return isReady;
}

void LocalAdvertisements::Show(const std::string&, Callback<AdShowResult> finished) {
  StartRoutine(Play(std::move(finished)));
}

// The callback is taken by value because the routine is still waiting after Show has returned.
Task LocalAdvertisements::Play(Callback<AdShowResult> finished) {
  co_await Seconds(playSeconds);
  finished(outcome);
}

void AdCenterView::Describe(Type<AdCenterView>& type) {
  type.Field("watchBtn", &AdCenterView::watchBtn)
      .Field("timerTxt", &AdCenterView::timerTxt)
      .Field("timerArea", &AdCenterView::timerArea)
      .Field("onAdsAvailable", &AdCenterView::onAdsAvailable)
      .Field("onAdsUnvailable", &AdCenterView::onAdsUnvailable)
      .Field("onAdRewardProcessing", &AdCenterView::onAdRewardProcessing)
      .Field("onAdRewardSuccessful", &AdCenterView::onAdRewardSuccessful)
      .Field("onAdRewardError", &AdCenterView::onAdRewardError)
      .Method("WatchAd", &AdCenterView::WatchAd);
}

void AdCenterView::OnEnable() {
  // If no one answers yet, the button stays hidden; AdRewardController::Start sets it again once
  // it has registered its answer.
  ToggleWatchButtonAvailability(CanWatchAds.Ask().value_or(false));
}

void AdCenterView::ToggleWatchButtonAvailability(bool isAvailable) {
  if (watchBtn) watchBtn->Host().SetActive(isAvailable);
  if (isAvailable) {
    SetShown(timerArea, false);
    onAdsAvailable.Raise();
  } else {
    onAdsUnvailable.Raise();
  }
}

void AdCenterView::SetBoosterTimeRemaining(int hours, int minutes) {
  // The designed text is kept on the first call, since writing the time replaces the {0} and {1}
  // that later calls need.
  if (startTimeRemainingText.empty() && timerTxt) startTimeRemainingText = timerTxt->GetText();
  SetShown(timerArea, true);
  ShowText(timerTxt, Replace(Replace(startTimeRemainingText, "{0}", std::to_string(hours)), "{1}",
                             std::to_string(minutes)));
}

void AdRewardController::Describe(Type<AdRewardController>& type) {
  type.Field("view", &AdRewardController::view)
      .Field("settings", &AdRewardController::settings)
      .Field("rewardsHandler", &AdRewardController::rewardsHandler)
      .Field("advertisements", &AdRewardController::advertisements)
      .Field("rewardWaitSeconds", &AdRewardController::rewardWaitSeconds);
}

void AdRewardController::Start() {
  if (view) {
    view->WatchAdClicked.Add(*this, &AdRewardController::RequestAd);
    view->CanWatchAds.Set(*this, &AdRewardController::OnViewOnCanWatchAd);
  }
  if (rewardsHandler) rewardsHandler->AdRewardGranted.Add(*this, &AdRewardController::HandleRewardGranted);
  const Handle<UserRewards>& rewards = Service::UserRewards();
  // Resumes a countdown that was already due when the scene starts. With a limit of 3 and a
  // cooldown of 4 hours, 3 views and a last reward an hour ago leave 3 hours to wait.
  if (rewards && IsInCooldown() && rewards->TotalAdViewsInTimespan >= settings->maxAdsBeforeCooldown)
    StartTimer();
  // The view may have asked before the answer was set.
  if (view && view->Host().IsActive()) view->ToggleWatchButtonAvailability(OnViewOnCanWatchAd());
}

IAdvertisements* AdRewardController::Ads() const {
  return advertisements.Get();
}

bool AdRewardController::IsInCooldown() const {
  const Handle<UserRewards>& rewards = Service::UserRewards();
  const DateTime last = rewards ? rewards->LastAdReward : kEarliestDate;
  // True after any recent reward, even the first, so callers also compare the view count with the
  // limit before blocking the button. A reward at 10:00 with a cooldown of 4 hours counts up to
  // and including 14:00.
  return last + std::chrono::hours(settings->adRewardCooldownTimeInHours) >= Time::UtcNow();
}

// A countdown that has run out has ended its window, as its end already showed the watch button: the count
// that still stands at the limit starts again with the next reward.
bool AdRewardController::OnViewOnCanWatchAd() const {
  const bool ready = Ads() && Ads()->IsReady(settings->rewardedAdId);
  // No countdown has been started, so only the readiness of an ad matters.
  if (!scheduler) return ready;
  return ready &&
         (countdownEnded || scheduler->GetTimeLeftTillActivation() <= TimedScheduler::Duration::zero());
}

void AdRewardController::RequestAd() {
  // Checked again on the click, because the end of a countdown shows the button without asking
  // whether an ad is ready.
  if (!Ads() || !Ads()->IsReady(settings->rewardedAdId)) return;
  Ads()->Show(settings->rewardedAdId, {*this, &AdRewardController::HandleShowResult});
}

void AdRewardController::HandleShowResult(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      break;
    case AdShowResult::Skipped:
      Log::Message("The ad was skipped before reaching the end.");
      break;
    case AdShowResult::Finished:
      Log::Message("The ad was successfully shown.");
      // Only an ad watched to its end asks for a reward. If the lobby or the account is absent
      // nothing is sent, and the wait started below ends in the error view.
      if (Service::LobbyConnector() && Service::Account())
        Service::LobbyConnector()->RPC("GrantAdReward", Service::Account()->ID());
      if (view) view->ShowRewardStatusWindow();
      StartRoutine(AwaitReward());
      break;
  }
}

Task AdRewardController::AwaitReward() {
  // Numbers each wait so that an old one cannot fail a newer one. If the first ad is rewarded and
  // a second is pending when wait 1 ends, isAwaitingReward is true again, but 1 no longer equals 2
  // and the old wait leaves quietly.
  const int request = ++rewardRequests;
  isAwaitingReward = true;
  co_await Seconds(rewardWaitSeconds);
  if (!isAwaitingReward || request != rewardRequests) co_return;
  isAwaitingReward = false;
  Log::Message("The lobby granted no reward for the advertisement.");
  if (view) view->ShowRewardError();
}

void AdRewardController::HandleRewardGranted() {
  isAwaitingReward = false;
  if (view) view->ShowRewardGranted();
  const Handle<UserRewards>& rewards = Service::UserRewards();
  if (!rewards) return;
  // Read before LastAdReward is set to the present at the end; after that the cooldown would seem
  // to be running for every reward.
  const bool inCooldown = IsInCooldown();
  rewards->TotalAdViewsInTimespan += 1;
  // With a limit of 3, a view that raises the count from 2 to 3 inside the cooldown starts the
  // countdown and hides the button. Outside the cooldown the same view opens a new window, and the
  // count becomes 1.
  if (rewards->TotalAdViewsInTimespan >= settings->maxAdsBeforeCooldown) {
    if (inCooldown) {
      StartTimer();
      if (view) view->ToggleWatchButtonAvailability(false);
    } else {
      rewards->TotalAdViewsInTimespan = 1;
    }
  }
  rewards->LastAdReward = Time::UtcNow();
}

void AdRewardController::StartTimer() {
  const Handle<UserRewards>& rewards = Service::UserRewards();
  const DateTime last = rewards ? rewards->LastAdReward : Time::UtcNow();
  // A last reward at 10:00 with a cooldown of 4 hours leaves two and a half hours at 11:30.
  const TimedScheduler::Duration timeLeft =
      last + std::chrono::hours(settings->adRewardCooldownTimeInHours) - Time::UtcNow();
  // The old countdown is stopped before it is replaced, and countdownEnded is cleared so that the
  // end of the last one does not unlock the new one.
  if (scheduler) scheduler->Stop();
  countdownEnded = false;
  scheduler = std::make_unique<TimedScheduler>(*this, timeLeft);
  const ShownTimeLeft shown = TimeLeftAsIs(timeLeft);
  if (view) view->SetBoosterTimeRemaining(shown.hours, shown.minutes);
  scheduler->EveryMinute.Add(*this, [this](TimedScheduler::Duration left) {
    const ShownTimeLeft now = TimeLeftAsIs(left);
    if (view) view->SetBoosterTimeRemaining(now.hours, now.minutes);
  });
  scheduler->Finished.Add(*this, [this] {
    // The scheduler is kept after it finishes, so this flag is what lets OnViewOnCanWatchAd allow
    // ads when the page is enabled again.
    countdownEnded = true;
    if (view) view->ToggleWatchButtonAvailability(true);
  });
}

}  // namespace vorrak
