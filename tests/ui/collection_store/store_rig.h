// The client's caches, with a backend store and gateway that hold each request until the test answers it.
#pragma once

#include <string>
#include <vector>

#include "services/data/cloud_data_store.h"
#include "services/store/item_store.h"
#include "support/common/test_world.h"
#include "support/services/held_fetcher.h"

namespace vorrak {

class Wallet;

class HeldItemStore : public Component, public IItemStore {
 public:
  void PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) override;
  // The oldest purchase, granting these items or failing with that text.
  void Grant(std::vector<InventoryItem> items);
  void Refuse(const std::string& error);

  std::vector<Order> orders;

 private:
  struct Pending {
    Order order;
    Callback<Order> success;
    ErrorCallback error;
  };
  std::vector<Pending> pending;
};

// The services object of a lobby: cache, catalogue, wallet, store and gateway.
struct StoreRig {
  explicit StoreRig(TestWorld& world);

  void SetBalance(int standard, int premium);
  InventoryItem& Own(const std::string& id, int copies, int level = 0);

  GameObject& services;
  CloudDataStore& cache;
  Wallet& wallet;
  HeldItemStore& store;
  HeldFetcher& fetcher;
};

}  // namespace vorrak
