#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/player/loadout_selector.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_event.h"
#include "ui/collection_store/cards/sprite_by_card_rarity.h"
#include "ui/collection_store/items/item_info.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class CanvasGroup;
class CardSkill;
class CardSkillsClientHandler;
class Image;
class MatchGestureTracker;
class MatchStatistics;
class PrototypeLogic;
class Slider;
class Text;
class UnitInfo;
enum class CardRarity;

// A battle card of the deck, as the hand shows it.
struct CardData : ItemInfo {
  float cooldownTimeInSeconds = 0;
  std::string roles;
  // Its price in whole plasma charges.
  int plasmaCharges = 0;
  Sprite primaryRole;
  int level = 0;
  float expScalar = 0;
  CardRarity rarity{};
};

// What one card of the hand shows.
struct CardPickerInfo {
  std::string id;
  std::string name;
  std::string description;
  std::string activationDescription;
  int cooldownTotal = 0;
  Sprite image;
  Sprite primaryRole;
  CardRarity rarity{};
  int plasmaCharges = 0;
  int level = 0;
  float expScalar = 0;
};

// A switch between two lists of calls: each call runs the next one.
class ToggleAction : public Component {
 public:
  static void Describe(Type<ToggleAction>& type);

  void CallNextToggleableAction();
  void SetNextState(bool nextState) { toggleOn = !nextState; }
  void CallOffActionIfOn();
  bool IsOn() const { return !toggleOn; }

 private:
  // The next call runs the on-actions: so false while it is on.
  bool toggleOn = true;
  SceneEvent onEvents;
  SceneEvent offEvents;
};

// The three cards of the hand. A card's toggle picks it and puts it back.
class CardPickerView : public Component {
 public:
  // One card's widgets.
  struct CardGroup {
    static void Describe(Type<CardGroup>& type);

    Handle<Image> img;
    Handle<Text> descriptionTxt;
    Handle<Text> plasmaCharges;
    Handle<Image> primaryRoleImg;
    Handle<ToggleAction> toggle;
    Handle<GameObject> notEnoughPlasmaBlocker;
    Handle<GameObject> notEnoughPlasmaGreyOverlay;
    Handle<Text> plasmaCostText;
    Handle<Slider> expSlider;
    std::vector<Handle<Image>> levelStars;
    Handle<Image> Frame;
  };

  static void Describe(Type<CardPickerView>& type);

  void SetCard(const CardPickerInfo& cardInfo, int slot);
  void SetCards(const std::vector<CardPickerInfo>& cards);
  // With true while the card costs more than there is.
  void ToggleCardButtonState(int cardGroupIndex, bool state);
  void SetCardShownSate(bool show);
  void SetCardState(bool state);
  void InvokeNotEnoughPlasma();
  void ActivateWorldSpaceCard(int slot);
  void OnCardPick(int slot);
  void OnCardCancel(int slot);
  void ToggleActionIfOn(int slot);
  void ToggleAllCardsIfOn();
  void CancelCards() {}
  void SetCardAvailability(int) {}

  const std::vector<CardGroup>& Groups() const { return cardGroups; }

  Event<int> CardPicked;
  Event<int> CardPickCanceled;
  Query<bool, int> GetCardAvailability;

 private:
  void BindCard(CardGroup& card, const CardPickerInfo& cardInfo);

  Color availableCardPlasmaColor{0, 1, 0, 1};
  Color unavailableCardPlasmaColor{1, 0, 0, 1};
  std::vector<CardGroup> cardGroups;
  // One a slot.
  std::vector<SceneEvent> CardActiviated;
  SceneEvent notEnoughPlasma;
  SceneEvent buildPhaseStart;
  SceneEvent combatPhaseStart;
  SceneEvent combatPhaseEnable;
  SceneEvent combatPhaseDisable;
  std::vector<SpriteByCardRarity> frames;
};

// Deals the selected deck into a hand of three and plays a picked card where the player taps on the lane.
// The server charges the plasma and may refuse the play; the hand refills the slot at once either way.
class CardPickerController : public Object {
 public:
  static constexpr int kHandSize = 3;

  // Deals `deck`, the selected one unless another is given.
  CardPickerController(
      CardPickerView& view, CardSkillsClientHandler& cardHandler, MatchGestureTracker& gestureTracker,
      PrototypeLogic& model, MatchStatistics& statistics,
      const std::vector<std::shared_ptr<CardSkill>>& deck = LoadoutSelector::SelectedCards());

  void PositionAcquired(Vec3 point);
  void OnTapReceived(Vec2 position, int fingerId);

  const std::vector<std::shared_ptr<CardData>>& Hand() const { return cardHand; }
  const std::vector<std::shared_ptr<CardData>>& Deck() const { return cardDeck; }
  const std::vector<std::shared_ptr<CardData>>& Graveyard() const { return cardGraveyard; }
  const std::shared_ptr<CardData>& SelectedCard() const { return selectedCard; }

 private:
  std::shared_ptr<CardData> GetRandomCardFromDeck();
  void SetCardOnHand(std::shared_ptr<CardData> card, int slot);
  void PassGraveyardIntoDeck();
  void RefreshCardPlasmaStatus();
  static CardPickerInfo FillCardPickerInfo(const CardData& card);

  void OnCardPicked(int slot);
  void OnCardPickCanceled(int slot);
  bool OnGetCardAvailability(int slot);
  void OnPlasmaChargeAvailableChanged(int plasmaChargesAvailable);
  void OnMatchPhaseChanged(MatchPhase phase);
  void OnHeroInstantiated(UnitInfo& hero);
  void HeroChangedLane(LaneId heroOwnerLaneID, LaneId targetLane);
  void OnCameraLaneTransition(LaneId laneID, bool onHomeLane);
  void OnCardAvailable(std::string name, int slot);

  CardPickerView& view;
  CardSkillsClientHandler& cardHandler;
  MatchGestureTracker& gestureTracker;
  std::vector<std::shared_ptr<CardData>> cards;
  std::vector<std::shared_ptr<CardData>> cardDeck;
  std::vector<std::shared_ptr<CardData>> cardHand;
  std::vector<std::shared_ptr<CardData>> cardGraveyard;
  std::vector<CardPickerInfo> cardPickerInfos;
  std::shared_ptr<CardData> selectedCard;
  PrototypeLogic& protoLogic;
  MatchStatistics& matchStatistics;
};

// Lowers the hand out of the way while the player's own hero or its bar stands where the hand rests, as when
// the camera swings from the wave to the hero at the start of a fight: the player sees the hero it steers,
// and the cards stay whole and solid, only further down, off the bottom of the screen if need be. They come
// back up once the hero has left their place.
class CardHandClearOfTheHero : public Component {
 public:
  static void Describe(Type<CardHandClearOfTheHero>& type);

 private:
  void Awake() override;
  void Step();
  // How far, in canvas units, the hand must come down to leave the hero in sight.
  float WantedDrop();

  // Between the hero's feet and the top of the lowered hand, and how fast, in canvas units a second, the hand
  // goes down and comes back.
  float gap = 16;
  float stepAsidePerSecond = 4000;
  float returnPerSecond = 1200;

  std::optional<Vec3> rest;
  float drop = 0;
};

}  // namespace vorrak
