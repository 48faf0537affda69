// The client's services object with the backend, the account and the lobby link played by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/player/decks.h"
#include "content/player/player_profile.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "support/common/test_world.h"
#include "support/services/held_fetcher.h"
#include "support/services/scripted_lobby.h"
#include "support/services/test_account.h"

namespace vorrak {

// The player as the decks know them, owning two cards in decks of two. It counts the saves.
struct StarterDeckProfile : Object, IPlayerProfile {
  StarterDeckProfile();

  std::string AccountID() const override { return "player-1"; }
  std::string DisplayName() const override { return "Ada"; }
  std::string PortraitID() const override { return ""; }
  Decks& GetDecks() override { return decks; }
  const std::vector<InventoryItem>& Inventory() const override { return inventory; }
  std::vector<std::string> OwnedCardIds() const override { return {"bolt", "storm"}; }
  void SaveDecks(const Decks&, Callback<bool> finished) override {
    ++saves;
    finished(true);
  }

  Decks decks;
  std::vector<InventoryItem> inventory;
  int saves = 0;
};

struct ServiceRig {
  explicit ServiceRig(WorldOptions options = {});

  // Raises the cache's events as a login does.
  void LogIn(CombinedUserData record);
  static InventoryItem Item(std::string id, std::string itemClass, int remainingUses = 1);

  TestWorld world;
  GameObject& services;
  CloudDataStore& cache;
  HeldFetcher& fetcher;
  TestAccount& account;
  ScriptedLobby& lobby;
};

}  // namespace vorrak
