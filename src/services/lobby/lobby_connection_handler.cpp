/*
 * Picks a lobby address by region, opens the link through an adapter and passes the adapter's
 * events on to the rest of the client. Awake settles the region and with it the address that
 * Connect uses later. One flag, set when a disconnect is asked for, decides whether the end of the
 * link is announced. Calls from the server can also refuse the link or trim the list of party
 * members kept for a match.
 */
#include "services/lobby/lobby_connection_handler.h"

#include "core/log.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "services/lobby/lobby_peer_adapter.h"

namespace vorrak {
namespace {

// The player's chosen region, by its member's name.
constexpr auto kRegionKey = "Region";

}  // namespace

VORRAK_TYPE(LobbyConnectionHandler);

void LobbyConnectionHandler::Describe(Type<LobbyConnectionHandler>& type) {
  type.Field("forceRegion", &LobbyConnectionHandler::forceRegion)
      .Field("region", &LobbyConnectionHandler::region)
      .Field("lobbies", &LobbyConnectionHandler::lobbies)
      .Method("ReconnectToLobby", &LobbyConnectionHandler::ReconnectToLobby)
      .Method("ForceDisconnect", &LobbyConnectionHandler::ForceDisconnect)
      .Call("LobbyPing", &LobbyConnectionHandler::LobbyPing, From::Server)
      .Call("DenyConnection", &LobbyConnectionHandler::DenyConnection, From::Server)
      .Call("UserLeftParty", &LobbyConnectionHandler::ForgetFromBeforeTheMatch, From::Server)
      .Call("OnUserKicked", &LobbyConnectionHandler::ForgetFromBeforeTheMatch, From::Server)
      .Call("OnPartyClosed", &LobbyConnectionHandler::OnPartyClosed, From::Server);
}

LobbyConnectionHandler::LobbyConnectionHandler() : adapter(std::make_unique<LobbyPeerAdapter>()) {
  adapter->Connected.Add(*this, &LobbyConnectionHandler::OnConnected);
  adapter->Disconnected.Add(*this, &LobbyConnectionHandler::OnDisconnected);
  adapter->FailedToConnect.Add(*this, &LobbyConnectionHandler::OnFailedToConnect);
}

LobbyConnectionHandler::~LobbyConnectionHandler() = default;

void LobbyConnectionHandler::Awake() {
  adapter->AddListener(*this);
  // Going through SetRegion writes a forced or default region to the preferences too, so it counts
  // as the stored one in the next run.
  SetRegion(StartingRegion());
}

// The forced region wins, then the stored name, then the lobbies' default, then the field. A
// stored name that matches no member of Region falls through to the default instead of failing.
Region LobbyConnectionHandler::StartingRegion() const {
  const std::string stored = Prefs::GetString(kRegionKey);
  if (forceRegion) return region;
  if (const std::optional<Region> named = ParseEnum<Region>(stored)) return *named;
  return lobbies ? lobbies->defaultRegion : region;
}

ConnectionStatus LobbyConnectionHandler::Status() const {
  return adapter ? adapter->Status() : ConnectionStatus::Disconnected;
}

void LobbyConnectionHandler::SetRegion(Region chosen) {
  currentRegion = chosen;
  Prefs::SetString(kRegionKey, EnumName(chosen));
  ChangeRegion(chosen);
}

void LobbyConnectionHandler::ChangeRegion(Region chosen) {
  currentRegion = chosen;
  serverInfo = lobbies ? lobbies->GetBy(chosen, DeploymentEnvironment::CurrentEnviroment()) : std::nullopt;
}

bool LobbyConnectionHandler::Connect() {
  // True, here and below, means that a link exists or is being tried. The outcome of an attempt
  // comes later, with Connected or FailedToConnect.
  if (IsConnected() || IsConnecting()) return true;
  // A region without a lobby in this deployment.
  if (!serverInfo) {
    Log::Message("Failed to connect. No reason found");
    FailedToConnect.Raise("Could not connect.");
    return false;
  }
  Log::Message("Connecting {} : {}", serverInfo->ip, serverInfo->port);
  const std::string error = adapter->ConnectAsClient(serverInfo->ip, serverInfo->port);
  if (error.empty()) return true;
  Log::Message("Failed to connect.  Reason : {}", error);
  statusMessages = error;
  FailedToConnect.Raise(error);
  return false;
}

void LobbyConnectionHandler::Disconnect(bool dontRaiseDisconnectEvent) {
  if (!IsConnected()) return;
  Log::Message("Disconnecting from lobby");
  // Set before the adapter is told, so that OnDisconnected reads the right value even if it runs
  // within that call.
  willNotRaiseDisconnectEvent = dontRaiseDisconnectEvent;
  adapter->Disconnect();
}

void LobbyConnectionHandler::ReconnectToLobby() {
  if (IsConnected() || IsConnecting()) return;
  Log::Message("Reconnect");
  Connect();
  willNotRaiseDisconnectEvent = false;
}

void LobbyConnectionHandler::AddListener(Object& listener) {
  adapter->AddListener(listener);
}

void LobbyConnectionHandler::RemoveListener(const Object& listener) {
  adapter->RemoveListener(listener);
}

void LobbyConnectionHandler::Send(std::string_view name, const BitStream& arguments) {
  adapter->RPC(name, arguments);
}

void LobbyConnectionHandler::OnConnected() {
  Log::Message("Connected to Lobby");
  statusMessages = "Connected!";
  willNotRaiseDisconnectEvent = false;
  Connected.Raise();
}

void LobbyConnectionHandler::OnDisconnected() {
  Log::Message("Disconnected from Lobby");
  // The flag is left as it is here. OnConnected and ReconnectToLobby clear it, so one silent
  // disconnect does not mute the loss of the next link.
  if (!willNotRaiseDisconnectEvent) Disconnected.Raise();
}

void LobbyConnectionHandler::OnFailedToConnect(const std::string& reason) {
  Log::Warning("Failed to connect to lobby server");
  FailedToConnect.Raise(reason);
}

void LobbyConnectionHandler::LobbyPing() {
  adapter->RPC("ReceivePing", BitStream());
}

void LobbyConnectionHandler::ForgetFromBeforeTheMatch(const std::string& userID) {
  std::erase_if(PartyBeforeTheMatch,
                [&](const LobbyPartyMember& member) { return member.accountID == userID; });
}

void LobbyConnectionHandler::DenyConnection() {
  // Disconnecting silently leaves listeners with one event, FailedToConnect with its own reason,
  // and not a Disconnected as well.
  Disconnect(true);
  FailedToConnect.Raise(kAlreadyConnected);
}

}  // namespace vorrak
