#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/collection_store/rewards/item_sprites.h"

namespace vorrak {

class Animator;
class GameObject;
class Image;
class MatchResultsView;
class PlayerBadgeLoader;
class PlayerDashboardView;
class Text;

// The account level reached, shown with its animation, which the object's Animator plays.
class LevelUpView : public Component {
 public:
  static void Describe(Type<LevelUpView>& type);

  void SetLevel(const std::string& level);
  void ShowAnimation();
  // For trying the animation in the editor.
  void TestAnimation();

  SceneEvent AnimationFinished;
  SceneEvent ViewShown;

 private:
  void Awake() override;
  Task WaitForAnimation();

  Handle<Text> levelText;
  // The trigger that starts the animation, and the name of the state that it plays.
  std::string animatorTrigger;
  std::string hideAnimationTrigger;
  // How long the level stays after its animation.
  float idleSeconds = 2.3f;
  Handle<Animator> animator;
};

// The item that a new level brought.
class RewardWindowView : public Component {
 public:
  struct ItemTypeDisplayName {
    static void Describe(Type<ItemTypeDisplayName>& type);

    std::string name;
    ItemType type = ItemType::Card;
  };

  static void Describe(Type<RewardWindowView>& type);

  void SetItem(const std::string& name, ItemType type, Sprite image);
  void SetType(ItemType type);
  void SetName(const std::string& name);
  void SetImage(Sprite image);
  void ShowView();
  void HideView();
  void OnContinueClicked() { ContinueClicked.Raise(); }

  Event<> ContinueClicked;

 private:
  Task Close();

  Handle<Text> itemType;
  Handle<Text> itemName;
  Handle<Image> rewardImage;
  std::string showAnimationTrigger;
  std::string hideAnimationTrigger;
  std::vector<ItemTypeDisplayName> itemTypeDisplayName;
  float closeDelay = 0.2f;
};

// After the match results have counted up: the level-up, then the reward of the new level.
class RewardAnimationController : public Object {
 public:
  RewardAnimationController(MatchResultsView& resultsView, Handle<RewardWindowView> rewardWindowView,
                            Handle<LevelUpView> levelUpView, Handle<PlayerBadgeLoader> badgeLoader,
                            Handle<PlayerDashboardView> dashboardView, ItemSpriteLookup itemSprites);

  void Destroy();

  void MatchResultsAnimationFinished();
  // The level-up and its reward, for the level that the player's cached data now holds.
  void ShowLevelUp();
  void OnAnimationFinished();
  void OnContinueClicked();

 private:
  // Shows the reward of the level reached when the player owns it; false when there is none to show.
  bool ShowLevelReward();
  // The badge of the level reached, and the results are let go, so that nothing shows those of before.
  void EndLevelUp();

  int level = 0;
  // The lobby has a controller for each results page, and they share the panel and the window: only the
  // one whose page showed the level-up goes on with it.
  bool leadsLevelUp = false;
  Handle<MatchResultsView> resultsView;
  Handle<RewardWindowView> rewardWindowView;
  Handle<LevelUpView> levelUpView;
  Handle<PlayerBadgeLoader> badgeLoader;
  Handle<PlayerDashboardView> dasboardView;
  ItemSpriteLookup itemSprites;
};

struct RewardUnlockAnimationModel {
  std::string itemName;
  Sprite itemImage;
  std::string itemDescription;
};

// The full-screen show of one item won from a crate.
class RewardUnlockerAnimationView : public Component {
 public:
  static void Describe(Type<RewardUnlockerAnimationView>& type);

  void AcceptButtonPressed() { OnAcceptPressed.Raise(); }
  void PlaySigils();
  void HideSigils();
  void PauseSigils();
  void PlayReward();
  void HideReward();
  void PauseReward();
  void SetImage(Sprite image);
  void SetName(const std::string& name);
  void SetType(const std::string& type);

  Event<> OnAcceptPressed;
  SceneEvent AnimationFinished;

 private:
  void OnDisable() override { AnimationFinished.Raise(); }

  // Each plays the Animator on it, if it has one.
  Handle<GameObject> sigils;
  Handle<GameObject> doors;
  Handle<GameObject> reward;
  Handle<Image> rewardImage;
  Handle<Text> rewardType;
  Handle<Text> rewardName;
};

// Reveals the items of an opened crate one at a time, the last one first.
class RewardUnlockAnimationController : public Component {
 public:
  static void Describe(Type<RewardUnlockAnimationController>& type);

  void StartAnimation(const std::vector<InventoryItem>& items);
  void OnAcceptBtnPressed();
  // For trying the show in the editor.
  void StartAnimationTest();

  // How pictures are found; the content stores' unless the lobby sets it.
  ItemSpriteLookup itemSprites = ContentItemSprite;

 private:
  void Start() override;
  Task Open();
  Task Show(std::optional<RewardUnlockAnimationModel> model);

  Handle<RewardUnlockerAnimationView> animationView;
  Handle<GameObject> background;
  Handle<GameObject> MainMenu;
  float TurnOffMainMenuDelay = 0.5f;
  float TurnOnBackgroundDelay = 0.5f;
  float ShowRewardDelay = 1.0f;

  std::vector<RewardUnlockAnimationModel> viewModels;
};

}  // namespace vorrak
