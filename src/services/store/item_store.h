#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"
#include "services/answers.h"
#include "services/data/data_keys.h"

namespace vorrak {

// A purchase with the game's own currencies.
struct Order {
  std::string itemId;
  // "VP" or "GP".
  std::string currencyId;
  std::string catalog = data_keys::kCatalogVersion;
  int price = 0;
  ItemType type = ItemType::Hero;

  // The store fills these in: the last item granted, and the uses granted by id, without booster packs.
  std::optional<InventoryItem> inventoryItem;
  std::vector<std::pair<std::string, int>> itemCount;
};

class IItemStore {
 public:
  virtual ~IItemStore() = default;

  // Answers with the completed order. The cache is the buyer's to update.
  virtual void PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) = 0;
};

class ItemStore : public Component, public IItemStore {
 public:
  void PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) override;
};

class EditorItemStore : public ItemStore {};

// Fills in only the counts of a booster pack, and logs what fails.
class EditorBackendItemStore : public Component, public IItemStore {
 public:
  void PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) override;
};

// Lets every purchase succeed after a second and grants nothing, for the onboarding's scripted one.
class ItemStoreFake : public Object, public IItemStore {
 public:
  // The waits run on `host`.
  explicit ItemStoreFake(Object& host) : host(host) {}

  void PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) override;

  Event<> ItemPurchased;

 private:
  static Task Pretend(Handle<ItemStoreFake> self, Order order, Callback<Order> success);

  Handle<Object> host;
};

}  // namespace vorrak
