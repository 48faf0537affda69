#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/player/decks.h"
#include "services/data/cloud_data_store.h"

namespace vorrak {

class BattleStatsSettings;
class RewardsSettings;

// The logged-in player's name, experience, possessions and decks: `Service::CloudData()->User()`.
class UserData : public Component {
 public:
  static void Describe(Type<UserData>& type);

  // Empty for a player without a name.
  const std::string& Username() const { return username; }
  bool HasUsername() const { return !username.empty(); }
  int TotalPlayed() const { return totalPlayed; }
  int XP() const { return xp; }
  int Level() const;

  // Adds a new possession ahead of the next inventory update.
  void UpdateOwnedItems(const InventoryItem& item, ItemType type);
  // For logging out.
  void Clear();

  // In the inventory's order, and refilled in place at each of its updates.
  std::vector<std::string> OwnedGuardians;
  std::vector<std::string> OwnedHeroes;
  std::vector<std::string> OwnedPortraits;
  std::vector<std::string> OwnedHeroSkins;
  std::vector<std::string> OwnedCardIds;
  SharedItems OwnedCards;
  SharedItems GuardiansInInventory;
  SharedItems HeroesInInventory;
  vorrak::Decks Decks;

 private:
  void Awake() override;
  void OnCombinedDataFetched(bool wasSuccessful);
  void RebuildOwnedLists();

  std::shared_ptr<RewardsSettings> rewardSettings;
  std::shared_ptr<BattleStatsSettings> statsSettings;
  std::string username;
  int totalPlayed = 0;
  int xp = 0;
};

}  // namespace vorrak
