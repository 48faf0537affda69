#pragma once

#include <memory>

#include "engine/object.h"

namespace vorrak {

class BoosterPackTimerTracker;
class BoosterPackView;
class BoosterPacksAnimationController;
class BoosterPacksStoreView;
class CardDetailsView;
class CardLevelerCallbacks;
class DeckCardsView;
class DeckNameView;
class FilterView;
class GameObject;
class ItemFactory;
class ItemPurchasingView;
class ItemScrollView;
class ItemsPerAspectRatio;
class PageControllerView;
class RewardsSettings;
class UpgradeAnimation;
class ZuvodivCreditStoreView;

// What the lobby's builder needs for the stores and the rewards.
struct LobbyStores {
  static void Describe(Type<LobbyStores>& type);

  Handle<ItemFactory> itemFactory;
  Handle<ItemPurchasingView> itemPurchasingView;
  std::shared_ptr<RewardsSettings> rewardsSettings;
  Handle<BoosterPackTimerTracker> boosterPackTracker;
  Handle<BoosterPacksAnimationController> boosterPackAnimationCtrl;
  Handle<BoosterPacksStoreView> boosterPacksView;
  // The free booster's button in the bottom bar, which the bar's controller keeps current.
  Handle<BoosterPackView> boosterPack;
  Handle<ZuvodivCreditStoreView> zuvodivCreditStore;

  // The deck page.
  Handle<CardLevelerCallbacks> levelerCallbacks;
  Handle<ItemScrollView> cardsScrollView;
  Handle<CardDetailsView> cardDetailsView;
  Handle<PageControllerView> pageControllerView;
  Handle<DeckCardsView> deckCardsView;
  Handle<ItemScrollView> deckScrollView;
  Handle<DeckNameView> deckNameView;
  Handle<ItemsPerAspectRatio> itemsPerRatio;
  Handle<UpgradeAnimation> upgradeAnimation;
  Handle<GameObject> loadingScreen;
  Handle<FilterView> cardFilter;
};

}  // namespace vorrak
