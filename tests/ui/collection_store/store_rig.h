// The client's caches, with a backend store and gateway that hold each request until the test answers it.
#pragma once

#include <string>
#include <vector>

#include "services/data/cloud_data_store.h"
#include "services/store/item_store.h"
#include "support/common/test_world.h"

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

class HeldFetcher : public Component, public ICloudDataFetcher {
 public:
  void FetchCatalog(std::string, Callback<std::vector<CatalogItem>>, ErrorCallback) override {}
  void FetchUserData(Callback<TextMap>, ErrorCallback, std::string, Keys) override {}
  void FetchUserCurrencies(Callback<Amounts>, ErrorCallback) override { ++currencyFetches; }
  void FetchCombinedData(Callback<CombinedUserData>, ErrorCallback, std::string) override {}
  void FetchTitleData(Callback<TextMap>, ErrorCallback, Keys) override {}
  void FetchLeaderboard(int, int, std::string, Callback<Rows, std::optional<DateTime>>,
                        ErrorCallback) override {}
  void FetchPlayerLeaderboard(int, std::string, Callback<Rows>, ErrorCallback) override {}
  void FetchUserInventory(Callback<Items> success, ErrorCallback error) override;
  void FetchUserStats(Callback<Amounts>, ErrorCallback) override {}
  void FetchFriends(Callback<std::vector<std::string>>, ErrorCallback) override {}
  void UpdatePlayerData(TextMap data, Callback<std::string> finished, bool allowPublicViewing) override;
  void UnlockContainer(std::string containerId, Callback<Items> success, ErrorCallback error) override;
  void ExecuteCloudScript(std::string, TextMap, Callback<>, ErrorCallback) override {}

  void AnswerInventory(const Items& items);
  void FailInventory();
  void AnswerContainer(const Items& items);
  void FailContainer(const std::string& error);

  struct Write {
    TextMap data;
    bool isPublic = false;
  };
  std::vector<Write> writes;
  std::vector<std::string> containersOpened;
  int currencyFetches = 0;

 private:
  struct Pending {
    Callback<Items> success;
    ErrorCallback error;
  };
  std::vector<Pending> inventoryRequests;
  std::vector<Pending> containerRequests;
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
