#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/player/decks.h"
#include "content/player/player_profile.h"
#include "services/data/cloud_data_store.h"

namespace vorrak {

class BattleStatsSettings;
class RewardsSettings;

// The logged-in player's name, experience, possessions and decks: `Service::CloudData()->User()`. It is also
// the profile through which decks and loadouts reach the player's possessions.
class UserData : public Component, public IPlayerProfile {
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

  std::string AccountID() const override;
  std::string DisplayName() const override;
  std::string PortraitID() const override;
  vorrak::Decks& GetDecks() override { return Decks; }
  const std::vector<InventoryItem>& Inventory() const override { return inventory; }
  std::vector<std::string> OwnedCardIds() const override { return ownedCardIds; }
  void SaveDecks(const vorrak::Decks& decks, Callback<bool> finished) override;

  // In the inventory's order, and refilled in place at each of its updates.
  std::vector<std::string> OwnedGuardians;
  std::vector<std::string> OwnedHeroes;
  std::vector<std::string> OwnedPortraits;
  std::vector<std::string> OwnedHeroSkins;
  std::vector<std::string> ownedCardIds;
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
  // A copy of the cached inventory, as the profile offers it.
  std::vector<InventoryItem> inventory;
};

}  // namespace vorrak
