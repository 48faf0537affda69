/*
 * Converts backend records into the game's own, one at a time or as whole lists. Optional backend
 * values are replaced by defaults here, so later code need not tell a missing value from a default
 * one. The functions keep no state and send no requests.
 */
#include "content/cloud/cloud_data_factory.h"

#include "engine/text.h"
#include "net/backend/records.h"

namespace vorrak {
namespace {

// A missing key and text that does not parse as a number both give 0.
int CustomNumber(const backend::ItemInstance& instance, const std::string& key) {
  const auto entry = instance.customData.find(key);
  return entry == instance.customData.end() ? 0 : ParseInt(entry->second).value_or(0);
}

}  // namespace

CatalogItem CloudDataFactory::GetCatalogItem(const backend::CatalogEntry& entry) {
  // A container counts as expiring just as a bundle does, but only a container waits for the
  // player to open it.
  CatalogItem item{.id = entry.itemId,
                   .expiresAfterUse = entry.bundle || entry.container,
                   .waitForPlayerToConsume = entry.container.has_value(),
                   .isStackable = entry.stackable,
                   .name = entry.name,
                   .description = entry.description,
                   .catalog = entry.catalog,
                   .itemClass = entry.itemClass,
                   .onSale = std::ranges::count(entry.tags, "OnSale") > 0};
  if (entry.bundle) {
    // With several currencies the last one visited sets the amount, and its code is not kept.
    for (const auto& [code, amount] : entry.bundle->currencies) item.amount = amount;
    item.bundledItems = entry.bundle->items;
    // The item count replaces any currency amount. A bundle with 500 of a currency and no items
    // has amount 500, but with three items as well it has 3.
    if (!item.bundledItems.empty()) item.amount = static_cast<int>(item.bundledItems.size());
  }
  // Appends after any bundle items and leaves `amount` alone, so an item that is only a container
  // keeps 0.
  if (entry.container) std::ranges::copy(entry.container->items, std::back_inserter(item.bundledItems));
  // The order of this list decides which price is used, and the break keeps it. Prices of 100 VP
  // and 5 GP give Standard and 100. An item with neither price stays at Standard and 0.
  for (const Currency currency : {Currency::Standard, Currency::Premium}) {
    const auto price = entry.prices.find(std::string(CurrencyCode(currency)));
    if (price == entry.prices.end()) continue;
    item.currency = currency;
    item.price = price->second;
    break;
  }
  return item;
}

// Missing uses count as 0, but a missing increment counts as 1. Level and usage count come from
// the instance's custom data, where they are text.
InventoryItem CloudDataFactory::GetInventoryItem(const backend::ItemInstance& instance) {
  return {.catalog = instance.catalog,
          .id = instance.itemId,
          .instanceId = instance.instanceId,
          .itemClass = instance.itemClass,
          .remainingUses = instance.remainingUses.value_or(0),
          .level = CustomNumber(instance, "level"),
          .usageCount = CustomNumber(instance, "usageCount"),
          .incrementedCount = instance.usesIncrementedBy.value_or(1),
          .grantedDate = instance.purchaseDate ? DateTime(*instance.purchaseDate) : kEarliestDate};
}

std::vector<InventoryItem> CloudDataFactory::GetInventoryItems(
    const std::vector<backend::ItemInstance>& instances) {
  std::vector<InventoryItem> items;
  // Gives one record for each instance, in the same order.
  std::ranges::transform(instances, std::back_inserter(items), GetInventoryItem);
  return items;
}

LeaderboardRow CloudDataFactory::GetLeaderboardRow(const backend::LeaderboardEntry& entry) {
  return {.playerId = entry.playerId, .name = entry.displayName, .rank = entry.position, .stat = entry.value};
}

std::vector<LeaderboardRow> CloudDataFactory::GetLeaderboardRows(
    const std::vector<backend::LeaderboardEntry>& entries) {
  std::vector<LeaderboardRow> rows;
  std::ranges::transform(entries, std::back_inserter(rows), GetLeaderboardRow);
  return rows;
}

CloudDataFactory::TextMap CloudDataFactory::GetUserData(TextMap userData, const TextMap& readOnlyData) {
  // insert skips keys that are already present, which is what lets the user data win: {a: 1} with
  // read-only {a: 2, b: 3} gives {a: 1, b: 3}.
  userData.insert(readOnlyData.begin(), readOnlyData.end());
  return userData;
}

}  // namespace vorrak
