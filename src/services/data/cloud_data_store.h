#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "services/data/cloud_data_fetcher.h"

namespace vorrak {

class Catalogs;
class TitleData;
class UserData;

// The cache's own items: whoever holds one sees later fetches, and a change to one shows everywhere.
using SharedItems = std::vector<std::shared_ptr<InventoryItem>>;

// The client's copy of what the backend keeps. Each kind is empty until it first arrives, and no merge
// removes anything.
class CloudDataStore : public Component {
 public:
  // The models on the same object.
  vorrak::Catalogs& Catalogs() const;
  vorrak::UserData& User() const;
  vorrak::TitleData& Title() const;

  // These fetch, merge and raise their event; after a failure they raise it with false.
  void UpdateCombinedData();
  void UpdateCatalog();
  void UpdateUserData();
  void UpdateInventory();
  void UpdateUserCurrencies();
  void UpdateUserStats();
  void UpdateTitleData();

  // These mirror a change that the backend knows of already, and raise their event before they return.
  // The two that take items only add ids that are not cached yet.
  void UpdateCatalog(const std::vector<CatalogItem>& catalogItems);
  void UpdateInventory(const std::vector<InventoryItem>& items);
  void UpdateUserData(const TextMap& data);
  void UpdateUserCurrencies(const Amounts& currencies);
  void UpdateUserStats(const Amounts& stats);

  std::shared_ptr<InventoryItem> FindInventoryItem(std::string_view id) const;
  // Takes one use, and the item with its last. Neither this nor ClearUser raises an update.
  void SubstractInventoryItem(std::string_view id);
  // For logging out. The catalogue and the title data stay.
  void ClearUser();

  // As it was last delivered.
  std::optional<CombinedUserData> CombinedData;
  std::vector<CatalogItem> CatalogItems;
  SharedItems InventoryItems;
  TextMap UserData;
  TextMap TitleData;
  Amounts UserCurrencies;
  Amounts UserStats;

  Event<bool> CatalogUpdated;
  // Follows the events of user data, inventory, currencies and statistics, in that order.
  Event<bool> CombinedDataUpdated;
  Event<bool> UserDataUpdated;
  Event<bool> InventoryUpdated;
  Event<bool> TitleDataUpdated;
  Event<bool> UserStatsUpdated;
  Event<bool> UserCurrenciesUpdated;
  // For the models that must not carry one player's values over to the next.
  Event<> UserCleared;

 private:
  void TakeCombinedData(const CombinedUserData& record);
  void TakeFetchedInventory(const std::vector<InventoryItem>& items);
  ErrorCallback Failing(Event<bool>& updated);
};

}  // namespace vorrak
