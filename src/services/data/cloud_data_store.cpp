/*
 * Keeps a local copy of catalog, title and player data, and tells listeners through events when it
 * changes. An update without arguments asks the cloud data fetcher; its answer is written into the
 * cache and the matching event raised with true, while a failure leaves the cache alone and raises
 * it with false. The overloads that take data do the caching step directly, so data from elsewhere
 * can enter the same way. Most answers are merged into what is there, but title data is replaced
 * as a whole.
 */
#include "services/data/cloud_data_store.h"

#include <algorithm>

#include "engine/engine.h"
#include "services/data/title_data.h"
#include "services/player/catalogs.h"
#include "services/player/user_data.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kCatalogVersion = "Gloam Store";

// Delivered values win, and keys that were not delivered stay. With {a: 1, b: 2} cached, a
// delivery of {b: 3} leaves {a: 1, b: 3}, so a partial answer is fine but a key is not removed by
// its absence.
template <class Map>
void MergeInto(Map& cached, const Map& delivered) {
  for (const auto& [key, value] : delivered) cached[key] = value;
}

}  // namespace

VORRAK_TYPE(CloudDataStore);

Catalogs& CloudDataStore::Catalogs() const {
  // The type is qualified because inside the class the plain name finds the member of that name.
  // The result is dereferenced unchecked, so the component has to be on the same host.
  return *Host().GetComponent<vorrak::Catalogs>();
}

UserData& CloudDataStore::User() const {
  return *Host().GetComponent<vorrak::UserData>();
}

TitleData& CloudDataStore::Title() const {
  return *Host().GetComponent<vorrak::TitleData>();
}

// The event is captured by reference and must outlive the callback, which is why callers pass the
// store's own events.
ErrorCallback CloudDataStore::Failing(Event<bool>& updated) {
  return {*this, [&updated](const std::string&) { updated.Raise(false); }};
}

void CloudDataStore::UpdateCombinedData() {
  Service::CloudDataFetcher()->FetchCombinedData(
      {*this, [this](const CombinedUserData& record) { TakeCombinedData(record); }},
      Failing(CombinedDataUpdated));
}

// The whole record is stored first and CombinedDataUpdated comes last, so its listeners find every
// group already merged. The calls between raise their own events, so listeners to a single group
// are told too. A failed request raises the combined event alone.
void CloudDataStore::TakeCombinedData(const CombinedUserData& record) {
  CombinedData = record;
  UpdateUserData(record.data);
  TakeFetchedInventory(record.inventory);
  UpdateUserCurrencies(record.currencies);
  UpdateUserStats(record.stats);
  CombinedDataUpdated.Raise(true);
}

void CloudDataStore::UpdateCatalog() {
  Service::CloudDataFetcher()->FetchCatalog(
      kCatalogVersion, {*this, [this](const std::vector<CatalogItem>& items) { UpdateCatalog(items); }},
      Failing(CatalogUpdated));
}

void CloudDataStore::UpdateUserData() {
  Service::CloudDataFetcher()->FetchUserData({*this, [this](const TextMap& data) { UpdateUserData(data); }},
                                             Failing(UserDataUpdated));
}

void CloudDataStore::UpdateInventory() {
  Service::CloudDataFetcher()->FetchUserInventory(
      {*this, [this](const std::vector<InventoryItem>& items) { TakeFetchedInventory(items); }},
      Failing(InventoryUpdated));
}

void CloudDataStore::UpdateUserCurrencies() {
  Service::CloudDataFetcher()->FetchUserCurrencies(
      {*this, [this](const Amounts& currencies) { UpdateUserCurrencies(currencies); }},
      Failing(UserCurrenciesUpdated));
}

void CloudDataStore::UpdateUserStats() {
  Service::CloudDataFetcher()->FetchUserStats(
      {*this, [this](const Amounts& stats) { UpdateUserStats(stats); }}, Failing(UserStatsUpdated));
}

void CloudDataStore::UpdateTitleData() {
  Service::CloudDataFetcher()->FetchTitleData({*this,
                                               [this](const TextMap& data) {
                                                 // Assigned, not merged: a fetch drops title keys
                                                 // that are no longer in the answer.
                                                 TitleData = data;
                                                 TitleDataUpdated.Raise(true);
                                               }},
                                              Failing(TitleDataUpdated));
}

void CloudDataStore::UpdateCatalog(const std::vector<CatalogItem>& catalogItems) {
  for (const CatalogItem& item : catalogItems) {
    // The first copy of an id stays. A later delivery adds new items but does not change one
    // already cached.
    if (std::ranges::find(CatalogItems, item.id, &CatalogItem::id) == CatalogItems.end()) {
      CatalogItems.push_back(item);
    }
  }
  CatalogUpdated.Raise(true);
}

// A cached item keeps its values: a second copy or a changed level arrives through the item's owner.
void CloudDataStore::UpdateInventory(const std::vector<InventoryItem>& items) {
  for (const InventoryItem& item : items) {
    if (!FindInventoryItem(item.id)) InventoryItems.push_back(std::make_shared<InventoryItem>(item));
  }
  InventoryUpdated.Raise(true);
}

// The backend's answer is the truth: a second pack or new copies change the cached entry in place, so that
// whoever holds it sees them. Of two entries with one id in one answer, the first counts.
void CloudDataStore::TakeFetchedInventory(const std::vector<InventoryItem>& items) {
  // Ids already handled in this answer. The views point into `items`, which stays unchanged during
  // the loop. Without this list, a second entry with the same id would overwrite the first through
  // the cached pointer. Cached items that the answer doesn't mention are kept.
  std::vector<std::string_view> taken;
  for (const InventoryItem& item : items) {
    if (std::ranges::find(taken, item.id) != taken.end()) continue;
    taken.push_back(item.id);
    if (const std::shared_ptr<InventoryItem> cached = FindInventoryItem(item.id)) {
      *cached = item;
    } else {
      InventoryItems.push_back(std::make_shared<InventoryItem>(item));
    }
  }
  InventoryUpdated.Raise(true);
}

void CloudDataStore::UpdateUserData(const TextMap& data) {
  MergeInto(UserData, data);
  UserDataUpdated.Raise(true);
}

void CloudDataStore::UpdateUserCurrencies(const Amounts& currencies) {
  MergeInto(UserCurrencies, currencies);
  UserCurrenciesUpdated.Raise(true);
}

void CloudDataStore::UpdateUserStats(const Amounts& stats) {
  MergeInto(UserStats, stats);
  UserStatsUpdated.Raise(true);
}

std::shared_ptr<InventoryItem> CloudDataStore::FindInventoryItem(std::string_view id) const {
  const auto found = std::ranges::find_if(
      InventoryItems, [&](const std::shared_ptr<InventoryItem>& item) { return item->id == id; });
  return found == InventoryItems.end() ? nullptr : *found;
}

void CloudDataStore::SubstractInventoryItem(std::string_view id) {
  const auto found = std::ranges::find_if(
      InventoryItems, [&](const std::shared_ptr<InventoryItem>& item) { return item->id == id; });
  if (found == InventoryItems.end()) return;
  // Counts down before testing: 3 uses become 2 and the item stays, while 1 becomes 0 and it is
  // erased. InventoryUpdated is not raised here.
  if (--(*found)->remainingUses <= 0) InventoryItems.erase(found);
}

// Empties what belongs to the player and leaves catalog and title data in place. Shared pointers
// handed out earlier remain valid but no longer belong to the cache. The event comes last, so
// listeners see the cleared state.
void CloudDataStore::ClearUser() {
  CombinedData.reset();
  InventoryItems.clear();
  UserData.clear();
  UserCurrencies.clear();
  UserStats.clear();
  UserCleared.Raise();
}

}  // namespace vorrak
