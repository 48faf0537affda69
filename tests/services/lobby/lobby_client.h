#pragma once

#include <deque>
#include <string>
#include <vector>

#include "content/match_settings.h"
#include "services/lobby/client_chat.h"
#include "services/lobby/lobby_connection_handler.h"
#include "services/lobby/lobby_invitations.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "support/lobby/test_lobby.h"

namespace vorrak {

// A player's client made of the real lobby services, in a world of its own, logged in to the backend. It
// writes down each event of the services as a line: "PartyCreated", "UserLeft bob".
class LobbyClient : public Object {
 public:
  LobbyClient(WorldGroup& group, TestBackend& backend, const std::string& name);

  // Runs in the client's world.
  template <class Work>
  decltype(auto) Do(Work&& work) {
    return In(world, std::forward<Work>(work));
  }
  // The lines since it was last asked.
  std::vector<std::string> News();
  bool Heard(const std::string& line) const;

  LoggedWorld& world;
  const backend::Login login;
  Handle<LobbyConnectionHandler> lobby;
  Handle<MatchSettings> settings;
  Handle<LobbyMatchmaking> matchmaking;
  Handle<LobbyPartyCallbacks> party;
  Handle<LobbyInvitations> invitations;
  Handle<ClientChat> chat;
  // The invitation of the latest invitation event.
  LobbyInvitations::Shared lastInvitation;

 private:
  void Note(std::string line) { lines.push_back(std::move(line)); }
  void Record();

  std::vector<std::string> lines;
  std::size_t linesReported = 0;
};

class LobbyClientFixture : public testing::Test {
 protected:
  // As the lobby's scene has them.
  static constexpr double kBotSeconds = 10;
  static constexpr double kLongBotSeconds = 15;
  // Enough for a full room to wait, and for its match server to start.
  static constexpr double kLaunchSeconds = 2.5;

  LobbyClientFixture();

  // The same name is the same account.
  LobbyClient& Add(const std::string& name);
  // Adds one and waits until its link stands.
  LobbyClient& Connect(const std::string& name);
  void Settle() { group.StepFrames(6); }
  // Every client's lines so far are old news.
  void ClearNews();
  LobbyServerBuilder& Server() { return lobby.Server(); }

  WorldGroup group;
  TestBackend backend;
  TestLobby lobby;
  std::deque<LobbyClient> clients;
};

}  // namespace vorrak
