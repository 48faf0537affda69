/*
 * Assembles the purchase flow, the deck page, the booster store and the credit store, and links
 * the free booster's button and countdown to them. The stores share one item presenter, which has
 * to be initialised before they are assembled. The free booster depends on a single test,
 * HasFreeBoosterTimer, which guards the refresh after an unlock, the widget's hooks and the
 * tracker's start. Purchased packs and the booster store use the same animation controller.
 */
#include "client/lobby/lobby_stores.h"

#include "client/lobby/lobby_builder.h"
#include "content/settings/rewards_settings.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/rewards/booster_pack_timer_tracker.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "ui/collection_store/cards/card_details_view.h"
#include "ui/collection_store/cards/filter_view.h"
#include "ui/collection_store/decks/card_leveling.h"
#include "ui/collection_store/decks/deck_controller.h"
#include "ui/collection_store/decks/deck_views.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/purchasing/item_purchase_controller.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/collection_store/rewards/bottom_bar.h"
#include "ui/collection_store/stores/booster_show.h"
#include "ui/collection_store/stores/booster_store.h"
#include "ui/collection_store/stores/credit_store.h"
#include "ui/kit/page_controller_view.h"

namespace vorrak {

void LobbyStores::Describe(Type<LobbyStores>& type) {
  type.Field("itemFactory", &LobbyStores::itemFactory)
      .Field("itemPurchasingView", &LobbyStores::itemPurchasingView)
      .Field("rewardsSettings", &LobbyStores::rewardsSettings)
      .Field("boosterPackTracker", &LobbyStores::boosterPackTracker)
      .Field("boosterPackAnimationCtrl", &LobbyStores::boosterPackAnimationCtrl)
      .Field("boosterPacksView", &LobbyStores::boosterPacksView)
      .Field("boosterPack", &LobbyStores::boosterPack)
      .Field("zuvodivCreditStore", &LobbyStores::zuvodivCreditStore)
      .Field("levelerCallbacks", &LobbyStores::levelerCallbacks)
      .Field("cardsScrollView", &LobbyStores::cardsScrollView)
      .Field("cardDetailsView", &LobbyStores::cardDetailsView)
      .Field("pageControllerView", &LobbyStores::pageControllerView)
      .Field("deckCardsView", &LobbyStores::deckCardsView)
      .Field("deckScrollView", &LobbyStores::deckScrollView)
      .Field("deckNameView", &LobbyStores::deckNameView)
      .Field("itemsPerRatio", &LobbyStores::itemsPerRatio)
      .Field("upgradeAnimation", &LobbyStores::upgradeAnimation)
      .Field("loadingScreen", &LobbyStores::loadingScreen)
      .Field("cardFilter", &LobbyStores::cardFilter);
}

// The free booster's countdown needs the reward timers, which a scene shown without services lacks.
bool LobbyBuilder::HasFreeBoosterTimer() const {
  // All four are needed: the tracker and the rewards handler are dereferenced by the callers, the
  // settings are passed to the tracker, and the user rewards hold the time that is refreshed. The
  // result can change while the scene runs, since the service is looked up on each call.
  return stores.boosterPackTracker && rewardsHandler && stores.rewardsSettings && Service::UserRewards();
}

void LobbyBuilder::AssembleFreeBoosterRefresh() {
  if (!HasFreeBoosterTimer()) return;
  // The services are looked up when the event comes, not when it is subscribed to, so one that is
  // gone by then is skipped. The tracker's timer is set up last, after the update of the booster's
  // time has been called.
  rewardsHandler->BoosterPackUnlocked.Add(*this, [this] {
    // This local hides the builder's own rewards member inside the if statement.
    if (Handle<UserRewards> rewards = Service::UserRewards()) rewards->UpdateFreeBoosterTime();
    if (Handle<CloudDataStore> cache = Service::CloudData()) cache->UpdateInventory();
    if (stores.boosterPackTracker) stores.boosterPackTracker->InitTimer();
  });
}

FreeBoosterWidget LobbyBuilder::FreeBoosterHooks() {
  const Handle<BoosterPackView> view = stores.boosterPack;
  // Without the countdown the widget keeps its scene state rather than show a time it cannot know.
  if (!view || !HasFreeBoosterTimer()) return {};
  // The first three hooks hold their own copy of the handle and test it on each call, as the view
  // may have gone since the check above. The last is a plain pointer to an event inside the view,
  // so it must not be used after the view is destroyed.
  return {
      .showAvailable =
          [view](int count) {
            if (view) view->ShowBoosterAvailableView(count);
          },
      .showTimeLeft =
          [view](int hours, int minutes) {
            if (view) view->SetBoosterTimeRemaining(hours, minutes);
          },
      .showUnlocking =
          [view] {
            if (view) view->ShowUnlockingView();
          },
      .pressed = &view->FreeBoosterButtonPressed,
  };
}

void LobbyBuilder::AssembleStores() {
  // This field is separate from the collection's itemFactory, which is the one that
  // InitItemFactory initialises, so both must refer to the same object. Without it no store or
  // deck controller is made and the tracker is not started either.
  if (!stores.itemFactory) return;
  // The collection's assembly has initialised the presenter by now.
  ItemFactory& factory = *stores.itemFactory;

  if (stores.itemPurchasingView) {
    ItemPurchaseController& purchases = Create<ItemPurchaseController>(*stores.itemPurchasingView);
    Handle<BoosterPacksAnimationController> show = stores.boosterPackAnimationCtrl;
    // Registers what happens after a booster pack is bought: the order's cards are offered for the
    // stamp first, then the order goes to the show. The callback keeps its own handle to the show
    // and does not use the builder.
    purchases.AddPurchasedItemView(ItemType::BoosterPack, [show](const Order& order) {
      // The stamp stops at the first card that finds it made.
      for (const auto& [cardId, count] : order.itemCount) {
        Handle<CloudDataStore> cache = Service::CloudData();
        if (cache && cache->UserData.contains("FirstEpicCard")) break;
        StampFirstRareCard(cardId);
      }
      if (show) show->SetItems(&order);
    });
  }

  // The deck page gets its widgets as one named group, passed on without a check here. It uses the
  // same presenter as the stores, so both work from the same item source.
  Create<DeckController>(factory, DeckController::Widgets{
                                      .cardsScrollView = stores.cardsScrollView,
                                      .cardDetailsView = stores.cardDetailsView,
                                      .pageControllerView = stores.pageControllerView,
                                      .deckCardsView = stores.deckCardsView,
                                      .deckScrollView = stores.deckScrollView,
                                      .deckNameView = stores.deckNameView,
                                      .itemsPerAspectRatio = stores.itemsPerRatio,
                                      .upgradeAnimation = stores.upgradeAnimation,
                                      .loadingScreen = stores.loadingScreen,
                                      .filter = stores.cardFilter,
                                      .levelerCallbacks = stores.levelerCallbacks,
                                  });

  // The reference is kept for the button's handler below. It stays valid when the credit store is
  // added to the list, since the list owns the controller through a pointer and growth does not
  // move the object.
  auto& boosterStore = Create<BoosterPacksStoreController>(
      stores.boosterPacksView.Get(), stores.itemPurchasingView.Get(), factory, stores.rewardsSettings,
      stores.boosterPackTracker.Get(), rewardsHandler.Get(), stores.boosterPackAnimationCtrl.Get());
  // The bar's button opens the free booster as the store's own open button does, or else a held pack of
  // the free booster's kind.
  if (stores.boosterPack && stores.rewardsSettings) {
    // The store is named as the subscriber, so the handler ends with the store whose reference it
    // captures. The pack id is read from the settings at each press and not stored when the
    // handler is added.
    stores.boosterPack->FreeBoosterButtonPressed.Add(boosterStore, [&boosterStore, this] {
      if (stores.rewardsSettings)
        boosterStore.OnRewardButtonClicked(stores.rewardsSettings->freeBoosterPackId);
    });
  }
  // The test covers both pointers dereferenced here. It is also the test that FreeBoosterHooks
  // makes, so a scene that fails it has neither a started tracker nor hooks that would show its
  // time.
  if (HasFreeBoosterTimer()) stores.boosterPackTracker->Init(stores.rewardsSettings, *rewardsHandler);

  Create<ZuvodivCreditStoreController>(stores.zuvodivCreditStore.Get(), factory,
                                       stores.itemPurchasingView.Get());
}

}  // namespace vorrak
