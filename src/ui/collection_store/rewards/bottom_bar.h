#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "core/timed_scheduler.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class BoosterPackTimerTracker;
class GameObject;
class NumberView;
class RewardUnlockAnimationController;
class RewardsHandler;
class RewardsSettings;
class Slider;
class Text;

// The bottom bar's crate, earned by winning enough matches in a day: progress towards it, the crates to
// open, or the time until the next day's progress starts.
class ResupplyCrateView : public Component {
 public:
  static void Describe(Type<ResupplyCrateView>& type);

  // {0} is the hours and {1} the minutes of the label's designed text.
  void SetTimeRemaining(int hours, int minutes);
  void SetAvailableCrates(int amount);
  // Shown clamped to 0..1.
  void SetCurrentWinProgress(float progress);
  // The day's wins that count towards the crate, against the wins it takes.
  void SetWinCount(int wins, int required);

  void OnCrateBtnClick() { CrateButtonPressed.Raise(); }
  void ShowTooltipView() { ShowTooltip.Raise(); }
  void ShowUnlockingView() { UnlockingStarted.Raise(); }
  void HideUnlockingView() { UnlockingFinished.Raise(); }
  void ShowErrorView();

  Event<> CrateButtonPressed;

 private:
  void Awake() override;
  void SaveTimerFormat();

  Handle<Slider> winRateSlider;
  Handle<Text> winCountTxt;
  Handle<GameObject> winRateArea;
  Handle<GameObject> crateCountArea;
  Handle<GameObject> timerArea;
  Handle<Text> crateCountTxt;
  Handle<Text> timerTxt;
  SceneEvent ShowTooltip;
  SceneEvent UnlockingStarted;
  SceneEvent UnlockingFinished;
  SceneEvent UnlockingErrorOccurred;

  std::string timeRemainingText;
};

// The free booster's widget of the bar, which the booster store owns. Each hook may be left out.
struct FreeBoosterWidget {
  std::function<void(int count)> showAvailable;
  std::function<void(int hours, int minutes)> showTimeLeft;
  std::function<void()> showUnlocking;
  // Raised when the player presses the free booster.
  Event<>* pressed = nullptr;
};

// Keeps the bottom bar's crate, free booster and count of unclaimed event rewards current.
class BottomBarController : public Object {
 public:
  BottomBarController(RewardsHandler& rewardsHandler, Handle<RewardUnlockAnimationController> crateReveal,
                      std::shared_ptr<RewardsSettings> settings, Handle<ResupplyCrateView> resupplyView,
                      FreeBoosterWidget boosterView, Handle<NumberView> eventRewardsNumberView,
                      Handle<BoosterPackTimerTracker> tracker);

  void Destroy();

  void InitResupplyView();
  void SetResupplyTimer(int availableCrates, float progress);
  void UpdateResupplyTimer(TimedScheduler::Duration timeLeft);
  void UpdateBoosterTimer(TimedScheduler::Duration timeLeft);
  void OnDailyVictoriesReset();
  // Also when a claimed reward held a booster pack.
  void OnFreeBoosterBecameAvailable();
  void OnFreeBoosterButtonPressed();
  void OnInventoryUpdated();
  int GetBoosterCount() const;
  void UpdateEventRewards();

 private:
  TimedScheduler::Duration BoosterTimeLeft() const;
  void ShowBoosterAvailable();
  void OnCratePressed();
  void OnCrateOpened(const std::optional<std::vector<InventoryItem>>& items);

  Handle<RewardsHandler> rewardsHandler;
  Handle<RewardUnlockAnimationController> crateReveal;
  std::shared_ptr<RewardsSettings> rewardSettings;
  Handle<ResupplyCrateView> resupplyView;
  FreeBoosterWidget boosterView;
  Handle<NumberView> eventRewardsNumberView;
  Handle<BoosterPackTimerTracker> tracker;
  std::unique_ptr<TimedScheduler> resupplyTimer;
  TimedScheduler::Duration boosterResetPeriod;
};

}  // namespace vorrak
