/*
 * Runs the lobby without a network by playing both its host and its clients. A developer's
 * AddPlayer makes up a peer and announces it to the connection tracker; once the user is
 * registered, OnUserAdded creates a UserMock and wires its events to the matchmaker, the tracker
 * and the host's own UserDisconnected. In the other direction, messages the lobby sends are logged
 * and passed to React, which answers two of them as a client would. Init has to come before the
 * first player, since it is what subscribes to new users.
 */
#include "lobby_server/test_environment/lobby_server_mock.h"

#include "content/bots/bot_loadouts.h"
#include "core/guid.h"
#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/matchmaking/matchmaker.h"
#include "lobby_server/users/user_connection_tracker.h"
#include "lobby_server/users/users.h"

namespace vorrak {
namespace {

constexpr std::size_t kIdLength = 5;
constexpr int kFirstPeerId = 1000;
constexpr int kClientPort = 9001;

}  // namespace

VORRAK_TYPE(UserMock);

void UserMock::Describe(Type<UserMock>& type) {
  type.Method("RequestPractice", &UserMock::RequestPractice)
      .Method("Request1v1", &UserMock::Request1v1)
      .Method("Request3v3", &UserMock::Request3v3)
      .Method("ExitMatchmaking", &UserMock::ExitMatchmaking)
      .Method("Disconnect", &UserMock::Disconnect);
}

// Has to run before any request or GetUser, which dereference the user. Sharing ownership keeps
// the user alive for this mock even after the lobby has dropped it.
void UserMock::Init(User& newUser, float delay) {
  user = newUser.shared_from_this();
  gameServerConnectionDelay = delay;
}

void UserMock::ConnectToGameServer() {
  After(gameServerConnectionDelay, [this] { ConnectedToGameServer.Raise(*user); });
}

VORRAK_TYPE(LobbyServerMock);

void LobbyServerMock::Describe(Type<LobbyServerMock>& type) {
  type.Field("matchmaker", &LobbyServerMock::matchmaker)
      .Field("userTracker", &LobbyServerMock::userTracker)
      .Field("botLoadout", &LobbyServerMock::botLoadout)
      .Field("delayTillPlayerEntersMatch", &LobbyServerMock::delayTillPlayerEntersMatch)
      .Method("AddPlayer", &LobbyServerMock::AddPlayer)
      .Method("AddSamePlayer", &LobbyServerMock::AddSamePlayer)
      .Method("AddDifferentEndpoint", &LobbyServerMock::AddDifferentEndpoint);
}

void LobbyServerMock::Init(Users& newUsers) {
  users = newUsers;
  users->UserAdded.Add(*this, &LobbyServerMock::OnUserAdded);
}

void LobbyServerMock::AddPlayer() {
  const std::string id = Guid::New().ToString().substr(0, kIdLength);
  userTracker->UserConnectedToLobby(id, "P-" + id, {NewPeer(id)});
}

// Announces the peer the user has now, so the tracker takes its same-connection path and sends no
// ping.
void LobbyServerMock::AddSamePlayer() {
  if (mockUsers.empty()) return;
  const User& first = mockUsers.front()->GetUser();
  userTracker->UserConnectedToLobby(first.id, first.name, {first.peer});
}

// The new peer belongs to the same account, so the tracker accepts the announcement and pings the
// first peer. React answers that ping, and the newcomer is then sent DenyConnection.
void LobbyServerMock::AddDifferentEndpoint() {
  if (mockUsers.empty()) return;
  const User& first = mockUsers.front()->GetUser();
  userTracker->UserConnectedToLobby(first.id, first.name, {NewPeer(first.id)});
}

ConnectionError LobbyServerMock::InitializeServer(const HostOptions&) {
  Log::Message("Mock Lobby Server Initialized");
  return ConnectionError::NoError;
}

// Only logs: the connection stays in the map and UserDisconnected is not raised.
// UserMock::Disconnect is the way to simulate a lost client.
void LobbyServerMock::CloseConnection(Peer peer, Notify, int) {
  Log::Message("Disconnecting Endpoint: {}", EndpointOf(peer).ToString());
}

Endpoint LobbyServerMock::EndpointOf(Peer peer) const {
  return connections.contains(peer) ? connections.at(peer).endpoint : Endpoint{};
}

// The tracker refuses an announced id that differs from this one, so a peer has to come from
// NewPeer before its user is announced.
std::optional<std::string> LobbyServerMock::AccountOf(Peer peer) const {
  return connections.contains(peer) ? std::optional(connections.at(peer).accountId) : std::nullopt;
}

void LobbyServerMock::Send(Peer target, std::string_view name, const BitStream&) {
  Log::Message("Mock RPC {} Sent to Endpoint: {}", name, EndpointOf(target).ToString());
  React(target, name);
}

void LobbyServerMock::Send(std::span<const Peer> targets, std::string_view name, const BitStream&) {
  std::string list;
  for (Peer target : targets) {
    const std::shared_ptr<User> user = users->GetWithPeer(target);
    // Peers without a registered user are left out of the log and get no reaction.
    if (!user) continue;
    list += fmt::format("Username: {} ID: {} Endpoint: {}\n", user->name, user->id,
                        EndpointOf(target).ToString());
    React(target, name);
  }
  Log::Message("Mock RPC {} Sent to:\n{}", name, list);
}

// Matches calls by name, so renaming either one on the lobby's side silently ends the reaction to
// it. Other calls need no answer here.
void LobbyServerMock::React(Peer peer, std::string_view callName) {
  if (callName == "LobbyPing") After(0, [this, peer] { userTracker->ReceivePing({peer}); });
  if (callName != "ConnectToGameServer") return;
  // Users are compared by address. An unregistered peer gives null, which equals no mock's user,
  // so nothing happens.
  const auto client = std::ranges::find(mockUsers, users->GetWithPeer(peer).get(),
                                        [](const Handle<UserMock>& mock) { return &mock->GetUser(); });
  if (client != mockUsers.end()) (*client)->ConnectToGameServer();
}

void LobbyServerMock::OnUserAdded(User& added) {
  UserMock& client = Host().AddComponent<UserMock>();
  client.Init(added, delayTillPlayerEntersMatch);
  client.MatchRequested.Add(*this, &LobbyServerMock::RequestMatch);
  // These handlers read user.peer when the event is raised, not now, so they follow a user who has
  // since moved to another connection.
  client.MatchmakingExited.Add(
      *this, [this](User& user) { matchmaker->UserExitedMatchmaking(user.id, {user.peer}); });
  client.Disconnected.Add(*this, [this](User& user) { UserDisconnected.Raise(user.peer); });
  client.ConnectedToGameServer.Add(
      *this, [this](User& user) { userTracker->UserStartingMatch(user.id, {user.peer}); });
  mockUsers.emplace_back(client);
}

void LobbyServerMock::RequestMatch(User& user, int numPlayers) {
  const BotLoadout* picked = botLoadout->GetRandomLoadout();
  if (!picked) return;
  using Ids = PlayerLoadoutData::Ids;
  // Bots' loadouts serve as the player's, under the user's own id and name. A request for 1 player
  // is practice and sets the first flag below; 2 and 6 leave it false.
  const PlayerLoadoutData loadout{
      .AccountID = user.id,
      .SelectedHero = picked->hero,
      .SelectedCards = Ids(picked->cards.begin(), picked->cards.end()),
      .SelectedGuardians = Ids(picked->guardians.begin(), picked->guardians.end()),
      .DisplayName = user.name};
  matchmaker->FindMatchForUser(loadout, numPlayers, numPlayers == 1, false, {user.peer});
}

Peer LobbyServerMock::NewPeer(std::string accountId) {
  // Numbers run 1000, 1001, 1002 and so on from the size of the map. They stay unique only because
  // entries are never erased.
  const Peer peer{kFirstPeerId + static_cast<int>(connections.size())};
  Random& random = Random::Shared();
  // Two peers may draw the same endpoint, which does no harm to lookups because those go by peer.
  const Endpoint endpoint{fmt::format("1.1.{}.{}", random.Range(1, 100), random.Range(1, 100)), kClientPort};
  connections[peer] = {endpoint, std::move(accountId)};
  return peer;
}

}  // namespace vorrak
