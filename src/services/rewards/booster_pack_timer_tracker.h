#pragma once

#include <memory>

#include "core/timed_scheduler.h"
#include "engine/component.h"

namespace vorrak {

class RewardsHandler;
class RewardsSettings;

// Counts down to the next free booster.
class BoosterPackTimerTracker : public Component {
 public:
  void Init(std::shared_ptr<RewardsSettings> settings, RewardsHandler& handler);
  // Starts again from UserRewards::LastFreeBooster. Raises Finished at once when the booster is due.
  void InitTimer();

  bool HasReward() const { return hasReward; }
  void SetRewardStatus(bool status) { hasReward = status; }
  void BoosterPackContainerGranted() { hasReward = false; }

  // With the time left. The first comes a minute after the start.
  Event<TimedScheduler::Duration> EveryMinute;
  Event<> Finished;

 private:
  void BecomeDue();

  std::shared_ptr<RewardsSettings> rewardSettings;
  std::unique_ptr<TimedScheduler> scheduler;
  bool hasReward = false;
};

}  // namespace vorrak
