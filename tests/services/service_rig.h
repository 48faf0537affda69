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

namespace vorrak {

// Holds each request until the test answers it; the combined record is answered at once.
class ScriptedFetcher : public Component, public ICloudDataFetcher {
 public:
  void FetchCatalog(std::string, Callback<std::vector<CatalogItem>>, ErrorCallback) override {}
  void FetchUserData(Callback<TextMap>, ErrorCallback, std::string, Keys) override {}
  void FetchUserCurrencies(Callback<Amounts>, ErrorCallback) override { ++currencyFetches; }
  void FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error, std::string) override;
  void FetchTitleData(Callback<TextMap>, ErrorCallback, Keys) override {}
  void FetchLeaderboard(int, int, std::string, Callback<Rows, std::optional<DateTime>>,
                        ErrorCallback) override {}
  void FetchPlayerLeaderboard(int, std::string, Callback<Rows>, ErrorCallback) override {}
  void FetchUserInventory(Callback<Items> success, ErrorCallback error) override;
  void FetchUserStats(Callback<Amounts>, ErrorCallback) override {}
  void FetchFriends(Callback<std::vector<std::string>>, ErrorCallback) override {}
  void UpdatePlayerData(TextMap, Callback<std::string>, bool) override {}
  void UnlockContainer(std::string containerId, Callback<Items> success, ErrorCallback error) override;
  void ExecuteCloudScript(std::string, TextMap, Callback<>, ErrorCallback) override {}

  // Each answers the oldest request of its kind.
  void AnswerInventory(const Items& items);
  void FailInventory();
  void AnswerContainer(const Items& items);
  void FailContainer(const std::string& error);

  std::optional<CombinedUserData> combined;
  int currencyFetches = 0;
  std::vector<std::string> containersOpened;

 private:
  struct Pending {
    Callback<Items> success;
    ErrorCallback error;
  };

  std::vector<Pending> inventoryRequests;
  std::vector<Pending> containerRequests;
};

class ScriptedAccount : public Component, public IAccount {
 public:
  bool IsGuest() const override { return isGuest; }
  bool IsNew() const override { return isNew; }
  bool CanAutoLoginWithDeviceID() const override { return false; }
  bool IsLoggedIn() const override { return true; }
  void LoginWithDeviceID(bool, Callback<>, ErrorCallback) override {}
  void LoginWithEmail(std::string, std::string, Callback<>, Callback<BackendError>) override {}
  void LoginWithFacebook(std::string, Callback<>, ErrorCallback) override {}
  void Register(Fields, Callback<>, ErrorCallback) override {}
  void RegisterWithFacebook(std::string, Callback<>, ErrorCallback) override {}
  void Logout() override {}
  void ToggleAutoLogin(bool) override {}
  void SetIsNew(bool value) override { isNew = value; }
  void LinkWithDeviceID(Callback<>, ErrorCallback) override {}
  void UnlinkDeviceID(Callback<>, ErrorCallback) override {}
  void LinkWithFacebook(std::string, Callback<>, ErrorCallback) override {}
  void UnlinkWithFacebook(Callback<>, ErrorCallback) override {}
  void SendRecoveryEmail(std::string, Callback<>, ErrorCallback) override {}
  void GetUserInfo(Callback<UserInfo>, ErrorCallback) override {}
  void GetAccountInformation(std::string, Callback<DateTime, std::string>, ErrorCallback) override {}
  void UpdateAccount(Fields, Callback<>, ErrorCallback) override {}
  void UpdateUserName(std::string, Callback<>, ErrorCallback) override {}
  void ChangePassword(std::string, std::string, std::string, Callback<>, ErrorCallback) override {}

  void SignIn(std::string accountId, std::string name, bool guest = false);

  bool isGuest = false;
  bool isNew = false;
};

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
  ScriptedFetcher& fetcher;
  ScriptedAccount& account;
  ScriptedLobby& lobby;
};

}  // namespace vorrak
