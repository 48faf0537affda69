#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/timed_scheduler.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/scene_event.h"
#include "ui/collection_store/rewards/item_sprites.h"

namespace vorrak {

class Button;
class GameObject;
class Image;
class RewardsHandler;
class RewardsSettings;
class Text;

// One day of the login calendar.
struct DailyLoginReward {
  // Counted from 1.
  int day = 0;
  Sprite icon;
  int amount = 0;
  std::string description;
};

// The widget of one calendar day. Each part may be left out.
class DailyRewardView : public Component {
 public:
  static void Describe(Type<DailyRewardView>& type);

  void Bind(const DailyLoginReward& reward);

 private:
  Handle<Text> dayTxt;
  Handle<Text> amountTxt;
  Handle<Text> descriptionTxt;
  Handle<Image> type;
};

// The strip of yesterday's, today's and the next days' login rewards.
class DailyLoginView : public Component {
 public:
  static void Describe(Type<DailyLoginView>& type);

  void Set(const std::optional<DailyLoginReward>& previous, const DailyLoginReward& today,
           const std::optional<std::vector<DailyLoginReward>>& upcoming);
  void CloseView() { HideView.Raise(); }

  // Raised when the strip leaves the screen, whichever way it was closed.
  Event<> Closed;

 private:
  void OnDisable() override { Closed.Raise(); }

  Handle<DailyRewardView> previousView;
  Handle<DailyRewardView> todayView;
  // A hidden day, cloned beside itself for each upcoming one.
  Handle<DailyRewardView> upcomingTemplate;
  SceneEvent ShowView;
  SceneEvent HideView;

  std::vector<Handle<DailyRewardView>> upcomingViews;
};

// Asks the lobby for the day's login reward at each connection that may have one, and shows what came. The
// balance or inventory is read again once the strip is closed, so that the player sees the reward arrive.
class DailyLoginController : public Object {
 public:
  DailyLoginController(RewardsHandler& rewardsHandler, std::shared_ptr<RewardsSettings> settings,
                       ItemSpriteLookup itemSprites, DailyLoginView& view);

  void Destroy();

  bool CanRequestReward() const;
  void OnConnectedToLobby();
  void OnRewardGranted(int day);
  void UpdateData(const std::string& rewardId);
  DailyLoginReward ConvertToViewModel(int day) const;

 private:
  // Once, when that comes.
  void AskAgainOn(Event<>& event);

  std::shared_ptr<RewardsSettings> settings;
  ItemSpriteLookup itemSprites;
  Handle<DailyLoginView> view;
};

// The outcome of one advertisement.
enum class AdShowResult { Failed, Skipped, Finished };
VORRAK_ENUM(AdShowResult, Failed, Skipped, Finished)

// Where rewarded advertisements come from. The game has no advertising network: LocalAdvertisements stands
// in.
class IAdvertisements {
 public:
  virtual ~IAdvertisements() = default;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, Callback<AdShowResult> finished) = 0;
};

// A stand-in advertisement that plays for a while on this machine and then ends as it is told to.
class LocalAdvertisements : public Component, public IAdvertisements {
 public:
  static void Describe(Type<LocalAdvertisements>& type);

  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, Callback<AdShowResult> finished) override;

  // How the next advertisements end.
  AdShowResult outcome = AdShowResult::Finished;
  bool isReady = true;

 private:
  Task Play(Callback<AdShowResult> finished);

  float playSeconds = 1.0f;
};

// The watch button of the advertisement reward, or the countdown that replaces it after enough of them.
class AdCenterView : public Component {
 public:
  static void Describe(Type<AdCenterView>& type);

  void ToggleWatchButtonAvailability(bool isAvailable);
  void SetBoosterTimeRemaining(int hours, int minutes);
  void WatchAd() { WatchAdClicked.Raise(); }
  void ShowRewardStatusWindow() { onAdRewardProcessing.Raise(); }
  void ShowRewardGranted() { onAdRewardSuccessful.Raise(); }
  void ShowRewardError() { onAdRewardError.Raise(); }

  Event<> WatchAdClicked;
  Query<bool> CanWatchAds;

 private:
  void OnEnable() override;

  Handle<Button> watchBtn;
  Handle<Text> timerTxt;
  Handle<GameObject> timerArea;
  SceneEvent onAdsAvailable;
  SceneEvent onAdsUnvailable;
  SceneEvent onAdRewardProcessing;
  SceneEvent onAdRewardSuccessful;
  SceneEvent onAdRewardError;

  std::string startTimeRemainingText;
};

// Lets the player watch rewarded advertisements, a set number in each cooldown window.
class AdRewardController : public Component {
 public:
  static void Describe(Type<AdRewardController>& type);

  bool IsInCooldown() const;
  void StartTimer();
  void RequestAd();
  void HandleShowResult(AdShowResult result);
  bool OnViewOnCanWatchAd() const;
  void HandleRewardGranted();

 private:
  void Start() override;
  IAdvertisements* Ads() const;
  // The lobby answers a refused reward with nothing, so a reward that has not come in time is taken as one.
  Task AwaitReward();

  Handle<AdCenterView> view;
  std::shared_ptr<RewardsSettings> settings;
  Handle<RewardsHandler> rewardsHandler;
  Handle<LocalAdvertisements> advertisements;
  std::unique_ptr<TimedScheduler> scheduler;
  bool countdownEnded = false;
  // How long the lobby is given to grant the reward of a watched advertisement.
  float rewardWaitSeconds = 10;
  // Counts the rewards asked for, so that a wait ends only for its own request.
  int rewardRequests = 0;
  bool isAwaitingReward = false;
};

}  // namespace vorrak
