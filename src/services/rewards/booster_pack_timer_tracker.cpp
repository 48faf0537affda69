/*
 * Works out when the next free booster is due and keeps a flag that tells whether it is waiting.
 * Init has to come first, since it stores the settings from which InitTimer reads the length of
 * the wait. Unlocking a pack lowers the flag but does not restart the countdown; that takes
 * another InitTimer.
 */
#include "services/rewards/booster_pack_timer_tracker.h"

#include "content/settings/rewards_settings.h"
#include "engine/engine.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(BoosterPackTimerTracker);

void BoosterPackTimerTracker::Init(std::shared_ptr<RewardsSettings> settings, RewardsHandler& handler) {
  rewardSettings = std::move(settings);
  handler.BoosterPackUnlocked.Add(*this, [this] { hasReward = false; });
  InitTimer();
}

void BoosterPackTimerTracker::InitTimer() {
  const DateTime next = Service::UserRewards()->LastFreeBooster +
                        std::chrono::hours(rewardSettings->boosterPackResetTimeInHours);
  // A last booster at 10:00 with a wait of 4 hours is due at 14:00, that very moment included. An
  // earlier countdown is dropped first, so that it cannot report a second time.
  if (next <= Time::UtcNow()) {
    scheduler = nullptr;
    BecomeDue();
    return;
  }
  hasReward = false;
  // Replacing the countdown ends the one before, so only one ever reports.
  scheduler = std::make_unique<TimedScheduler>(*this, next);
  scheduler->EveryMinute.Add(*this, [this](TimedScheduler::Duration left) { EveryMinute.Raise(left); });
  scheduler->Finished.Add(*this, &BoosterPackTimerTracker::BecomeDue);
}

void BoosterPackTimerTracker::BecomeDue() {
  // Set before the event, so that a listener asking HasReward gets true.
  hasReward = true;
  Finished.Raise();
}

}  // namespace vorrak
