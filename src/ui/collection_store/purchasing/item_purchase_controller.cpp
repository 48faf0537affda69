/*
 * Carries one purchase from the panel's buy click to its announcement. AttemptPurchase checks the
 * wallet and sends the order. The store's success callback stores the sale in bought and runs
 * OnSuccess, which lowers the local wallet and asks for a fresh inventory. The success view waits
 * for that inventory report, so bought and awaitsInventory hold the state between the two steps.
 */
#include "ui/collection_store/purchasing/item_purchase_controller.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"

namespace vorrak {

namespace {

constexpr std::string_view kSpentPremiumKey = "HasSpentHc";

}  // namespace

ItemPurchaseController::ItemPurchaseController(ItemPurchasingView& purchasingView) : view(purchasingView) {
  purchasingView.CancelClicked.Add(*this, [] {});
  purchasingView.PurchaseButtonClicked.Add(*this, &ItemPurchaseController::AttemptPurchase);
}

void ItemPurchaseController::AddPurchasedItemView(ItemType type, PurchasedItemAction action) {
  purchasedItemsViewByType.try_emplace(type, std::move(action));
}

void ItemPurchaseController::AttemptPurchase(const Sale& sale) {
  Handle<Wallet> wallet = Service::Wallet();
  const int owned = !wallet                              ? 0
                    : sale.currency == Currency::Premium ? wallet->PremiumAmount()
                                                         : wallet->StandardAmount();
  // An exact match passes: 500 owned buys at 500. Without a wallet owned is 0, so an offer that
  // costs anything stops here.
  if (owned < sale.cost) return;
  if (view) view->UpdateProgress(Loc::Get("Store/purchasing"));

  Order order;
  order.itemId = sale.itemId;
  order.currencyId = sale.currency == Currency::Premium ? "GP" : "VP";
  order.catalog = data_keys::kCatalogVersion;
  order.price = sale.cost;
  order.type = sale.type;
  Handle<IItemStore> store = Service::ItemStore();
  if (!store) {
    OnError("no store");
    return;
  }
  // The success names this offer, whatever the panel shows by the time it arrives.
  store->PurchaseItem(std::move(order),
                      {*this,
                       [this, sale](const Order& done) {
                         // Stored before OnSuccess runs, because without a cache OnSuccess calls
                         // OnInventoryUpdated at once, and that announces what bought holds at
                         // that moment.
                         bought.push_back(sale);
                         OnSuccess(done);
                       }},
                      {*this, &ItemPurchaseController::OnError});
}

void ItemPurchaseController::OnSuccess(const Order& order) {
  if (order.currencyId == "GP") {
    if (Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher()) {
      fetcher->UpdatePlayerData({{std::string(kSpentPremiumKey), "true"}},
                                {*this, [](const std::string& result) { LogInfo("Update Data {}", result); }},
                                false);
    }
  }
  if (Handle<Analytics> analytics = Service::Analytics()) {
    analytics->Transaction(AnalyticsHelper::GetUserStats(), AnalyticsHelper::GetTransaction(order));
  }
  LogInfo("Purchased Successfully");
  if (Handle<Wallet> wallet = Service::Wallet()) {
    wallet->SubstractCurrency(order.currencyId == "VP" ? Currency::Standard : Currency::Premium, order.price);
  }
  if (Handle<CloudDataStore> cache = Service::CloudData()) {
    // Two purchases confirmed before the inventory reports share one subscription, and the one
    // report announces both. The flag is set before the request, so a report arriving during
    // UpdateInventory can still clear it.
    if (!awaitsInventory) cache->InventoryUpdated.Add(*this, &ItemPurchaseController::OnInventoryUpdated);
    awaitsInventory = true;
    cache->UpdateInventory();
  } else {
    OnInventoryUpdated(false);
  }
  // A kind with no registered action is skipped.
  if (auto action = purchasedItemsViewByType.find(order.type); action != purchasedItemsViewByType.end()) {
    action->second(order);
  }
}

void ItemPurchaseController::OnInventoryUpdated(bool) {
  if (Handle<CloudDataStore> cache = Service::CloudData()) {
    cache->InventoryUpdated.Remove(*this, &ItemPurchaseController::OnInventoryUpdated);
  }
  awaitsInventory = false;
  // The list is emptied before the views are raised, so a purchase confirmed by a listener goes
  // into a new list instead of changing the one being walked.
  for (const Sale& sale : std::exchange(bought, {})) {
    if (view) view->ShowPurchaseSuccessfulView(sale);
  }
}

void ItemPurchaseController::OnError(const std::string& error) {
  if (view) view->ShowPurchaseErrorView(Loc::Get("Store/purchase_error") + error);
}

void ItemPurchaseController::Destroy() {
  // Results that arrive later find no view and display nothing.
  view = {};
}

}  // namespace vorrak
