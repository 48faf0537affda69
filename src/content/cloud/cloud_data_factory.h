#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"

namespace vorrak {

namespace backend {
struct CatalogEntry;
struct ItemInstance;
struct LeaderboardEntry;
}  // namespace backend

// Turns the backend's answers into the game's records.
class CloudDataFactory {
 public:
  using TextMap = std::map<std::string, std::string>;

  // An item with both prices is sold for the standard currency.
  static CatalogItem GetCatalogItem(const backend::CatalogEntry& entry);
  static InventoryItem GetInventoryItem(const backend::ItemInstance& instance);
  static std::vector<InventoryItem> GetInventoryItems(const std::vector<backend::ItemInstance>& instances);
  static LeaderboardRow GetLeaderboardRow(const backend::LeaderboardEntry& entry);
  static std::vector<LeaderboardRow> GetLeaderboardRows(
      const std::vector<backend::LeaderboardEntry>& entries);
  // Both maps in one. On a clash the user data wins.
  static TextMap GetUserData(TextMap userData, const TextMap& readOnlyData);
};

}  // namespace vorrak
