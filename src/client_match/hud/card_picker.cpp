/*
 * Deals the player a hand of cards, plays the picked one where the ground is tapped, and slides
 * the hand down when it would cover the hero. The view turns button toggles into events and asks
 * the controller whether a card may be picked. The controller holds the piles, the hand and the
 * selected card: a pick switches taps to card placement, and the next tap that hits the placement
 * zone plays or refuses the card and hands taps back to the hero. A played card goes to the
 * graveyard and its slot is dealt anew at once. The sliding works apart from both, at the end of
 * each frame.
 */
#include "client_match/hud/card_picker.h"

#include <algorithm>
#include <climits>

#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/unit_health_bars.h"
#include "content/cards/card_meta_data.h"
#include "content/player/loadout_selector.h"
#include "content/stores/card_skill_data_store.h"
#include "core/loc.h"
#include "core/log.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "presentation/input/match_gesture_tracker.h"
#include "services/match/match_statistics.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/card_skills_client_handler.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kCardCooldownSeconds = 15;
constexpr float kPlacementRayLength = 1000;
constexpr const char* kActivationDescription = "Tap to card to activate";

// Dereferences the match data unchecked, so it must exist before the controller is built, whose
// constructor already calls this.
Player& OwnPlayer() {
  return *PrototypeLogic::PlayerMatchData();
}

std::shared_ptr<CardData> CardDataOf(const CardSkill& skill) {
  auto card = std::make_shared<CardData>();
  card->cooldownTimeInSeconds = kCardCooldownSeconds;
  // The skill's name serves as the card's id from here on: it matches a card to its picker info
  // and is what gets sent when the card is played. The store below is asked by skill.id instead.
  card->id = skill.name;
  const Handle<CardSkillDataStore> store = CardSkillDataStore::Instance();
  // Without a store the card is still made, with description and rarity left at their defaults.
  if (store) {
    if (const CardMetaData* meta = store->GetCardMetaDataByCardId(skill.id))
      card->description = meta->description;
    card->rarity = store->GetRarityByCardID(skill.id);
  }
  card->name = Loc::Get(skill.info.DisplayName.name);
  card->sprite = skill.info.PrimarySprite;
  card->plasmaCharges = skill.Configuration.PlasmaCharges;
  card->primaryRole = skill.Configuration.mainRoleSprite;
  card->expScalar = skill.expScalar;
  card->level = skill.cardLevel;
  return card;
}

}  // namespace

VORRAK_TYPE(ToggleAction);
VORRAK_TYPE(CardPickerView);
VORRAK_TYPE(CardHandClearOfTheHero);

void ToggleAction::Describe(Type<ToggleAction>& type) {
  using Self = ToggleAction;
  type.Field("toggleOn", &Self::toggleOn)
      .Field("onEvents", &Self::onEvents)
      .Field("offEvents", &Self::offEvents)
      .Method("CallNextToggleableAction", &Self::CallNextToggleableAction)
      .Method("CallOffActionIfOn", &Self::CallOffActionIfOn)
      .Method("SetNextState", &Self::SetNextState);
}

// toggleOn tells what the next call does, not the present state: true means that the toggle is off
// and will raise onEvents.
void ToggleAction::CallNextToggleableAction() {
  const bool wasOff = toggleOn;
  (wasOff ? onEvents : offEvents).Raise();
  // Written only after the events have run, so a listener still sees the old state, and whatever
  // it sets in toggleOn is overwritten here.
  toggleOn = !wasOff;
}

void ToggleAction::CallOffActionIfOn() {
  // A true value means already off, so offEvents are not raised a second time.
  if (toggleOn) return;
  offEvents.Raise();
  toggleOn = true;
}

// The view.

void CardPickerView::CardGroup::Describe(Type<CardGroup>& type) {
  type.Field("img", &CardGroup::img)
      .Field("descriptionTxt", &CardGroup::descriptionTxt)
      .Field("plasmaCharges", &CardGroup::plasmaCharges)
      .Field("primaryRoleImg", &CardGroup::primaryRoleImg)
      .Field("toggle", &CardGroup::toggle)
      .Field("notEnoughPlasmaBlocker", &CardGroup::notEnoughPlasmaBlocker)
      .Field("notEnoughPlasmaGreyOverlay", &CardGroup::notEnoughPlasmaGreyOverlay)
      .Field("plasmaCostText", &CardGroup::plasmaCostText)
      .Field("expSlider", &CardGroup::expSlider)
      .Field("levelStars", &CardGroup::levelStars)
      .Field("Frame", &CardGroup::Frame);
}

void CardPickerView::Describe(Type<CardPickerView>& type) {
  using Self = CardPickerView;
  type.Field("availableCardPlasmaColor", &Self::availableCardPlasmaColor)
      .Field("unavailableCardPlasmaColor", &Self::unavailableCardPlasmaColor)
      .Field("cardGroups", &Self::cardGroups)
      .Field("CardActiviated", &Self::CardActiviated)
      .Field("notEnoughPlasma", &Self::notEnoughPlasma)
      .Field("buildPhaseStart", &Self::buildPhaseStart)
      .Field("combatPhaseStart", &Self::combatPhaseStart)
      .Field("combatPhaseEnable", &Self::combatPhaseEnable)
      .Field("combatPhaseDisable", &Self::combatPhaseDisable)
      .Field("frames", &Self::frames)
      .Method("OnCardPick", &Self::OnCardPick)
      .Method("OnCardCancel", &Self::OnCardCancel)
      .Method("ToggleAllCardsIfOn", &Self::ToggleAllCardsIfOn);
}

void CardPickerView::SetCard(const CardPickerInfo& cardInfo, int slot) {
  const int length = static_cast<int>(cardGroups.size());
  if (slot < 0 || slot >= length) {
    Log::Error(
        fmt::format("Attempted to load card into invalid slot: attempted {} but length is {}", slot, length));
    return;
  }
  BindCard(cardGroups[slot], cardInfo);
}

void CardPickerView::SetCards(const std::vector<CardPickerInfo>& cards) {
  // All or nothing: with a differing count no slot is touched, which also keeps the loop below
  // within both lists.
  if (cards.size() != cardGroups.size()) {
    Log::Error("Card group length is not the same as the cards selected.");
    return;
  }
  for (std::size_t i = 0; i < cards.size(); ++i) BindCard(cardGroups[i], cards[i]);
}

void CardPickerView::BindCard(CardGroup& card, const CardPickerInfo& cardInfo) {
  card.img->SetSprite(cardInfo.image);
  card.descriptionTxt->SetText(cardInfo.description);
  card.primaryRoleImg->SetSprite(cardInfo.primaryRole);
  card.expSlider->SetValue(cardInfo.expScalar);
  // A rarity that the table lacks keeps the frame that the card has.
  if (const Sprite frame = SpriteByCardRarity::Find(frames, cardInfo.rarity)) card.Frame->SetSprite(frame);
  // Lights as many stars as the card has levels: at level 2 of three stars, stars 0 and 1 are on
  // and star 2 is off. Empty entries in the list are skipped but still count as a position.
  for (std::size_t star = 0; star < card.levelStars.size(); ++star) {
    if (card.levelStars[star]) card.levelStars[star]->SetEnabled(static_cast<int>(star) < cardInfo.level);
  }
  if (card.plasmaCharges) card.plasmaCharges->SetText(std::to_string(cardInfo.plasmaCharges));
}

// True means that the card can't be afforded: it shows the blocker and the grey overlay and gives
// the cost its unavailable colour. An index outside the groups throws.
void CardPickerView::ToggleCardButtonState(int cardGroupIndex, bool state) {
  CardGroup& group = cardGroups.at(cardGroupIndex);
  group.notEnoughPlasmaBlocker->SetActive(state);
  group.notEnoughPlasmaGreyOverlay->SetActive(state);
  group.plasmaCostText->SetColor(state ? unavailableCardPlasmaColor : availableCardPlasmaColor);
}

void CardPickerView::SetCardShownSate(bool show) {
  (show ? combatPhaseStart : buildPhaseStart).Raise();
}

void CardPickerView::SetCardState(bool state) {
  (state ? combatPhaseEnable : combatPhaseDisable).Raise();
}

void CardPickerView::InvokeNotEnoughPlasma() {
  notEnoughPlasma.Raise();
  Log::Message("Not enough plasma for card use.");
}

void CardPickerView::ActivateWorldSpaceCard(int slot) {
  // A slot without an event of its own is passed over silently, since this list may differ in
  // length from the card groups.
  if (slot >= 0 && slot < static_cast<int>(CardActiviated.size())) CardActiviated[slot].Raise();
}

void CardPickerView::OnCardPick(int slot) {
  // An empty answer counts as a refusal, so without a controller to reply no card can be picked.
  if (!GetCardAvailability.Ask(slot).value_or(false)) {
    Log::Message("Card No Available");
    // The toggle that asked turns itself on once its actions are done: the card is then put back down, so
    // that it does not look picked.
    After(0, [this, slot] { ToggleActionIfOn(slot); });
    return;
  }
  CardPicked.Raise(slot);
}

void CardPickerView::OnCardCancel(int slot) {
  CardPickCanceled.Raise(slot);
}

void CardPickerView::ToggleActionIfOn(int slot) {
  cardGroups.at(slot).toggle->CallOffActionIfOn();
}

void CardPickerView::ToggleAllCardsIfOn() {
  for (int slot = 0; slot < static_cast<int>(cardGroups.size()); ++slot) ToggleActionIfOn(slot);
}

// The controller.

CardPickerController::CardPickerController(CardPickerView& view, CardSkillsClientHandler& cardHandler,
                                           MatchGestureTracker& gestureTracker, PrototypeLogic& model,
                                           MatchStatistics& statistics,
                                           const std::vector<std::shared_ptr<CardSkill>>& deck)
    : view(view),
      cardHandler(cardHandler),
      gestureTracker(gestureTracker),
      cardHand(kHandSize),
      protoLogic(model),
      matchStatistics(statistics) {
  cardHandler.CardAvailable.Add(*this, &CardPickerController::OnCardAvailable);
  model.FinishedLaneTransition.Add(*this, &CardPickerController::OnCameraLaneTransition);
  model.HeroUnitPlaced.Add(*this, &CardPickerController::OnHeroInstantiated);
  model.MatchPhaseChanged.Add(*this, &CardPickerController::OnMatchPhaseChanged);

  view.CardPicked.Add(*this, &CardPickerController::OnCardPicked);
  view.CardPickCanceled.Add(*this, &CardPickerController::OnCardPickCanceled);
  view.GetCardAvailability.Set(*this, &CardPickerController::OnGetCardAvailability);

  for (const std::shared_ptr<CardSkill>& skill : deck) {
    // Empty deck entries are dropped here, so the piles hold only real cards.
    if (skill) cards.push_back(CardDataOf(*skill));
  }
  // Every card starts in the graveyard while the deck is empty, so the first draw below moves them
  // all over and no separate first fill is needed.
  cardGraveyard = cards;
  // Must come before the hand is dealt, because SetCardOnHand finds what to show by searching
  // these infos.
  for (const auto& card : cards) cardPickerInfos.push_back(FillCardPickerInfo(*card));

  for (int slot = 0; slot < kHandSize; ++slot) SetCardOnHand(GetRandomCardFromDeck(), slot);
  cardHandler.RegisterCardsWithServer(LoadoutSelector::GetCardIds());
  gestureTracker.AddTapReceived(InputState::CardPlacement, *this, &CardPickerController::OnTapReceived);
  OwnPlayer().PlasmaChargesAvailableEvent.Add(*this, &CardPickerController::OnPlasmaChargeAvailableChanged);
}

// Refills the deck from the graveyard only once it has run out, then shuffles and takes the front
// card. Cards in the hand lie in neither pile, so they can't be drawn again. With 6 cards and a
// hand of 4, two stay in the deck, and only the third play brings played cards back. Null means
// that both piles are empty, as when there are fewer cards than slots.
std::shared_ptr<CardData> CardPickerController::GetRandomCardFromDeck() {
  if (cardDeck.empty()) PassGraveyardIntoDeck();
  if (cardDeck.empty()) return nullptr;
  Random shuffler(Random::Shared().Range(INT_MIN, INT_MAX));
  shuffler.Shuffle(cardDeck);
  std::shared_ptr<CardData> card = cardDeck.front();
  cardDeck.erase(cardDeck.begin());
  return card;
}

void CardPickerController::PassGraveyardIntoDeck() {
  cardDeck.insert(cardDeck.end(), cardGraveyard.begin(), cardGraveyard.end());
  cardGraveyard.clear();
}

void CardPickerController::SetCardOnHand(std::shared_ptr<CardData> card, int slot) {
  cardHand[slot] = std::move(card);
  // A null card empties the slot, and the view is not told.
  if (!cardHand[slot]) return;
  for (const CardPickerInfo& info : cardPickerInfos) {
    if (info.id == cardHand[slot]->id) {
      view.SetCard(info, slot);
      return;
    }
  }
}

CardPickerInfo CardPickerController::FillCardPickerInfo(const CardData& card) {
  return {.id = card.id,
          .name = card.name,
          .description = card.description,
          .activationDescription = kActivationDescription,
          .cooldownTotal = static_cast<int>(card.cooldownTimeInSeconds),
          .image = card.sprite,
          .primaryRole = card.primaryRole,
          .rarity = card.rarity,
          .plasmaCharges = card.plasmaCharges,
          .level = card.level,
          .expScalar = card.expScalar};
}

void CardPickerController::OnPlasmaChargeAvailableChanged(int plasmaChargesAvailable) {
  for (int slot = 0; slot < kHandSize; ++slot) {
    // A cost equal to the charges is affordable: with 3 charges, a card of 3 stays open and one of
    // 4 is blocked. Empty slots are left as they are.
    if (cardHand[slot])
      view.ToggleCardButtonState(slot, cardHand[slot]->plasmaCharges > plasmaChargesAvailable);
  }
}

void CardPickerController::RefreshCardPlasmaStatus() {
  OnPlasmaChargeAvailableChanged(OwnPlayer().ChargesAvailable());
}

// The answer is the same for every slot and ignores the price, which is checked when the card is
// placed.
bool CardPickerController::OnGetCardAvailability(int) {
  // Cards are for the fight: until it starts, a tap on one arms nothing that could go off later, when the
  // player's taps are meant for the hero.
  if (!protoLogic.CanAllowInput()) return false;
  return protoLogic.IsAbleToPlaceCards() || !protoLogic.IsPlayerLookingAtAnotherLane();
}

void CardPickerController::OnCardPicked(int slot) {
  if (protoLogic.CurrentMatchPhase() != MatchPhase::Combat) return;
  if (protoLogic.HeroLane() != protoLogic.LanePlayerIsLookingAt()) return;
  // Shares the card object with the hand instead of noting the slot; PositionAcquired later finds
  // the slot by comparing pointers.
  selectedCard = cardHand[slot];
  gestureTracker.SetCurrentState(InputState::CardPlacement);
}

void CardPickerController::OnCardPickCanceled(int) {
  selectedCard = nullptr;
  gestureTracker.SetCurrentState(InputState::HeroMovement);
}

void CardPickerController::OnTapReceived(Vec2 position, int) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  const auto hit = Physics::Raycast(camera->ScreenPointToRay(position), kPlacementRayLength,
                                    Layers::Mask("RelicValidationZone"));
  // A tap that misses the zone changes nothing: the card stays selected and the next tap can still
  // place it.
  if (hit) PositionAcquired(hit->point);
}

// Ends the selection whether the card is played, too dear or in the wrong lane. The lane and the
// price are tested again because both may have changed between the pick and this tap.
void CardPickerController::PositionAcquired(Vec3 point) {
  if (!selectedCard) return;
  const LaneId targetLane = protoLogic.LanePlayerIsLookingAt();
  Player& player = OwnPlayer();
  if (selectedCard->plasmaCharges > player.ChargesAvailable()) {
    view.InvokeNotEnoughPlasma();
  } else if (protoLogic.HeroLane() == protoLogic.LanePlayerIsLookingAt()) {
    for (int slot = 0; slot < kHandSize; ++slot) {
      // Compares the objects, not their ids, so two copies of the same card in the hand are told
      // apart.
      if (cardHand[slot] != selectedCard) continue;
      cardHandler.ExecuteCard(targetLane, selectedCard->id, slot, point, player.LaneID());
      matchStatistics.UsedCard(selectedCard->plasmaCharges, selectedCard->id);
      // Discarded before the draw, so the draw always finds a card. If the deck has just run out,
      // the played card is shuffled in too and may come straight back.
      cardGraveyard.push_back(cardHand[slot]);
      SetCardOnHand(GetRandomCardFromDeck(), slot);
      view.ActivateWorldSpaceCard(slot);
      break;
    }
  }
  gestureTracker.SetCurrentState(InputState::HeroMovement);
  // Cleared last, since it keeps the card alive and readable while its slot is dealt anew.
  selectedCard = nullptr;
}

void CardPickerController::OnMatchPhaseChanged(MatchPhase phase) {
  RefreshCardPlasmaStatus();
  if (phase == MatchPhase::Combat) {
    view.CancelCards();
    view.SetCardShownSate(true);
  } else {
    if (phase == MatchPhase::Build) selectedCard = nullptr;
    // Lane changes only adjust this state during combat, so a hand disabled there for being in
    // another lane has to be enabled again here.
    view.SetCardState(true);
    view.SetCardShownSate(false);
  }
}

void CardPickerController::OnHeroInstantiated(UnitInfo& hero) {
  // Subscribes to every hero that is placed, not just the player's; HeroChangedLane sorts out the
  // others by their owner's lane.
  hero.Hero()->ChangedLane.Add(*this, &CardPickerController::HeroChangedLane);
}

void CardPickerController::HeroChangedLane(LaneId heroOwnerLaneID, LaneId targetLane) {
  if (protoLogic.CurrentMatchPhase() != MatchPhase::Combat) return;
  if (heroOwnerLaneID != OwnPlayer().LaneID()) return;
  // Uses the lane that the event names as the hero's. OnCameraLaneTransition covers the other
  // half, when the view moves and the hero stays: either way the hand is enabled only while both
  // are in the same lane.
  view.SetCardState(targetLane == protoLogic.LanePlayerIsLookingAt());
}

void CardPickerController::OnCameraLaneTransition(LaneId laneID, bool) {
  if (protoLogic.CurrentMatchPhase() != MatchPhase::Combat) return;
  view.SetCardState(laneID == protoLogic.HeroLane());
}

void CardPickerController::OnCardAvailable(std::string, int slot) {
  view.SetCardAvailability(slot);
}

void CardHandClearOfTheHero::Describe(Type<CardHandClearOfTheHero>& type) {
  type.Field("gap", &CardHandClearOfTheHero::gap)
      .Field("stepAsidePerSecond", &CardHandClearOfTheHero::stepAsidePerSecond)
      .Field("returnPerSecond", &CardHandClearOfTheHero::returnPerSecond);
}

void CardHandClearOfTheHero::Awake() {
  // Once the camera and the bars have followed the units.
  World::Current().On(FramePhase::EndOfFrame).Add(*this, &CardHandClearOfTheHero::Step);
}

// How far below its resting place the hand should be, in canvas units, with 0 for no need to move.
// It is 0 too without a camera or a living, active hero in front of the camera; a point behind the
// camera has no usable place on the screen.
float CardHandClearOfTheHero::WantedDrop() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  const Handle<HeroicUnitController> hero = logic ? logic->PlayerHero() : nullptr;
  const Handle<Camera> camera = Camera::Main();
  const Handle<UnitInfo> unit = hero ? hero->GetComponent<UnitInfo>() : nullptr;
  if (!camera || !unit || !unit->IsAlive() || !unit->hipShadow || !hero->Host().IsActive() ||
      camera->WorldToViewportPoint(unit->hipShadow->Position()).z <= 0)
    return 0;
  // The hero with its bar and name, as one thing that the eye follows.
  Rect shown = ScreenBoxOf(*unit, *camera);
  const auto add = [&](const Rect& part) {
    shown = {glm::min(shown.min, part.min), glm::max(shown.max, part.max)};
  };
  const Handle<UnitHealthBarsContoller> bars = FindComponent<UnitHealthBarsContoller>();
  if (const Handle<HealthBarView> bar = bars ? bars->BarOf(*unit) : nullptr; bar && bar->Alpha() > 0) {
    add(bar->Rect().ScreenRect());
    if (const std::optional<Rect> name = bar->NameOnScreen()) add(*name);
  }
  // Where the hand rests, undoing how far it is down now.
  const float scale = Canvas::Scale();
  // Measured at rest, not where the hand is now. Otherwise a lowered hand would no longer overlap
  // the hero, would come back up, overlap again and swing without end.
  Rect resting = GetComponent<RectTransform>()->ScreenRect();
  resting = {resting.min + Vec2(0, drop * scale), resting.max + Vec2(0, drop * scale)};
  if (shown.Intersection(resting).IsEmpty()) return 0;
  // Its top under the hero's feet, but no further than wholly off the screen.
  const float clear = (resting.max.y - shown.min.y) / scale + gap;
  const float away = std::max(0.0f, resting.max.y) / scale + gap;
  return std::min(clear, away);
}

void CardHandClearOfTheHero::Step() {
  if (!Host().IsActive()) return;
  // Taken once, at the first active step, and kept from then on. Each step places the hand from
  // this point, so a local position set elsewhere later is overwritten.
  if (!rest) rest = Host().LocalPosition();
  const float wanted = WantedDrop();
  const float step = (wanted > drop ? stepAsidePerSecond : returnPerSecond) * Time::Delta();
  // Moves towards the wanted drop without passing it. From 0 towards 40 with steps of 30 it goes
  // to 30 and then 40; on the way back the larger value wins, so it stops at the target.
  drop = wanted > drop ? std::min(wanted, drop + step) : std::max(wanted, drop - step);
  Host().SetLocalPosition(*rest - Vec3(0, drop, 0));
}

}  // namespace vorrak
