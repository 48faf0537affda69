/*
 * Lists the fields of the catalogue, inventory and leaderboard records for the engine's type
 * descriptions, pairing each stored name with its member. The same structs are also filled
 * directly from backend answers by CloudDataFactory, which does not use these names.
 */
#include "content/cloud/backend_records.h"

#include "engine/describe.h"

namespace vorrak {

// A member added to the struct has to be added here as well to be part of the description, and set
// in CloudDataFactory::GetCatalogItem to arrive from the backend.
void CatalogItem::Describe(Type<CatalogItem>& type) {
  type.Field("id", &CatalogItem::id)
      .Field("expiresAfterUse", &CatalogItem::expiresAfterUse)
      .Field("waitForPlayerToConsume", &CatalogItem::waitForPlayerToConsume)
      .Field("isStackable", &CatalogItem::isStackable)
      .Field("name", &CatalogItem::name)
      .Field("description", &CatalogItem::description)
      .Field("catalog", &CatalogItem::catalog)
      .Field("itemClass", &CatalogItem::itemClass)
      .Field("onSale", &CatalogItem::onSale)
      .Field("currency", &CatalogItem::currency)
      .Field("price", &CatalogItem::price)
      .Field("amount", &CatalogItem::amount)
      .Field("bundledItems", &CatalogItem::bundledItems);
}

// `grantedDate` is the one member not listed, so a described item keeps its default, while
// CloudDataFactory sets it from the purchase date.
void InventoryItem::Describe(Type<InventoryItem>& type) {
  type.Field("catalog", &InventoryItem::catalog)
      .Field("id", &InventoryItem::id)
      .Field("instanceId", &InventoryItem::instanceId)
      .Field("itemClass", &InventoryItem::itemClass)
      .Field("remainingUses", &InventoryItem::remainingUses)
      .Field("level", &InventoryItem::level)
      .Field("usageCount", &InventoryItem::usageCount)
      .Field("incrementedCount", &InventoryItem::incrementedCount);
}

void LeaderboardRow::Describe(Type<LeaderboardRow>& type) {
  type.Field("playerId", &LeaderboardRow::playerId)
      .Field("name", &LeaderboardRow::name)
      .Field("rank", &LeaderboardRow::rank)
      .Field("stat", &LeaderboardRow::stat);
}

}  // namespace vorrak
