/*
 * Starts the lobby server and joins its parts. Awake picks the lobby's entry, opens the host,
 * initializes the components and then wires the events and lookups between them. The order
 * matters: OpenLobby reads the entry that ChooseServerInfo stored, and InitComponents needs the
 * host that OpenLobby chose. A step that fails throws, and Awake turns that into a log line and a
 * failing exit code. Later, a ready room goes out to the requestor, and the started match server
 * comes back through OnInstanceStarted to the room's players.
 */
#include "lobby_server/lobby_server_builder.h"

#include <cstdlib>

#include "content/settings/deck_system_settings.h"
#include "core/command_line_args_parser.h"
#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/cluster/cluster_adapter.h"
#include "lobby_server/cluster/game_server_requestor.h"
#include "lobby_server/matchmaking/matchmaker.h"
#include "lobby_server/parties/invitations_server_handler.h"
#include "lobby_server/parties/server_party_handler.h"
#include "lobby_server/rewards/card_leveler.h"
#include "lobby_server/rewards/rewarder.h"
#include "lobby_server/test_environment/cluster_mock.h"
#include "lobby_server/test_environment/lobby_server_mock.h"
#include "lobby_server/users/friend_status_tracker.h"
#include "lobby_server/users/server_chat.h"
#include "lobby_server/users/user_connection_tracker.h"
#include "net/service_access.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

constexpr int kFrameRate = 10;
constexpr int kHeadlessQuality = 4;

// A value that names no entry throws with the list of valid names, so whoever starts the server
// sees the choices in the log.
template <class Enum>
Enum ParseChoice(std::string_view key) {
  const std::string value = CommandLineArgsParser::Parse(key);
  if (const std::optional<Enum> choice = ParseEnum<Enum>(value, true)) return *choice;
  std::vector<std::string> names;
  for (const EnumEntry& entry : EnumEntries<Enum>()) names.emplace_back(entry.name);
  throw std::runtime_error(fmt::format("{}= must be one of {}", key, Join(names, ", ")));
}

// Where to listen, when that is not the address by which players know the lobby.
void ApplyListenArguments(HostOptions& options) {
  // Both arguments are optional. One that is empty leaves its option as it was, so the port from
  // the lobby's entry stands unless another is given.
  if (std::string address = CommandLineArgsParser::Parse("bindAddress"); !address.empty()) {
    options.bindAddress = std::move(address);
  }
  const std::string port = CommandLineArgsParser::Parse("port");
  if (port.empty()) return;
  // Text such as port=abc stops the start instead of falling back to the listed port unnoticed.
  if (!ParseInt(port)) throw std::runtime_error("port= must be a number");
  options.port = *ParseInt(port);
}

}  // namespace

VORRAK_TYPE(LobbyServerBuilder);

void LobbyServerBuilder::Describe(Type<LobbyServerBuilder>& type) {
  using Self = LobbyServerBuilder;
  type.Field("maxNumberOfConnections", &Self::maxNumberOfConnections)
      .Field("lobbies", &Self::lobbies)
      .Field("deckSystemSettings", &Self::deckSystemSettings)
      .Field("sendLocalServer", &Self::sendLocalServer)
      .Field("gameRequestor", &Self::gameRequestor)
      .Field("clusterAdapter", &Self::clusterAdapter)
      .Field("chat", &Self::chat)
      .Field("matchmaker", &Self::matchmaker)
      .Field("invitationsHandler", &Self::invitationsHandler)
      .Field("rewarder", &Self::rewarder)
      .Field("userTracker", &Self::userTracker)
      .Field("friendStatusTracker", &Self::friendStatusTracker)
      .Field("partyServerHandler", &Self::partyServerHandler)
      .Field("cardLeveler", &Self::cardLeveler)
      .Field("useTestEnvironment", &Self::useTestEnvironment)
      .Field("lobbyMock", &Self::lobbyMock)
      .Field("clusterMock", &Self::clusterMock);
}

void LobbyServerBuilder::Awake() {
  // Run then aims at one frame every 100 ms.
  World::Current().targetFrameRate = kFrameRate;
  try {
    ChooseServerInfo();
    DeckSystemUtility::Set(deckSystemSettings);
    OpenLobby();
    InitComponents();
    WireHandOffs();
    WireChatLookups();
  } catch (const std::exception& error) {
    // The exception stops here, and the steps after the failed one are skipped. Quit only records
    // the code, so Run still completes a frame before it returns.
    LogError("The lobby cannot start: {}", error.what());
    World::Current().Quit(EXIT_FAILURE);
  }
}

void LobbyServerBuilder::ChooseServerInfo() {
  // These defaults stand for a run that is not headless. A headless one must name both on its
  // command line, or ParseChoice throws.
  Region region = Region::Local;
  Environments environment = Environments::Staging;
  if (World& world = World::Current(); world.options.isHeadless) {
    world.qualityLevel = kHeadlessQuality;
    region = ParseChoice<Region>("Region");
    environment = ParseChoice<Environments>("DeploymentEnv");
  }
  const std::optional<LobbyServerInfo> entry = lobbies->GetBy(region, environment);
  if (!entry) throw std::runtime_error(fmt::format("no lobby is listed for {} in {}", region, environment));
  serverInfo = *entry;
  Log::Message("Deployment Environment: {}", serverInfo.environment);
}

void LobbyServerBuilder::OpenLobby() {
  HostOptions options{.port = serverInfo.port,
                      .maxConnections = maxNumberOfConnections,
                      .key = ServiceAccess::Current().KeyForTokens()};
  // Applied before the host is initialized, so the error and log lines below name the address that
  // was really used.
  if (World::Current().options.isHeadless) ApplyListenArguments(options);
  // The mock is considered before the key, so a test environment starts without one. The flag
  // alone is not enough: with no mock set, the network host is used and the key is required.
  if (useTestEnvironment && lobbyMock) {
    lobbyMock->Init(users);
    lobbyServer = lobbyMock;
  } else if (options.key) {
    lobbyServer = network;
  } else {
    throw std::runtime_error("VORRAK_TOKEN_KEY is not set, so no player could prove who they are");
  }
  const ConnectionError error = lobbyServer->InitializeServer(options);
  if (error != ConnectionError::NoError) {
    throw std::runtime_error(fmt::format("{} at {}:{}", error, options.bindAddress, options.port));
  }
  if (Port() != 0) LogInfo("Lobby listening on {}:{}", options.bindAddress, Port());
}

void LobbyServerBuilder::InitComponents() {
  IServerAdapter& lobby = *lobbyServer;
  // Each handle is dereferenced to get a plain pointer, so the scene must fill in all of these.
  // The card leveler, by contrast, may be left out and is checked below.
  for (Object* listener :
       std::initializer_list<Object*>{this, &*matchmaker, &*chat, &*userTracker, &*friendStatusTracker,
                                      &*invitationsHandler, &*partyServerHandler}) {
    lobby.AddListener(*listener);
  }
  // WireHandOffs repeats this choice and has to agree with it, or stop notices would be awaited
  // from a cluster that was never asked to start anything.
  if (useTestEnvironment && clusterMock) {
    gameRequestor->Init(*clusterMock);
  } else {
    gameRequestor->Init(*clusterAdapter);
  }
  rewarder->Init(lobby, serverInfo.timeZoneOffset, users);
  userTracker->Init(lobby, users, rooms, parties);
  friendStatusTracker->Init(users, lobby, parties, invitations);
  chat->Init(lobby, users);
  matchmaker->Init(lobby, rooms, parties, users);
  invitationsHandler->Init(lobby, users, parties, invitations);
  partyServerHandler->Init(lobby, users, *matchmaker, parties);
  if (cardLeveler) cardLeveler->Init(lobby, users, 0, 0);
}

void LobbyServerBuilder::WireHandOffs() {
  matchmaker->RoomReadyForMatch.Add(*this, &LobbyServerBuilder::OnRoomReadyForMatch);
  gameRequestor->InstanceStarted.Add(*this, &LobbyServerBuilder::OnInstanceStarted);
  IMasterServer& cluster =
      useTestEnvironment && clusterMock ? static_cast<IMasterServer&>(*clusterMock) : *clusterAdapter;
  // This is the cluster's own event for an instance that stopped. The requestor has one of the
  // same name, but raises it for a start that failed.
  cluster.InstanceStopped.Add(*this, [this](const ClusterInstance& instance) {
    userTracker->OnMatchServerStopped(instance.processId);
  });
  // Without the cluster no further match servers could be started, so losing the connection ends
  // the lobby with a failing exit code.
  const auto quit = [] { World::Current().Quit(EXIT_FAILURE); };
  clusterAdapter->Disconnected.Add(*this, quit);
  clusterAdapter->Error.Add(*this, quit);
}

void LobbyServerBuilder::WireChatLookups() {
  // The chat asks by id, and these lookups answer from the builder's registries. An id that is not
  // found gives a default peer here and an empty list for a party or room.
  chat->GetPeerForUser.Set(*this, [this](const std::string& id) {
    const std::shared_ptr<User> user = users.GetWithID(id);
    return user ? user->peer : Peer{};
  });
  chat->GetPeersInParty.Set(*this, [this](const std::string& id) {
    const std::shared_ptr<Party> party = parties.GetWithId(id);
    return party ? PeersOf(party->PartyMembers()) : std::vector<Peer>();
  });
  chat->GetPeersInRoom.Set(*this, [this](const std::string& id) {
    const std::shared_ptr<Room> room = rooms.GetWithID(id);
    return room ? room->Endpoints() : std::vector<Peer>();
  });
  chat->GetAvailabilityForUser.Set(*this, [this](const std::string& id) {
    const std::shared_ptr<User> user = users.GetWithID(id);
    // An unknown user counts as unavailable, just like one who is in a match or in matchmaking.
    return user && !user->isInMatch && !user->isInMatchmaking;
  });
}

void LobbyServerBuilder::OnRoomReadyForMatch(Room& room) {
  // Sends the players straight to the listed Local and Staging entry. No instance is requested, so
  // OnInstanceStarted does not follow and the parties' status is not changed here. The value call
  // throws if that entry is missing.
  if (sendLocalServer) {
    const LobbyServerInfo local = lobbies->GetBy(Region::Local, Environments::Staging).value();
    lobbyServer->RPC(room.Endpoints(), "ConnectToGameServer", local.ip, local.port, room.Loadouts());
    return;
  }
  // The environment's name in lower case serves as the instance type, so Staging asks the cluster
  // for "staging".
  gameRequestor->RequestGameInstance(room, ToLower(EnumName(serverInfo.environment)),
                                     serverInfo.timeZoneOffset);
}

void LobbyServerBuilder::OnInstanceStarted(const GameServer& server) {
  Log::Message("Connecting to Game Server");
  // Never null here, because the requestor raises the event only when it has found the room.
  Room& room = *server.room;
  // The process id ties the room to the match server. The stop handler in WireHandOffs later
  // passes the same id to the tracker.
  userTracker->WatchMatchServer(server.processId, server.room);
  lobbyServer->RPC(room.Endpoints(), "ConnectToGameServer", server.ip, server.port, room.Loadouts());
  for (const auto& party : room.Parties()) party->ChangeStatus(PartyStatus::InMatch);
}

}  // namespace vorrak
