// Services for the client's scenes that answer as a test says, a moment after they are asked.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "content/player/decks.h"
#include "content/player/player_profile.h"
#include "services/account/account.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/lobby/lobby_connecter.h"
#include "services/social/social_service.h"

namespace vorrak {

// Logs in as a device account; the social network is never used, as on a desktop.
class StandInAccount : public Component, public IAccount {
 public:
  bool IsGuest() const override { return isGuest; }
  bool IsNew() const override { return false; }
  bool CanAutoLoginWithDeviceID() const override { return canAutoLogin; }
  bool IsLoggedIn() const override { return deviceLogins > 0; }

  void LoginWithDeviceID(bool createIfNoneExists, Callback<> success, ErrorCallback error) override;
  void LoginWithEmail(std::string, std::string, Callback<>, Callback<BackendError>) override {}
  void LoginWithFacebook(std::string token, Callback<> success, ErrorCallback error) override;
  void Register(Fields, Callback<>, ErrorCallback) override {}
  void RegisterWithFacebook(std::string, Callback<>, ErrorCallback) override {}
  void Logout() override;
  void ToggleAutoLogin(bool toggleOn) override { canAutoLogin = toggleOn; }
  void SetIsNew(bool) override {}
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

  bool isGuest = true;
  bool canAutoLogin = false;
  bool wasLoggedOut = false;
  int deviceLogins = 0;
  // The tokens of social logins, which all fail as if no account had the social login.
  std::vector<std::string> socialTokens;
  // The next that many device logins fail.
  int failingLogins = 0;
};

// A social network on which the player is logged in from an earlier run.
class StandInSocialNetwork : public Component, public IFacebook {
 public:
  bool IsLoggedIn() const override { return true; }
  std::string AccessToken() const override { return "local:earlier-run"; }
  void Init(Callback<bool> initDel) override;
  void Login(Callback<> success, ErrorCallback) override { success(); }
  void LogOut() override {}
  void InviteFriends(Callback<int> success) override { success(0); }
};

// Answers from what the test has put into it. An operation named in `failing` fails once.
class StandInDataFetcher : public Component, public ICloudDataFetcher {
 public:
  void FetchCatalog(std::string catalog, Callback<std::vector<CatalogItem>> success,
                    ErrorCallback error) override;
  void FetchUserData(Callback<TextMap>, ErrorCallback error, std::string, Keys) override { error("unused"); }
  void FetchUserCurrencies(Callback<Amounts>, ErrorCallback error) override { error("unused"); }
  void FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error,
                         std::string playerId) override;
  void FetchTitleData(Callback<TextMap> success, ErrorCallback error, Keys keys) override;
  void FetchLeaderboard(int, int, std::string, Callback<Rows, std::optional<DateTime>>,
                        ErrorCallback error) override {
    error("unused");
  }
  void FetchPlayerLeaderboard(int, std::string, Callback<Rows>, ErrorCallback error) override {
    error("unused");
  }
  void FetchUserInventory(Callback<Items> success, ErrorCallback) override { success({}); }
  void FetchUserStats(Callback<Amounts> success, ErrorCallback) override { success({}); }
  void FetchFriends(Callback<std::vector<std::string>> success, ErrorCallback) override { success({}); }
  void UpdatePlayerData(TextMap, Callback<std::string> finished, bool) override {
    if (finished) finished("");
  }
  void UnlockContainer(std::string, Callback<Items>, ErrorCallback error) override { error("unused"); }
  void ExecuteCloudScript(std::string, TextMap, Callback<>, ErrorCallback error) override { error("unused"); }

  TextMap titleData{{"serverVersion", "1"}};
  int combinedFetches = 0;
  CombinedUserData player;
  std::multiset<std::string> failing;

 private:
  bool Fails(const std::string& operation);
};

// A lobby link that connects a moment after it is asked, and keeps what is sent and how it was let go.
class StandInLobbyConnector : public Component, public ILobbyConnecter {
 public:
  ConnectionStatus Status() const override { return status; }
  bool Connect() override;
  void Disconnect(bool dontRaiseDisconnectEvent) override {
    status = ConnectionStatus::Disconnected;
    quietly = dontRaiseDisconnectEvent;
  }
  Region GetRegion() const override { return region; }
  void SetRegion(Region chosen) override { region = chosen; }
  void ChangeRegion(Region chosen) override { region = chosen; }
  int TimeZoneOffset() const override { return 0; }
  void AddListener(Object&) override {}
  void RemoveListener(const Object&) override {}
  void Send(std::string_view name, const BitStream&) override { sent.emplace_back(name); }

  ConnectionStatus status = ConnectionStatus::Disconnected;
  Region region{};
  int connects = 0;
  // Connections that fail before one stands.
  int failingConnects = 0;
  std::vector<std::string> sent;
  // Whether the last disconnection was to raise no event.
  std::optional<bool> quietly;
};

// The player as decks and the loadout see them: the account's id and name, without possessions.
class StandInProfile : public Component, public IPlayerProfile {
 public:
  std::string AccountID() const override;
  std::string DisplayName() const override;
  std::string PortraitID() const override { return "face_portrait_01"; }
  Decks& GetDecks() override { return decks; }
  const std::vector<InventoryItem>& Inventory() const override { return inventory; }
  std::vector<std::string> OwnedCardIds() const override { return {}; }
  void SaveDecks(const Decks&, Callback<bool> finished) override { finished(true); }

 private:
  void Awake() override { InstanceOf<IPlayerProfile>() = Handle<IPlayerProfile>(*this); }

  Decks decks;
  std::vector<InventoryItem> inventory;
};

}  // namespace vorrak
