#pragma once

#include <memory>

#include "engine/object.h"

namespace vorrak {

class BoosterPackTimerTracker;
class DailyLoginView;
class LevelUpView;
class NumberView;
class ResupplyCrateView;
class RewardCenterView;
class RewardUnlockAnimationController;
class RewardWindowView;
class RewardsSettings;

// What the lobby's builder needs for the reward screens: the reward center, the login calendar, the bottom
// bar's crate and counter, and the reveals.
struct LobbyRewards {
  static void Describe(Type<LobbyRewards>& type);

  std::shared_ptr<RewardsSettings> rewardsSettings;
  Handle<RewardCenterView> rewardCenter;
  Handle<DailyLoginView> dailyLoginView;
  Handle<ResupplyCrateView> resupplyCrateView;
  Handle<NumberView> eventRewardsNumberView;
  Handle<RewardWindowView> rewardWindowView;
  Handle<LevelUpView> levelUpView;
  Handle<RewardUnlockAnimationController> rewardUnlockAnimCtrl;
  Handle<BoosterPackTimerTracker> boosterPackTracker;
};

}  // namespace vorrak
