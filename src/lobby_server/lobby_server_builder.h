#pragma once

#include <memory>

#include "content/settings/lobby_servers.h"
#include "engine/component.h"
#include "lobby_server/host/lobby_server_adapter.h"
#include "lobby_server/matchmaking/rooms.h"
#include "lobby_server/parties/invitations.h"
#include "lobby_server/parties/parties.h"
#include "lobby_server/users/users.h"

namespace vorrak {

class CardLeveler;
class ClusterAdapter;
class ClusterMock;
class DeckSystemSettings;
class FriendStatusTracker;
class GameServerRequestor;
class InvitationsServerHandler;
class LobbyServerMock;
class Matchmaker;
class Rewarder;
class ServerChat;
class ServerPartyHandler;
class UserConnectionTracker;
struct GameServer;

// The root of the lobby server's scene: opens the lobby, owns its registries, wires its parts together and
// carries a ready room to its match. A lobby that cannot start, or loses the cluster, ends the process.
class LobbyServerBuilder : public Component {
 public:
  static void Describe(Type<LobbyServerBuilder>& type);

  // The port that it listens on; 0 while it does not.
  int Port() const { return network.Port(); }

  Rooms rooms;
  matchmaking::Invitations invitations;
  Users users;
  Parties parties;

 private:
  void Awake() override;
  void ChooseServerInfo();
  void OpenLobby();
  void InitComponents();
  void WireHandOffs();
  void WireChatLookups();

  void OnRoomReadyForMatch(Room& room);
  void OnInstanceStarted(const GameServer& server);

  int maxNumberOfConnections = 0;
  std::shared_ptr<LobbyServers> lobbies;
  std::shared_ptr<DeckSystemSettings> deckSystemSettings;
  // Sends a ready room to the address of the local staging entry, and asks for no match server.
  bool sendLocalServer = false;
  Handle<GameServerRequestor> gameRequestor;
  Handle<ClusterAdapter> clusterAdapter;
  Handle<ServerChat> chat;
  Handle<Matchmaker> matchmaker;
  Handle<InvitationsServerHandler> invitationsHandler;
  Handle<Rewarder> rewarder;
  Handle<UserConnectionTracker> userTracker;
  Handle<FriendStatusTracker> friendStatusTracker;
  Handle<ServerPartyHandler> partyServerHandler;
  // May be left out.
  Handle<CardLeveler> cardLeveler;
  // Puts whichever doubles the scene has in the place of the network and the cluster.
  bool useTestEnvironment = false;
  Handle<LobbyServerMock> lobbyMock;
  Handle<ClusterMock> clusterMock;

  LobbyServerInfo serverInfo;
  LobbyServerAdapter network;
  Handle<IServerAdapter> lobbyServer;
};

}  // namespace vorrak
