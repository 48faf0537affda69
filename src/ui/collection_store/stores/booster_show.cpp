/*
 * Runs the booster show, from a table of card counts to one reveal per tap.
 * BoosterPacksAnimationController turns the table into records, hides the neighbouring panels and
 * has BoosterPackAnimationView place a copy of the prefab, whose PurchasedItemsView then plays the
 * records through timed routines and taps. The end travels back as a chain of Finished events: the
 * sequence's host is switched off, the view destroys the copy, and the controller turns the panels
 * on again. The view raises Spawned before it activates the sequence and Finished before it drops
 * its handles, so the sound component can attach to each copy and detach from it.
 */
#include "ui/collection_store/stores/booster_show.h"

#include <algorithm>
#include <numeric>

#include "content/stores/card_skill_data_store.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/draw/particle_system.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"
#include "services/store/item_store.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/deck_system_utility.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

namespace {

// These four are in seconds. After the opening transition a card waits 0.2 and then 0.7, so its
// reveal comes about 0.9 seconds later.
constexpr double kFirstStageDelay = 0.2;
constexpr double kFirstStageEndDelay = 1.0;
constexpr double kBeforeRevealDelay = 0.2;
constexpr double kCardEndDelay = 0.7;
// How far into a transition the sequence waits before it goes on.
constexpr float kTransitionEnd = 0.9f;

// The host object is switched on before Play, so Play is not called on a system whose object is
// still inactive. Empty handles in the list are skipped.
void SetSystems(const std::vector<Handle<ParticleSystem>>& systems, bool status) {
  for (const Handle<ParticleSystem>& system : systems) {
    if (!system) continue;
    system->Host().SetActive(status);
    if (status) {
      system->Play();
    } else {
      system->Stop();
    }
  }
}

}  // namespace

void BoosterOpening::Describe(Type<BoosterOpening>& type) {
  type.Field("boosterID", &BoosterOpening::boosterID)
      .Field("particleSystems", &BoosterOpening::particleSystems);
}

void BoosterOpening::SetStatus(bool status) const {
  SetSystems(particleSystems, status);
}

void AnimationParticleSystems::Describe(Type<AnimationParticleSystems>& type) {
  type.Field("type", &AnimationParticleSystems::type)
      .Field("particleSystems", &AnimationParticleSystems::particleSystems);
}

void AnimationParticleSystems::SetStatus(bool status) const {
  SetSystems(particleSystems, status);
}

void BoosterPackImages::Describe(Type<BoosterPackImages>& type) {
  type.Field("boosterPackID", &BoosterPackImages::boosterPackID)
      .Field("centerImage", &BoosterPackImages::centerImage)
      .Field("BoosterImage", &BoosterPackImages::BoosterImage)
      .Field("BoosterFrame", &BoosterPackImages::BoosterFrame);
}

VORRAK_TYPE(PurchasedItemsView);

void PurchasedItemsView::Describe(Type<PurchasedItemsView>& type) {
  type.Field("booster1", &PurchasedItemsView::booster1)
      .Field("booster2", &PurchasedItemsView::booster2)
      .Field("counter", &PurchasedItemsView::counter)
      .Field("view", &PurchasedItemsView::view)
      .Field("itemCount", &PurchasedItemsView::itemCount)
      .Field("itemCountLabel", &PurchasedItemsView::itemCountLabel)
      .Field("hint", &PurchasedItemsView::hint)
      .Field("centerImages", &PurchasedItemsView::centerImages)
      .Field("frameImage", &PurchasedItemsView::frameImage)
      .Field("boosterPackImage", &PurchasedItemsView::boosterPackImage)
      .Field("boosterImages", &PurchasedItemsView::boosterImages)
      .Field("multiplierGo", &PurchasedItemsView::multiplierGo)
      .Field("multiplierCount", &PurchasedItemsView::multiplierCount)
      .Method("OnBoosterPackClicked", &PurchasedItemsView::OnBoosterPackClicked);
}

// Keeps the id for Glow as well as choosing the art, so it has to run before the first card opens.
void PurchasedItemsView::SetOrderID(std::string id) {
  orderID = std::move(id);
  // The row's id need only occur somewhere in the order id: a row "gold" fits the order
  // "gold_container". The first fitting row wins, so a more specific id has to stand before a
  // shorter one that it contains.
  const auto art = std::ranges::find_if(boosterImages, [&](const BoosterPackImages& row) {
    return orderID.find(row.boosterPackID) != std::string::npos;
  });
  // An unknown pack keeps the art that the prefab came with.
  if (art == boosterImages.end()) return;
  ShowSprite(boosterPackImage, art->BoosterImage);
  for (const Handle<Image>& image : centerImages) ShowSprite(image, art->centerImage);
  ShowSprite(frameImage, art->BoosterFrame);
}

void PurchasedItemsView::SetParticleSystems(std::vector<BoosterOpening> glows,
                                            std::vector<AnimationParticleSystems> pixies,
                                            std::vector<AnimationParticleSystems> flashes,
                                            std::vector<AnimationParticleSystems> appears) {
  boosterOpeningGlow = std::move(glows);
  pixiesByRarity = std::move(pixies);
  cardFlash = std::move(flashes);
  cardAppear = std::move(appears);
}

void PurchasedItemsView::SetAnimationViewModels(const std::vector<BoosterPackAnimationViewModel>& records) {
  // The back of the list is the top of the stack.
  models = records;
  ShowCount();
}

// Counts copies, not records: records that add 2, 1 and 3 cards show 6, and 3 once the last of
// them is taken. The hint goes by the records instead, since one tap moves on by a whole record.
void PurchasedItemsView::ShowCount() {
  const int left =
      std::accumulate(models.begin(), models.end(), 0,
                      [](int sum, const BoosterPackAnimationViewModel& r) { return sum + r.addedCards; });
  ShowNumber(itemCount, left);
  ShowText(itemCountLabel, Localization::Get(left == 1 ? "Store/card_left" : "Store/cards_left"));
  ShowText(hint, Localization::Get(models.empty() ? "Store/tap_to_finish" : "Store/tap_to_continue"));
}

void PurchasedItemsView::OnEnable() {
  isEnding = false;
  if (view) view->Host().SetActive(false);
  StartRoutine(FirstStage());
}

// Raising Finished here makes switching off the host the one way in which the sequence reports its
// end. BoosterPackAnimationView answers by destroying the copy.
void PurchasedItemsView::OnDisable() {
  AllEffectsOff();
  Finished.Raise();
}

// Looks again each frame and also ends when the animator is gone or has moved to another
// transition. If the named transition is not running at the time of the call, it returns without
// waiting.
Task PurchasedItemsView::WaitForTransition(Handle<Animator> animator, std::string name) {
  while (animator && animator->IsInTransition() && animator->CurrentTransition().name == name &&
         animator->CurrentTransition().normalizedTime < kTransitionEnd) {
    co_await NextFrame();
  }
}

// Plays the pack's entrance once and then hands over to NextCard; later cards come from taps.
Task PurchasedItemsView::FirstStage() {
  co_await Seconds(kFirstStageDelay);
  // With no records the routine stops before any trigger or sound event.
  if (models.empty()) co_return;
  if (booster1) booster1->SetTrigger("BoosterUnlock1");
  boosterMovingLeft.Raise();
  co_await WaitForTransition(booster1, "BoosterUnlock1");
  co_await Seconds(kFirstStageEndDelay);
  if (counter) counter->SetTrigger("BoosterUnlock3");
  NextCard();
}

// Takes one record off the stack and starts its opening. The previous card's effects go off first,
// because two cards of different rarity would otherwise show their effects together.
void PurchasedItemsView::NextCard() {
  if (models.empty()) return;
  AllEffectsOff();
  Glow(true);
  if (booster2) booster2->SetTrigger("BoosterUnlock2");
  boosterOpening.Raise();
  // The record is moved out before pop_back destroys its slot, and the count is shown after the
  // pop so that it covers just the cards still to come.
  BoosterPackAnimationViewModel record = std::move(models.back());
  models.pop_back();
  ShowCount();
  // Set when the last record is taken, not when it is revealed; the next tap reads it to close the
  // show.
  if (models.empty()) finished = true;
  StartRoutine(OpenCard(std::move(record)));
}

// Takes the record by value because the routine outlives the NextCard call that made it. The panel
// is filled during the waits and shown in Reveal, so the player does not see it change.
Task PurchasedItemsView::OpenCard(BoosterPackAnimationViewModel record) {
  co_await WaitForTransition(booster2, "BoosterUnlock2");
  co_await Seconds(kBeforeRevealDelay);
  if (view) {
    if (record.image) view->SetImage(record.image);
    view->SetFrame(record.rarity);
    view->SetPlasma(record.plasmaAmount);
    view->SetCardType(record.cardType);
  }
  // Hidden until Reveal decides anew, or the multiplier of the card before would stay on.
  SetShown(multiplierGo, false);
  co_await Seconds(kCardEndDelay);
  Reveal(record);
}

// Shows the card with the effects of its rarity. In each of the three sets the first entry of that
// rarity is used, and a set without one adds nothing.
void PurchasedItemsView::Reveal(const BoosterPackAnimationViewModel& record) {
  CardAppeared.Raise(record.rarity);
  for (auto* sets : {&cardAppear, &pixiesByRarity, &cardFlash}) {
    const auto match = std::ranges::find(*sets, record.rarity, &AnimationParticleSystems::type);
    if (match != sets->end()) match->SetActive();
  }
  // A single copy needs no multiplier; a record with 3 added cards shows it with the number 3.
  SetShown(multiplierGo, record.addedCards > 1);
  ShowNumber(multiplierCount, record.addedCards);
  if (view) {
    // The panel is switched on before its animation is started on it.
    view->Host().SetActive(true);
    view->StartAnimation(record);
  }
}

// Each tap either closes the show or hides the current card and opens the next.
void PurchasedItemsView::OnBoosterPackClicked() {
  if (isEnding) return;
  Glow(false);
  if (finished) {
    // Set before the host goes off, because OnDisable raises Finished from inside that call, and
    // any further tap must then do nothing.
    isEnding = true;
    AllEffectsOff();
    if (view) view->Host().SetActive(false);
    Host().SetActive(false);
    return;
  }
  if (view) view->Host().SetActive(false);
  NextCard();
}

// Covers the three sets chosen by rarity. The pack's own glow is switched separately by Glow.
void PurchasedItemsView::AllEffectsOff() {
  for (auto* sets : {&cardAppear, &pixiesByRarity, &cardFlash}) {
    for (const AnimationParticleSystems& set : *sets) set.SetDisabled();
  }
}

// Unlike the art in SetOrderID, the glow needs an id equal to the whole order id: an entry "gold"
// does not light for "gold_container". Without a match nothing happens.
void PurchasedItemsView::Glow(bool isOn) {
  const auto glow = std::ranges::find(boosterOpeningGlow, orderID, &BoosterOpening::boosterID);
  if (glow != boosterOpeningGlow.end()) glow->SetStatus(isOn);
}

VORRAK_TYPE(BoosterPackAnimationView);

void BoosterPackAnimationView::Describe(Type<BoosterPackAnimationView>& type) {
  type.Field("prefabPath", &BoosterPackAnimationView::prefabPath)
      .Field("background", &BoosterPackAnimationView::background)
      .Field("boosterOpeningGlow", &BoosterPackAnimationView::boosterOpeningGlow)
      .Field("pixiesByRarity", &BoosterPackAnimationView::pixiesByRarity)
      .Field("cardFlash", &BoosterPackAnimationView::cardFlash)
      .Field("cardAppear", &BoosterPackAnimationView::cardAppear);
}

// Places a copy of the prefab and starts it. It returns no result; a caller learns of failure from
// IsShowing, which is why the failing path clears the placed handle.
void BoosterPackAnimationView::SpawnAnimation(const std::vector<BoosterPackAnimationViewModel>& records,
                                              const std::string& orderID) {
  GameObject* prototype = nullptr;
  // A prefab that throws while loading is treated like one that is not set, and the show is given
  // up before anything is switched on.
  try {
    if (prefabPath) prototype = &prefabPath.Prototype();
  } catch (const std::exception&) {
    prototype = nullptr;
  }
  LogInfo("{}", prototype ? "Found Object!" : "Error. Not Found");
  if (!prototype) {
    LogError("Animation Prefab Is Null");
    return;
  }
  Host().SetActive(true);
  SetShown(background, true);
  GameObject& copy = Instantiate(prefabPath, {.parent = Host()});
  copy.SetLocalPosition({});
  copy.SetLocalScale(Vec3{1});
  placed = copy;
  // The sequence may sit on an inactive object, so the search has to include those.
  sequence = copy.GetComponentInChildren<PurchasedItemsView>(Inactive::Include);
  if (!sequence) {
    LogError("Animation Prefab Is Null");
    copy.Destroy();
    placed = {};
    return;
  }
  sequence->SetOrderID(orderID);
  panel = sequence->CardInfoPanelView();
  // Listeners must be attached before the sequence is activated below, or they could miss its
  // first events.
  Spawned.Raise(panel, sequence);
  sequence->Finished.Add(*this, &BoosterPackAnimationView::DestroyPrefab);
  sequence->SetParticleSystems(boosterOpeningGlow, pixiesByRarity, cardFlash, cardAppear);
  sequence->SetAnimationViewModels(records);
  // Comes last, since enabling the sequence starts its first stage, which needs the id, effects
  // and records set above.
  sequence->Host().SetActive(true);
}

// Called through the sequence's Finished event. The view's own Finished goes out first, while both
// handles still lead to live objects, so listeners can detach from them.
void BoosterPackAnimationView::DestroyPrefab() {
  Finished.Raise(panel, sequence);
  // Detaching before Destroy keeps a Finished raised during the teardown from leading back into
  // this method.
  if (sequence) sequence->Finished.Remove(*this);
  sequence = {};
  panel = {};
  if (placed) placed->Destroy();
  placed = {};
  SetShown(background, false);
}

VORRAK_TYPE(BoosterPacksAnimationController);

void BoosterPacksAnimationController::Describe(Type<BoosterPacksAnimationController>& type) {
  type.Field("animationView", &BoosterPacksAnimationController::animationView)
      .Field("ShowFailed", &BoosterPacksAnimationController::ShowFailed);
}

void BoosterPacksAnimationController::Start() {}

// Despite being const, it changes the shared inventory item, so calling it twice for one pack
// would count the cards twice. With 4 copies held and 3 added, totalCards is 7 and
// previousCardAmmount 4; if 6 are required, an upgrade is available unless the level is the
// highest.
std::optional<BoosterPackAnimationViewModel> BoosterPacksAnimationController::ToViewModel(
    const std::string& id, int count) const {
  Handle<CardSkillDataStore> store = CardSkillDataStore::Instance();
  const std::shared_ptr<CardSkill> card = store ? store->GetCardByGroupIDAndLevel(id, 0) : nullptr;
  Handle<CloudDataStore> cache = Service::CloudData();
  const std::shared_ptr<InventoryItem> item = cache ? cache->FindInventoryItem(id) : nullptr;
  const int previous = item ? item->remainingUses : 0;
  int level = 0;
  // Done before the check for the card, so copies are counted even when there is nothing to show
  // for them.
  if (item) {
    item->remainingUses = previous + count;
    level = item->level;
  }
  if (!card) return std::nullopt;
  BoosterPackAnimationViewModel record;
  record.assetID = card->id;
  record.name = Localization::Get(card->info.DisplayName.name);
  record.image = store->GetCardPortrait(card->id);
  record.level = level;
  record.rarity = store->GetRarityByCardGroupID(id);
  record.RequiredCards = DeckSystemUtility::GetRequiredCardsForNextLevel(record.rarity, level);
  record.totalCards = previous + count;
  record.addedCards = count;
  record.previousCardAmmount = previous;
  record.upgradeAvailable =
      record.totalCards >= record.RequiredCards && !DeckSystemUtility::IsMaxLevel(record.rarity, level);
  record.plasmaAmount = card->Configuration.PlasmaCharges;
  record.cardType = card->Configuration.mainRoleSprite;
  // New means that the inventory has no entry at all; an entry with 0 remaining uses is not new.
  record.isNewCard = !item;
  return record;
}

void BoosterPacksAnimationController::SetItems(const CardCounts& table, const std::string& boosterID) {
  Begin(table, boosterID);
}

void BoosterPacksAnimationController::SetItems(const Order* order) {
  if (!order || order->type != ItemType::BoosterPack) return;
  Begin(order->itemCount, order->itemId);
}

// The records are built and the opening is reported to analytics before it is known whether a show
// can run, so both happen for a failed show too.
void BoosterPacksAnimationController::Begin(const CardCounts& table, const std::string& boosterID) {
  std::vector<BoosterPackAnimationViewModel> records;
  for (const auto& [id, count] : table) {
    if (auto record = ToViewModel(id, count)) records.push_back(std::move(*record));
  }
  if (Handle<Analytics> analytics = Service::Analytics()) {
    analytics->OpenChest(AnalyticsHelper::GetUserStats(), boosterID, "Booster_Pack", 0, "", 0, 0);
  }
  // A show without a card could never be tapped away.
  if (records.empty() || !animationView) {
    ShowFailed.Raise();
    return;
  }
  // Attached before the spawn, so the end of the show is heard however soon it comes.
  animationView->Finished.Add(*this, &BoosterPacksAnimationController::OnFinished);
  HidePanels();
  animationView->SpawnAnimation(records, boosterID);
  // A failed spawn raises no Finished, so the panels are restored by hand, and before ShowFailed
  // tells others.
  if (!animationView->IsShowing()) {
    OnFinished();
    ShowFailed.Raise();
  }
}

// Works on the siblings of the view's host and remembers the ones it switched off.
void BoosterPacksAnimationController::HidePanels() {
  gameObjectsToTurnOn.clear();
  Handle<GameObject> parent = animationView->Host().Parent();
  if (!parent) return;
  for (const Handle<GameObject>& child : parent->Children()) {
    if (!child || child.Get() == &animationView->Host()) continue;
    if (std::ranges::find(gameObjectStayOn, child->Name()) != gameObjectStayOn.end()) continue;
    // A panel that was already off is not remembered, or OnFinished would open it at the end.
    if (!child->IsActiveSelf()) continue;
    child->SetActive(false);
    gameObjectsToTurnOn.push_back(child);
  }
}

void BoosterPacksAnimationController::OnFinished() {
  if (animationView) animationView->Finished.Remove(*this);
  for (const Handle<GameObject>& panel : gameObjectsToTurnOn) {
    if (panel) panel->SetActive(true);
  }
  gameObjectsToTurnOn.clear();
}

namespace sounds {

VORRAK_TYPE_AS(BoosterPackAnimationController, "BoosterPackSounds");

void BoosterPackAnimationController::Describe(Type<BoosterPackAnimationController>& type) {
  type.Field("boosterMovingLeft", &BoosterPackAnimationController::boosterMovingLeft)
      .Field("boosterOpeningCard", &BoosterPackAnimationController::boosterOpeningCard)
      .Field("xpProgressSounds", &BoosterPackAnimationController::xpProgressSounds)
      .Field("commonCardAppeared", &BoosterPackAnimationController::commonCardAppeared)
      .Field("uncommonCardAppeared", &BoosterPackAnimationController::uncommonCardAppeared)
      .Field("rareCardAppeared", &BoosterPackAnimationController::rareCardAppeared)
      .Field("upgradeAvailable", &BoosterPackAnimationController::upgradeAvailable)
      .Field("view", &BoosterPackAnimationController::view);
}

void BoosterPackAnimationController::Start() {
  if (!view) return;
  view->Spawned.Add(*this, &BoosterPackAnimationController::OnSpawned);
  view->Finished.Add(*this, &BoosterPackAnimationController::OnFinished);
}

// Attaches to the copy placed for this show; each show has a new one, so this runs once per spawn.
void BoosterPackAnimationController::OnSpawned(Handle<CardInfoPanelView> panel,
                                               Handle<PurchasedItemsView> sequence) {
  // The returned closure holds its own copy of the name, because the Sound reference is gone by
  // the time the event fires.
  auto play = [](const Sound& sound) { return [name = sound.name] { Audio::Play(name); }; };
  if (sequence) {
    sequence->boosterMovingLeft.Add(*this, play(boosterMovingLeft));
    sequence->boosterOpening.Add(*this, play(boosterOpeningCard));
    sequence->CardAppeared.Add(*this, [this](CardRarity rarity) {
      switch (rarity) {
        case CardRarity::Common:
          Audio::Play(commonCardAppeared.name);
          break;
        case CardRarity::Uncommon:
          Audio::Play(uncommonCardAppeared.name);
          break;
        case CardRarity::Rare:
          Audio::Play(rareCardAppeared.name);
          break;
      }
    });
  }
  if (panel) {
    auto stopProgress = [name = xpProgressSounds.name] { Audio::Stop(name); };
    panel->XpProgressing.Add(*this, play(xpProgressSounds));
    panel->UpgradeAvailable.Add(*this, play(upgradeAvailable));
    panel->XpProgressingFinished.Add(*this, stopProgress);
    // A tap can hide the panel while the progress is still running, so the progress sound is
    // stopped on disabling as well as on finishing.
    panel->Disabled.Add(*this, stopProgress);
  }
}

// Undoes what OnSpawned attached; the view raises this event before it destroys the copy.
void BoosterPackAnimationController::OnFinished(Handle<CardInfoPanelView> panel,
                                                Handle<PurchasedItemsView> sequence) {
  if (sequence) {
    sequence->boosterMovingLeft.Remove(*this);
    sequence->boosterOpening.Remove(*this);
    sequence->CardAppeared.Remove(*this);
  }
  if (panel) {
    panel->XpProgressing.Remove(*this);
    panel->UpgradeAvailable.Remove(*this);
    panel->XpProgressingFinished.Remove(*this);
    panel->Disabled.Remove(*this);
  }
}

}  // namespace sounds

}  // namespace vorrak
