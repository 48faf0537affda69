#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_event.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class BoosterPackTimerTracker;
class BoosterPacksAnimationController;
class Button;
class ItemFactory;
class ItemPurchasingView;
class NumberView;
class RewardsHandler;
class RewardsSettings;
class Text;

// Copies received by card id, in the order the ids first came.
using CardCounts = std::vector<std::pair<std::string, int>>;

// The id under which unopened packs of a kind sit in the inventory.
std::string BoosterContainerId(const std::string& packId);

// Stamps the time of the player's first rare card into their data, once ever.
void StampFirstRareCard(const std::string& cardId);

// The copies of each card among items just granted, with the first rare card stamped.
CardCounts ReceiveCards(const std::vector<InventoryItem>& items);

struct BoosterPackButtonModel {
  std::string id;
  std::string price;
  std::string name;
  // Cards in the pack; -1 leaves the scene's texts.
  int ammount = -1;
  bool hasReward = false;
  // Unopened packs, a ready free booster included.
  int rewardCount = 0;
};

// One kind of pack: its price, or the number of unopened ones.
class BoosterPackButton : public Component {
 public:
  static void Describe(Type<BoosterPackButton>& type);

  void Set(const BoosterPackButtonModel& model);
  void SetCardAmount(int amount);
  void SetPriceState(bool isActive);
  void SetNumberView(int count);
  void SetName(std::string name);
  void SetPrice(std::string price);
  void SetDescription(std::string description);
  void SetId(std::string newId) { id = std::move(newId); }
  const std::string& Id() const { return id; }

  // Bound to the buy part and the open part.
  void ButtonClicked() { OnButtonClicked.Raise(id); }
  void OnRewardButtonClick();

  Event<std::string> OnButtonClicked;
  Event<std::string> OnRewardClicked;

 private:
  Handle<Text> priceTxt;
  Handle<Text> nameTxt;
  Handle<Text> descriptionTxt;
  Handle<Text> ammountTxt;
  Handle<NumberView> numberView;
  Handle<GameObject> priceParent;
  std::string id;
};

// The booster store page, a fixed row of pack buttons.
class BoosterPacksStoreView : public Component {
 public:
  static void Describe(Type<BoosterPacksStoreView>& type);

  // Extra buttons keep what they show; extra models are left out.
  void SetButtons(const std::vector<std::unique_ptr<BoosterPackButtonModel>>& models);
  void ProgressStarted() { StartedProgress.Raise(); }
  // An empty message ends the progress; any other shows the opening error.
  void UpdateProgress(const std::string& message);
  void OnViewEnable() { ViewEnabled.Raise(); }
  void OnViewClosed() { ViewClosed.Raise(); }
  void OnPurchaseRetryClick() { PurchaseRetryClicked.Raise(); }

  SceneEventOf<std::string> ProgressError;
  SceneEvent ProgressFinished;
  SceneEvent StartedProgress;
  Event<> ViewEnabled;
  Event<> ViewClosed;
  Event<> PurchaseRetryClicked;
  Event<std::string> ButtonClick;
  Event<std::string> RewardClick;

 private:
  void Awake() override;

  std::vector<Handle<BoosterPackButton>> boosterPackBtns;
};

// The free booster's button in the bottom bar, with its countdown and its count.
class BoosterPackView : public Component {
 public:
  static void Describe(Type<BoosterPackView>& type);

  void OnFreeBoosterClick() { FreeBoosterButtonPressed.Raise(); }
  // The label's first text is the format: {0} for the hours and {1} for the minutes.
  void SetBoosterTimeRemaining(int hours, int minutes);
  void ShowBoosterAvailableView(int count);
  void ShowUnlockingView() { UnlockingStarted.Raise(); }
  void HideUnlockingView() { UnlockingFinished.Raise(); }
  void ShowErrorView();

  SceneEvent UnlockingStarted;
  SceneEvent UnlockingFinished;
  SceneEvent UnlockingErrorOccurred;
  Event<> FreeBoosterButtonPressed;

 private:
  void Awake() override;

  Handle<Button> freeBoosterBtn;
  Handle<Text> freeBoosterTimeRemainingTxt;
  Handle<GameObject> freeBoosterTimeRemainingArea;
  Handle<Text> freeBoosterCountTxt;
  Handle<GameObject> freeBoosterCountArea;
  std::string startTimeRemainingText;
};

// Fills the booster page, opens the purchasing panel for a pack, and opens the packs the player holds: the
// free booster through the lobby, the others through the backend. Opened cards go to the booster show.
class BoosterPacksStoreController : public Object {
 public:
  BoosterPacksStoreController(BoosterPacksStoreView* view, ItemPurchasingView* purchasingView,
                              ItemFactory& factory, std::shared_ptr<RewardsSettings> rewardSettings,
                              BoosterPackTimerTracker* timerTracker, RewardsHandler* rewardHandler,
                              BoosterPacksAnimationController* animationController);

  void SetModels();
  std::unique_ptr<BoosterPackButtonModel> ToViewModel(const ScrollItem* item) const;
  int GetRewardCount(const std::string& id) const;
  void OnButtonClicked(const std::string& id);
  void OnRewardButtonClicked(const std::string& id);
  void UnlockContainer(const std::string& containerId);
  void OnDataUpdated(bool finished);
  void BoosterTimerFinished() { SetModels(); }

 private:
  bool HasFreeBooster() const;
  void Unlocked(const std::string& containerId, const std::vector<InventoryItem>& items);
  void FailedToUnlock(const std::string& message);
  void EndProgress();

  Handle<BoosterPacksStoreView> view;
  Handle<ItemPurchasingView> purchasingView;
  Handle<ItemFactory> factory;
  std::shared_ptr<RewardsSettings> rewardSettings;
  Handle<BoosterPackTimerTracker> timerTracker;
  Handle<RewardsHandler> rewardHandler;
  Handle<BoosterPacksAnimationController> animationController;
};

}  // namespace vorrak
