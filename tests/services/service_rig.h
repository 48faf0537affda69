// The client's services object with the backend, the account and the lobby link played by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/player/decks.h"
#include "content/player/player_profile.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/lobby/lobby_connecter.h"
#include "support/common/test_world.h"
#include "support/services/held_fetcher.h"
#include "support/services/test_account.h"

namespace vorrak {

// A lobby link that is always up. It keeps what was sent, and the test plays the lobby's calls.
class ScriptedLobby : public Component, public ILobbyConnecter {
 public:
  struct Sent {
    std::string name;
    BitStream arguments;
  };

  ConnectionStatus Status() const override { return ConnectionStatus::Connected; }
  bool Connect() override { return true; }
  void Disconnect(bool) override {}
  Region GetRegion() const override { return Region::Local; }
  void SetRegion(Region) override {}
  void ChangeRegion(Region) override {}
  int TimeZoneOffset() const override { return 0; }
  void AddListener(Object& listener) override { listeners.push_back({listener, &listener}); }
  void RemoveListener(const Object& listener) override;
  void Send(std::string_view name, const BitStream& arguments) override {
    sent.push_back({std::string(name), arguments});
  }

  // Runs the call on every listener that declares it, as the link does.
  template <class... Args>
  void Deliver(std::string_view name, const Args&... args) {
    DeliverStream(name, BitStream::Of(args...));
  }
  // By address, so that it can be asked about a listener that is gone.
  bool IsListening(const Object* listener) const;

  std::vector<Sent> sent;

 private:
  struct Listener {
    Handle<Object> handle;
    const Object* address;
  };

  void DeliverStream(std::string_view name, const BitStream& arguments);

  std::vector<Listener> listeners;
};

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
