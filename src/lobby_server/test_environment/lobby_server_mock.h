#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "lobby_server/host/server_adapter.h"

namespace vorrak {

class BotLoadouts;
class Matchmaker;
class UserConnectionTracker;
class Users;
struct User;

// One simulated client, whose methods a developer calls.
class UserMock : public Component {
 public:
  static void Describe(Type<UserMock>& type);

  void Init(User& user, float gameServerConnectionDelay);
  User& GetUser() const { return *user; }

  void RequestPractice() { MatchRequested.Raise(*user, 1); }
  void Request1v1() { MatchRequested.Raise(*user, 2); }
  void Request3v3() { MatchRequested.Raise(*user, 6); }
  void ExitMatchmaking() { MatchmakingExited.Raise(*user); }
  void Disconnect() { Disconnected.Raise(*user); }
  void ConnectToGameServer();

  // With the number of players.
  Event<User&, int> MatchRequested;
  Event<User&> MatchmakingExited;
  Event<User&> Disconnected;
  Event<User&> ConnectedToGameServer;

 private:
  std::shared_ptr<User> user;
  float gameServerConnectionDelay = 0;
};

// Stands in for the lobby's host: it takes no connections, logs every call, and plays the two reactions of
// a client that the lobby waits for.
class LobbyServerMock : public Component, public IServerAdapter {
 public:
  static void Describe(Type<LobbyServerMock>& type);

  // From here on, each user who registers gets a UserMock on this object.
  void Init(Users& users);

  void AddPlayer();
  // These two announce the first player again, from the same connection or from another.
  void AddSamePlayer();
  void AddDifferentEndpoint();

  ConnectionError InitializeServer(const HostOptions& options) override;
  void AddListener(Object&) override {}
  void RemoveListener(Object&) override {}
  void CloseConnection(Peer peer, Notify notify, int timeoutMs) override;
  bool IsUserConnected(Peer) const override { return false; }
  Endpoint EndpointOf(Peer peer) const override;
  std::optional<std::string> AccountOf(Peer peer) const override;

 private:
  struct Connection {
    Endpoint endpoint;
    std::string accountId;
  };

  void Send(Peer target, std::string_view name, const BitStream& arguments) override;
  void Send(std::span<const Peer> targets, std::string_view name, const BitStream& arguments) override;
  void React(Peer peer, std::string_view callName);
  void OnUserAdded(User& user);
  void RequestMatch(User& user, int numPlayers);
  Peer NewPeer(std::string accountId);

  Handle<Matchmaker> matchmaker;
  Handle<UserConnectionTracker> userTracker;
  std::shared_ptr<BotLoadouts> botLoadout;
  // Seconds.
  float delayTillPlayerEntersMatch = 0;

  Handle<Users> users;
  std::vector<Handle<UserMock>> mockUsers;
  std::map<Peer, Connection> connections;
};

}  // namespace vorrak
