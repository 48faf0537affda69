#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "engine/scene.h"
#include "engine/scene_event.h"
#include "engine/task.h"
#include "ui/collection_store/cards/card_info_panel_view.h"
#include "ui/collection_store/stores/booster_store.h"

namespace vorrak {

class Animator;
class CardSkillDataStore;
class Image;
class ParticleSystem;
class Text;
struct Order;

// The glow that opens one kind of pack.
struct BoosterOpening {
  static void Describe(Type<BoosterOpening>& type);
  void SetStatus(bool status) const;
  void SetActive() const { SetStatus(true); }
  void SetDisabled() const { SetStatus(false); }

  std::string boosterID;
  std::vector<Handle<ParticleSystem>> particleSystems;
};

// Effects for cards of one rarity.
struct AnimationParticleSystems {
  static void Describe(Type<AnimationParticleSystems>& type);
  void SetStatus(bool status) const;
  void SetActive() const { SetStatus(true); }
  void SetDisabled() const { SetStatus(false); }

  CardRarity type{};
  std::vector<Handle<ParticleSystem>> particleSystems;
};

// The art of one kind of pack.
struct BoosterPackImages {
  static void Describe(Type<BoosterPackImages>& type);

  std::string boosterPackID;
  Sprite centerImage;
  Sprite BoosterImage;
  Sprite BoosterFrame;
};

// The sequence of the booster show: the pack moves, opens, and gives its cards one tap at a time, the last
// card given first.
class PurchasedItemsView : public Component {
 public:
  static void Describe(Type<PurchasedItemsView>& type);

  void SetOrderID(std::string id);
  void SetParticleSystems(std::vector<BoosterOpening> glows, std::vector<AnimationParticleSystems> pixies,
                          std::vector<AnimationParticleSystems> flashes,
                          std::vector<AnimationParticleSystems> appears);
  void SetAnimationViewModels(const std::vector<BoosterPackAnimationViewModel>& records);
  // Bound to the tap on the pack: the next card, or the end after the last.
  void OnBoosterPackClicked();
  Handle<vorrak::CardInfoPanelView> CardInfoPanelView() const { return view; }
  bool IsFinished() const { return finished; }

  Event<> boosterMovingLeft;
  Event<> boosterOpening;
  Event<CardRarity> CardAppeared;
  Event<> Finished;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Task FirstStage();
  void NextCard();
  Task OpenCard(BoosterPackAnimationViewModel record);
  void Reveal(const BoosterPackAnimationViewModel& record);
  void AllEffectsOff();
  void Glow(bool isOn);
  void ShowCount();
  // Waits while the animator is in that transition and short of its end.
  static Task WaitForTransition(Handle<Animator> animator, std::string name);

  Handle<Animator> booster1;
  Handle<Animator> booster2;
  Handle<Animator> counter;
  Handle<vorrak::CardInfoPanelView> view;
  Handle<Text> itemCount;
  // The word after the count, which follows it in number.
  Handle<Text> itemCountLabel;
  // Says what the next tap on the pack does: another card, or the end of the show.
  Handle<Text> hint;
  std::vector<Handle<Image>> centerImages;
  Handle<Image> frameImage;
  Handle<Image> boosterPackImage;
  std::vector<BoosterPackImages> boosterImages;
  Handle<GameObject> multiplierGo;
  Handle<Text> multiplierCount;
  bool finished = false;
  std::string orderID;
  std::vector<BoosterOpening> boosterOpeningGlow;
  std::vector<AnimationParticleSystems> pixiesByRarity;
  std::vector<AnimationParticleSystems> cardFlash;
  std::vector<AnimationParticleSystems> cardAppear;
  std::vector<BoosterPackAnimationViewModel> models;
  bool isEnding = false;
};

// Places the show object, hands it its effects and cards, and removes it at the end.
class BoosterPackAnimationView : public Component {
 public:
  static void Describe(Type<BoosterPackAnimationView>& type);

  void SpawnAnimation(const std::vector<BoosterPackAnimationViewModel>& records, const std::string& orderID);
  void DestroyPrefab();
  bool IsShowing() const { return static_cast<bool>(placed); }
  Handle<PurchasedItemsView> Sequence() const { return sequence; }

  Event<Handle<CardInfoPanelView>, Handle<PurchasedItemsView>> Spawned;
  Event<Handle<CardInfoPanelView>, Handle<PurchasedItemsView>> Finished;

 private:
  Template prefabPath;
  Handle<GameObject> background;
  std::vector<BoosterOpening> boosterOpeningGlow;
  std::vector<AnimationParticleSystems> pixiesByRarity;
  std::vector<AnimationParticleSystems> cardFlash;
  std::vector<AnimationParticleSystems> cardAppear;

  Handle<GameObject> placed;
  Handle<PurchasedItemsView> sequence;
  Handle<CardInfoPanelView> panel;
};

// Starts the booster show for an opened or a bought pack: one reveal per card it brought, with the other
// lobby panels out of the way until the end.
class BoosterPacksAnimationController : public Component {
 public:
  static void Describe(Type<BoosterPacksAnimationController>& type);

  void SetItems(const CardCounts& table, const std::string& boosterID);
  // Only a booster pack's order starts a show.
  void SetItems(const Order* order);
  // Raises the cached copies of the card at once; nothing for a card that the store does not know.
  std::optional<BoosterPackAnimationViewModel> ToViewModel(const std::string& id, int count) const;

  // A show that has no card to reveal or cannot be loaded; the lobby is as it was, and the cards are kept.
  SceneEvent ShowFailed;

 private:
  void Start() override;
  void Begin(const CardCounts& table, const std::string& boosterID);
  void HidePanels();
  void OnFinished();

  Handle<BoosterPackAnimationView> animationView;
  std::vector<std::string> gameObjectStayOn{"History", "Btn Delay",     "Lobby Background VFX", "Chat Window",
                                            "Top Bar", "Status Window", "Loading Window"};
  std::vector<Handle<GameObject>> gameObjectsToTurnOn;
};

namespace sounds {

// The booster show's sounds.
class BoosterPackAnimationController : public Component {
 public:
  static void Describe(Type<BoosterPackAnimationController>& type);

 private:
  void Start() override;
  void OnSpawned(Handle<CardInfoPanelView> panel, Handle<PurchasedItemsView> sequence);
  void OnFinished(Handle<CardInfoPanelView> panel, Handle<PurchasedItemsView> sequence);

  Sound boosterMovingLeft;
  Sound boosterOpeningCard;
  Sound xpProgressSounds;
  Sound commonCardAppeared;
  Sound uncommonCardAppeared;
  Sound rareCardAppeared;
  Sound upgradeAvailable;
  Handle<BoosterPackAnimationView> view;
};

}  // namespace sounds

}  // namespace vorrak
