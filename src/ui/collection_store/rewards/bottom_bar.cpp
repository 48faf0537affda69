/*
 * Keeps the bottom bar in step with the player's rewards. The controller fills the bar on
 * construction, then reacts to inventory updates, timers and the rewards handler, reading the
 * services again each time instead of keeping counts of its own. A crate press sends a request
 * through RewardsHandler, and OnCrateOpened later spends the crate, starts the reveal and
 * refreshes wallet and inventory. The crate view switches between win progress, a crate count and
 * a countdown to the next UTC midnight.
 */
#include "ui/collection_store/rewards/bottom_bar.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/settings/rewards_settings.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_store.h"
#include "services/player/wallet.h"
#include "services/rewards/booster_pack_timer_tracker.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "ui/collection_store/rewards/reward_clock.h"
#include "ui/collection_store/rewards/reward_reveals.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {

VORRAK_TYPE(ResupplyCrateView);

void ResupplyCrateView::Describe(Type<ResupplyCrateView>& type) {
  type.Field("winRateSlider", &ResupplyCrateView::winRateSlider)
      .Field("winCountTxt", &ResupplyCrateView::winCountTxt)
      .Field("winRateArea", &ResupplyCrateView::winRateArea)
      .Field("crateCountArea", &ResupplyCrateView::crateCountArea)
      .Field("timerArea", &ResupplyCrateView::timerArea)
      .Field("crateCountTxt", &ResupplyCrateView::crateCountTxt)
      .Field("timerTxt", &ResupplyCrateView::timerTxt)
      .Field("ShowTooltip", &ResupplyCrateView::ShowTooltip)
      .Field("UnlockingStarted", &ResupplyCrateView::UnlockingStarted)
      .Field("UnlockingFinished", &ResupplyCrateView::UnlockingFinished)
      .Field("UnlockingErrorOccurred", &ResupplyCrateView::UnlockingErrorOccurred)
      .Method("OnCrateBtnClick", &ResupplyCrateView::OnCrateBtnClick);
}

void ResupplyCrateView::Awake() {
  SaveTimerFormat();
}

void ResupplyCrateView::SaveTimerFormat() {
  // Keeps the designed text before the first countdown overwrites it, since the written result no
  // longer holds {0} and {1}. SetTimeRemaining calls this too, in case it runs before Awake.
  if (timeRemainingText.empty() && timerTxt) timeRemainingText = timerTxt->GetText();
}

void ResupplyCrateView::SetTimeRemaining(int hours, int minutes) {
  SaveTimerFormat();
  // This method and SetAvailableCrates each set all three areas, so whichever runs last decides
  // the one that stays visible.
  SetShown(crateCountArea, false);
  SetShown(winRateArea, false);
  SetShown(timerArea, true);
  // A designed text such as "{0}h {1}m" becomes "5h 7m" for 5 and 7; the minutes are not padded.
  ShowText(timerTxt,
           Replace(Replace(timeRemainingText, "{0}", std::to_string(hours)), "{1}", std::to_string(minutes)));
}

// A count shows the crates again, which a countdown had hidden.
void ResupplyCrateView::SetAvailableCrates(int amount) {
  if (amount != 0) {
    ShowNumber(crateCountTxt, amount);
    SetShown(crateCountArea, true);
    SetShown(winRateArea, false);
  } else {
    SetShown(crateCountArea, false);
    SetShown(winRateArea, true);
  }
  SetShown(timerArea, false);
}

void ResupplyCrateView::SetCurrentWinProgress(float progress) {
  // Wins can pass the requirement: 4 of 3 gives about 1.33, which shows as a full slider.
  if (winRateSlider) winRateSlider->SetValue(std::clamp(progress, 0.0f, 1.0f));
}

void ResupplyCrateView::SetWinCount(int wins, int required) {
  // Extra wins are cut off, so 5 wins of 3 read "3 / 3". The requirement must not be negative,
  // because std::clamp needs its lower bound at or below the upper one.
  ShowText(winCountTxt, fmt::format("{} / {}", std::clamp(wins, 0, required), required));
}

void ResupplyCrateView::ShowErrorView() {
  // The unlocking display is ended before the error is raised, so the two do not overlap.
  UnlockingFinished.Raise();
  UnlockingErrorOccurred.Raise();
}

// The settings must not be null. boosterResetPeriod reads them through rewardSettings, since the
// parameter has been moved from by then; this works because rewardSettings is declared earlier in
// the class and so is initialised first.
BottomBarController::BottomBarController(RewardsHandler& handler,
                                         Handle<RewardUnlockAnimationController> reveal,
                                         std::shared_ptr<RewardsSettings> settings,
                                         Handle<ResupplyCrateView> crateView, FreeBoosterWidget boosterWidget,
                                         Handle<NumberView> eventRewards,
                                         Handle<BoosterPackTimerTracker> timer)
    : rewardsHandler(handler),
      crateReveal(std::move(reveal)),
      rewardSettings(std::move(settings)),
      resupplyView(std::move(crateView)),
      boosterView(std::move(boosterWidget)),
      eventRewardsNumberView(std::move(eventRewards)),
      tracker(std::move(timer)),
      boosterResetPeriod(std::chrono::hours(rewardSettings->boosterPackResetTimeInHours)) {
  InitResupplyView();
  if (boosterView.pressed) boosterView.pressed->Add(*this, &BottomBarController::OnFreeBoosterButtonPressed);

  if (BoosterTimeLeft() <= TimedScheduler::Duration::zero()) {
    ShowBoosterAvailable();
  } else {
    UpdateBoosterTimer(BoosterTimeLeft());
  }

  if (const Handle<CloudDataStore>& cache = Service::CloudData()) {
    cache->InventoryUpdated.Add(*this, &BottomBarController::OnInventoryUpdated);
  }
  handler.BoosterPackUnlocked.Add(*this, [this] { UpdateBoosterTimer(BoosterTimeLeft()); });
  handler.ResupplyCrateOpened.Add(*this, &BottomBarController::OnCrateOpened);
  if (resupplyView) resupplyView->CrateButtonPressed.Add(*this, &BottomBarController::OnCratePressed);
  if (tracker) {
    tracker->EveryMinute.Add(*this, [this] { UpdateBoosterTimer(BoosterTimeLeft()); });
    tracker->Finished.Add(*this, &BottomBarController::OnFreeBoosterBecameAvailable);
  }
  if (const Handle<CloudDataStore>& cache = Service::CloudData()) {
    cache->InventoryUpdated.Add(*this, &BottomBarController::UpdateEventRewards);
  }
  // Filled once directly, as the inventory may have arrived before the subscription above.
  UpdateEventRewards();
}

void BottomBarController::Destroy() {
  if (const Handle<CloudDataStore>& cache = Service::CloudData()) cache->InventoryUpdated.Remove(*this);
}

TimedScheduler::Duration BottomBarController::BoosterTimeLeft() const {
  const Handle<UserRewards>& rewards = Service::UserRewards();
  // Without reward data the last claim counts as the earliest date, so the booster is treated as
  // due. Otherwise a claim at 10:00 with a period of 24 hours leaves 18 hours at 16:00, and the
  // result turns negative once the period has passed.
  const DateTime last = rewards ? rewards->LastFreeBooster : kEarliestDate;
  return last + boosterResetPeriod - Time::UtcNow();
}

void BottomBarController::InitResupplyView() {
  const Handle<UserRewards>& rewards = Service::UserRewards();
  if (!rewards) return;
  int wins = rewards->TotalDailyWins;
  const DateTime lastWin = rewards->LastDailyWin;
  // Wins count for one UTC day. A last win at 23:50 yesterday clears the count today, and wins is
  // read again so that the bar shows the cleared value.
  if (wins >= 1 && lastWin < StartOfDay(Time::UtcNow())) {
    rewards->ResetDailyWins();
    wins = rewards->TotalDailyWins;
  }
  // A requirement of 0 gives no progress instead of a division by zero. Otherwise 2 wins of 3 give
  // about 0.67.
  const float progress =
      wins == 0 || rewardSettings->winsRequiredForDailyMultiWinReward == 0
          ? 0.0f
          : static_cast<float>(wins) / static_cast<float>(rewardSettings->winsRequiredForDailyMultiWinReward);
  const int crates = rewards->ResupplyCrates();
  if (resupplyView) {
    resupplyView->SetCurrentWinProgress(progress);
    resupplyView->SetWinCount(wins, rewardSettings->winsRequiredForDailyMultiWinReward);
    resupplyView->SetAvailableCrates(crates);
  }
  // Must follow SetAvailableCrates, which hides the timer area; in the other order a countdown
  // would be hidden as soon as it was shown.
  SetResupplyTimer(crates, progress);
  Log::Message("Last Win {} --- Total wins: {} --- Crates: {}", DateText(lastWin), wins, crates);
}

// The lobby's time-zone offset would shift both ends of the wait alike, so it is left out.
void BottomBarController::SetResupplyTimer(int availableCrates, float progress) {
  // The countdown is for a player who has won enough today and has no crate left to open. In any
  // other case the crate count or the win progress stays on show.
  if (availableCrates >= 1 || progress < 1.0f || !rewardsHandler) return;
  // At 21:30 UTC this is two and a half hours.
  const TimedScheduler::Duration timeLeft = NextUtcMidnight(Time::UtcNow()) - Time::UtcNow();
  // InitResupplyView runs again after each opened crate, so an earlier countdown may still be
  // running.
  if (resupplyTimer) resupplyTimer->Stop();
  resupplyTimer = std::make_unique<TimedScheduler>(*rewardsHandler, timeLeft);
  resupplyTimer->EveryMinute.Add(*this, &BottomBarController::UpdateResupplyTimer);
  resupplyTimer->Finished.Add(*this, &BottomBarController::OnDailyVictoriesReset);
  // Shows the time at once instead of waiting for the first EveryMinute.
  UpdateResupplyTimer(timeLeft);
}

void BottomBarController::UpdateResupplyTimer(TimedScheduler::Duration timeLeft) {
  const ShownTimeLeft shown = RoundedUpTimeLeft(timeLeft);
  if (resupplyView) resupplyView->SetTimeRemaining(shown.hours, shown.minutes);
}

void BottomBarController::UpdateBoosterTimer(TimedScheduler::Duration timeLeft) {
  const ShownTimeLeft shown = RoundedUpTimeLeft(timeLeft);
  if (boosterView.showTimeLeft) boosterView.showTimeLeft(shown.hours, shown.minutes);
}

void BottomBarController::OnDailyVictoriesReset() {
  if (!resupplyView) return;
  const Handle<UserRewards>& rewards = Service::UserRewards();
  // Also takes the countdown off the bar. This method changes only the view; the stored wins are
  // reset by InitResupplyView.
  resupplyView->SetAvailableCrates(rewards ? rewards->ResupplyCrates() : 0);
  resupplyView->SetCurrentWinProgress(0);
  resupplyView->SetWinCount(0, rewardSettings->winsRequiredForDailyMultiWinReward);
}

void BottomBarController::OnFreeBoosterBecameAvailable() {
  Log::Message("booster became available");
  ShowBoosterAvailable();
}

void BottomBarController::ShowBoosterAvailable() {
  if (boosterView.showAvailable) boosterView.showAvailable(GetBoosterCount());
}

void BottomBarController::OnFreeBoosterButtonPressed() {
  if (boosterView.showUnlocking) boosterView.showUnlocking();
}

void BottomBarController::OnInventoryUpdated() {
  ShowBoosterAvailable();
}

// Before the first inventory has arrived only the free booster counts.
int BottomBarController::GetBoosterCount() const {
  int count = 0;
  if (const Handle<CloudDataStore>& cache = Service::CloudData()) {
    for (const std::shared_ptr<InventoryItem>& item : cache->InventoryItems) {
      // Packs are recognised by their id in the settings, and their remaining uses are added up:
      // stacks of 2 and 3 plus a waiting free booster give 6.
      if (std::ranges::find(rewardSettings->boosterPackTiersId, item->id) !=
          rewardSettings->boosterPackTiersId.end())
        count += item->remainingUses;
    }
  }
  if (tracker && tracker->HasReward()) ++count;
  return count;
}

void BottomBarController::UpdateEventRewards() {
  const Handle<CloudDataStore>& cache = Service::CloudData();
  if (!cache || !eventRewardsNumberView) return;
  const std::string rewardClass(EnumName(ItemType::Reward));
  // Counts entries and not their uses, unlike GetBoosterCount: one reward with three uses adds 1.
  const auto count = std::ranges::count_if(
      cache->InventoryItems,
      [&](const std::shared_ptr<InventoryItem>& item) { return item->itemClass == rewardClass; });
  // With nothing to claim the number is switched off.
  eventRewardsNumberView->ToggleActive(count > 0);
  eventRewardsNumberView->Set(static_cast<int>(count));
}

void BottomBarController::OnCratePressed() {
  const Handle<UserRewards>& rewards = Service::UserRewards();
  if (!rewards || rewards->ResupplyCrates() < 1) {
    if (resupplyView) resupplyView->ShowTooltipView();
    return;
  }
  // The crate is not spent here. OnCrateOpened does that on success, so a failed request leaves
  // the count as it was.
  rewardsHandler->OpenResupplyCrate();
  if (resupplyView) resupplyView->ShowUnlockingView();
}

void BottomBarController::OnCrateOpened(const std::optional<std::vector<InventoryItem>>& items) {
  // No value means that opening failed. An empty list still counts as success and spends the
  // crate.
  if (!items) {
    if (resupplyView) resupplyView->ShowErrorView();
    return;
  }
  // Has to come before InitResupplyView, which reads the count again: opening the last crate must
  // leave 0 there for the win progress or the countdown to appear.
  if (const Handle<UserRewards>& rewards = Service::UserRewards()) rewards->ConsumeResupplyCrate();
  if (crateReveal) crateReveal->StartAnimation(*items);
  InitResupplyView();
  if (resupplyView) resupplyView->HideUnlockingView();
  if (const Handle<Wallet>& wallet = Service::Wallet()) wallet->AddCurrency(*items);
  if (const Handle<CloudDataStore>& cache = Service::CloudData()) {
    cache->UpdateInventory(*items);
    // The crate's credits come as balances rather than as items, so the wallet is read again.
    cache->UpdateUserCurrencies();
  }
}

}  // namespace vorrak
