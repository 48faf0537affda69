#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "services/store/item_store.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class ItemPurchasingView;

// Turns the offers that the purchasing panel confirms into orders for the backend's store, mirrors a
// confirmed purchase in the caches and hands the order to whatever its kind of item needs next.
class ItemPurchaseController : public Object {
 public:
  using PurchasedItemAction = std::function<void(const Order&)>;

  explicit ItemPurchaseController(ItemPurchasingView& purchasingView);

  // The first action registered for a kind stays.
  void AddPurchasedItemView(ItemType type, PurchasedItemAction action);

  void AttemptPurchase(const Sale& sale);
  void OnSuccess(const Order& order);
  void OnInventoryUpdated(bool finished);
  void OnError(const std::string& error);
  void Destroy();

 private:
  Handle<ItemPurchasingView> view;
  std::map<ItemType, PurchasedItemAction> purchasedItemsViewByType;
  bool awaitsInventory = false;
  // Confirmed purchases that are announced once the inventory has reported.
  std::vector<Sale> bought;
};

}  // namespace vorrak
