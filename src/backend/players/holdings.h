#pragma once

#include "backend/call.h"
#include "net/backend/server_operations.h"

namespace vorrak::backend {

// One player's money and items, within one transaction. While it lasts nobody else changes them.
class Holdings {
 public:
  // The account must exist.
  Holdings(const Call& call, std::string playerId);

  std::vector<ItemInstance> Items();
  Amounts Balances();

  // Refuses an unknown currency and a balance below 0 or beyond what clients can count.
  void ChangeBalance(const std::string& currency, int64_t change);

  // Refuses an instance that the player lacks, more uses than it has, and data other than the expected.
  void ChangeItem(const ItemChange& change);

  void RequireNotOwned(const Names& itemIds);

  // Each of these refuses an id that the catalogue lacks.
  Granted Grant(const Names& itemIds);
  Granted Buy(const std::string& itemId, const std::string& currency, int price);
  Granted Unlock(const std::string& containerId);

 private:
  const ItemDefinition& Definition(const std::string& itemId) const;
  Granted Receive(const Loot& loot, const ItemDefinition* bought = nullptr, int price = 0);
  ItemInstance AddUses(const ItemDefinition& item, int count, std::optional<int> price);
  // instance, item_id, uses, unit_price, granted_at, custom_data
  using StoredItem = std::tuple<std::string, std::string, int, int, int64_t, std::string>;

  std::optional<int64_t> OldestInstanceOf(const std::string& itemId);
  std::optional<ItemInstance> OldestOf(const std::string& itemId);
  std::optional<ItemInstance> FindInstance(int64_t number);
  std::vector<ItemInstance> ReadItems(int64_t first, int64_t last);
  std::vector<ItemInstance> Instances(const std::vector<StoredItem>& rows) const;
  ItemInstance Describe(const std::string& itemId) const;
  void Save(const ItemInstance& instance);

  const Call& call;
  Database& database;
  const Catalog& catalog;
  std::string playerId;
};

}  // namespace vorrak::backend
