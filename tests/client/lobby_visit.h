// A player's client in the real lobby scene, with the real lobby server and backend behind it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/match_settings.h"
#include "content/player/decks.h"
#include "content/player/player_profile.h"
#include "services/lobby/lobby_connection_handler.h"
#include "support/lobby/test_lobby.h"
#include "support/match/test_match.h"
#include "support/services/test_account.h"
#include "tools/driver/player_driver.h"

namespace vorrak {

// The logged-in player's decks and inventory, as the client's services would hold them.
class VisitorProfile : public Object, public IPlayerProfile {
 public:
  std::string AccountID() const override { return accountId; }
  std::string DisplayName() const override { return displayName; }
  std::string PortraitID() const override { return "face_portrait_01"; }
  Decks& GetDecks() override { return decks; }
  const std::vector<InventoryItem>& Inventory() const override { return inventory; }
  std::vector<std::string> OwnedCardIds() const override { return {}; }
  void SaveDecks(const Decks&, Callback<bool> finished) override { finished(true); }

  std::string accountId;
  std::string displayName;
  Decks decks;
  std::vector<InventoryItem> inventory;
};

// Logged in, and as new or as much a guest as the test says.
class VisitorAccount : public TestAccount {
 public:
  // Stays as new as the test says, whatever the player's records show.
  void SetIsNew(bool) override {}
  void GetUserInfo(Callback<UserInfo> success, ErrorCallback) override { success(userInfo); }
  // An e-mail and password are added in the real backend, as the game's own account adds them.
  void UpdateAccount(Fields fields, Callback<> success, ErrorCallback error) override;

  UserInfo userInfo{.email = "ada@example.org", .facebookId = "linked"};
  // The lobby's matches are played by the real match server, and the client goes into the real match scene.
  bool playsMatches = false;
};

// Stamps today's login reward as taken in the backend, in the lobby's time as the lobby stamps it, so the
// login calendar stays shut when the player enters the lobby.
void MarkLoginRewardTaken(TestBackend& backend, LoggedWorld& world, const std::string& playerId);

struct LobbyVisitOptions {
  // Left out, the lobby scene is not loaded yet.
  bool entersLobby = true;
  // A hero, three guardians and a full deck.
  bool hasFullLoadout = true;
  bool isGuest = false;
  // A guest as the game makes one: the backend holds no name for them, and they play under their device's
  // guest name.
  bool playsUnderGuestName = false;
  bool isNew = false;
  // The lobby's matches are played by the real match server, and the client goes into the real match scene.
  bool playsMatches = false;
  // The backend holds today's login reward as taken, so the login calendar stays shut.
  bool hasLoginRewardToday = true;
  // The decks are the client's own player data, saved in the backend, rather than the visitor's stand-in.
  bool keepsDecksInTheBackend = false;
};

// One lobby server and one backend, for as many visitors as a test lets in.
struct LobbyTown {
  // With `playsMatches`, the lobby's matches are played by the real match server.
  explicit LobbyTown(bool playsMatches = false);
  // Each room's match server runs this.
  explicit LobbyTown(TestCluster::Program matchProgram);

  WorldGroup group;
  TestBackend backend;
  TestLobby lobby;
};

// A player's client in a town: its own world, logged in to the town's backend, with its services and content.
class LobbyVisitor {
 public:
  static constexpr auto kDeckName = "Vanguard";

  LobbyVisitor(LobbyTown& town, const std::string& name, LobbyVisitOptions options = {});
  ~LobbyVisitor();
  LobbyVisitor(const LobbyVisitor&) = delete;
  LobbyVisitor& operator=(const LobbyVisitor&) = delete;

  // Runs in the client's world.
  template <class Work>
  decltype(auto) Do(Work&& work) {
    return In(world, std::forward<Work>(work));
  }

  void EnterLobby();
  // Whether the scene of that name is the one loaded now.
  bool IsIn(std::string_view sceneRoot) const;
  void GiveFullLoadout();
  bool IsSearching() const;
  // Reads the catalogue and the player's data from the backend, as the title screen and a restarted client
  // read them, and waits for both.
  void Refetch();
  // As a restarted client reads them: nothing held from before, all of it from the backend.
  void ReadAsARestartedClient();

  LobbyTown& town;
  LoggedWorld& world;
  const backend::Login login;
  std::unique_ptr<VisitorProfile> profile;
  Handle<VisitorAccount> account;
  Handle<LobbyConnectionHandler> link;
  Handle<MatchSettings> settings;
  PlayerDriver player;
};

// A town of one visitor.
class LobbyVisit : public LobbyTown, public LobbyVisitor {
 public:
  explicit LobbyVisit(const std::string& name = "ada", LobbyVisitOptions options = {})
      : LobbyTown(options.playsMatches), LobbyVisitor(*this, name, options) {}
};

}  // namespace vorrak
