#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/collection_store/rewards/item_sprites.h"
#include "ui/collection_store/stores/booster_store.h"

namespace vorrak {

class Button;
class GameObject;
class Image;
class Text;

// An unopened reward container, as the list shows it.
struct RewardInfo {
  std::string id;
  std::string name;
  std::string description;
};

// One line of a container's contents.
struct RewardDescription {
  int amount = 1;
  Sprite icon;
};

// The name and description on one button of the reward list.
class RewardCenterButtonView : public Component {
 public:
  static void Describe(Type<RewardCenterButtonView>& type);

  void SetName(const std::string& name);
  void SetDescription(const std::string& description);
  const std::string& Id() const { return id; }
  void SetId(std::string newId) { id = std::move(newId); }
  void Select() { Selected.Raise(id); }

  Event<std::string> Selected;

 private:
  Handle<Text> rewardName;
  Handle<Text> rewardDescription;
  std::string id;
};

// The page of unopened event and leaderboard rewards: the list, the contents of the one selected and its
// claim button. The contents take the layout of as many slots as they have lines, from one to five.
class RewardCenterView : public Component {
 public:
  struct RewardDisplayView {
    static void Describe(Type<RewardDisplayView>& type);

    Handle<Text> amountTxt;
    Handle<Image> iconImg;
  };

  struct ContentLayout {
    static void Describe(Type<ContentLayout>& type);

    Handle<GameObject> parent;
    std::vector<RewardDisplayView> slots;
  };

  static void Describe(Type<RewardCenterView>& type);

  void SetRewards(const std::vector<RewardInfo>& rewards);
  void OnRewardSelected(const std::string& id);
  void ClaimButtonPressed();
  void SetClaimButtonInteractability(bool isInteractable);
  void UnlockingReward() { RewardUnlocking.Raise(); }
  void UnlockedReward() { RewardUnlocked.Raise(); }
  // Ends the unlocking look, with the term of what to tell the player.
  void UnlockFailed(const std::string& term) { RewardUnlockFailed.Raise(term); }
  static void Bind(const RewardDescription& description, const RewardDisplayView& slot);
  void SetAllInactive();

  const std::string& CurrentId() const { return currentId; }

  // Set by the controller.
  Query<std::vector<RewardDescription>, std::string> GetRewardsDescription;
  Event<std::string> OnClaimButtonPressed;

 private:
  void ClearButtons();

  // A hidden row with a Button and a RewardCenterButtonView, cloned beside itself.
  Handle<RewardCenterButtonView> rowTemplate;
  Handle<GameObject> noneAvailableGO;
  Handle<Button> claimBtn;
  Handle<Button> claimButton;
  // By the number of lines, from one to five.
  std::vector<ContentLayout> layouts;
  SceneEvent RewardUnlocking;
  SceneEvent RewardUnlocked;
  SceneEventOf<std::string> RewardUnlockFailed;

  std::vector<Handle<RewardCenterButtonView>> buttons;
  std::string currentId;
};

// Lists the containers of class "Reward" that the player owns, oldest first, and opens the one chosen.
class RewardCenterController : public Object {
 public:
  RewardCenterController(RewardCenterView& view, ItemSpriteLookup itemSprites);

  void UpdateView();
  std::vector<RewardDescription> GetDescription(const std::string& id) const;
  void OnClaimButtonPressed(const std::string& id);

  Event<> BoosterPackAwarded;
  // The cards that a claim granted straight away, with the container that held them: the lobby reveals
  // them as it reveals an opened pack.
  Event<CardCounts, std::string> CardsAwarded;

 private:
  void OnUnlocked(const std::string& id, const std::vector<InventoryItem>& items);
  void OnFailed(const std::string& error);

  Handle<RewardCenterView> view;
  ItemSpriteLookup itemSprites;
};

}  // namespace vorrak
