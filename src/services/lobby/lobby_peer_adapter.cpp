/*
 * Wraps a LinkClient as the lobby's link: calls go down to the client, and its connection events
 * come back up as the adapter's own, with errors turned into names.
 */
#include "services/lobby/lobby_peer_adapter.h"

#include "core/log.h"
#include "engine/type_info.h"
#include "net/backend/backend_client.h"

namespace vorrak {

LobbyPeerAdapter::LobbyPeerAdapter() {
  client.Connected.Add(*this, [this] { Connected.Raise(); });
  // The reason is dropped here, so listeners learn only that the link has ended.
  client.Disconnected.Add(*this, [this](ConnectionError) { Disconnected.Raise(); });
  client.FailedToConnect.Add(*this, [this](ConnectionError error) {
    const std::string name = EnumName(error);
    Log::Message("Failed to connect to lobby : {}", name);
    FailedToConnect.Raise(name);
  });
}

std::string LobbyPeerAdapter::ConnectAsClient(const std::string& ip, int port) {
  const ConnectionError error = client.Connect(ip, port, BackendClient::Tokens(Audience::Lobby));
  // Covers only the start of the attempt; its outcome comes later through the events.
  return error == ConnectionError::NoError ? std::string() : EnumName(error);
}

void LobbyPeerAdapter::Disconnect() {
  client.Disconnect(kCloseTimeoutMs);
}

void LobbyPeerAdapter::RemoveListener(const Object& listener) {
  Log::Message("Removing listener: {}", TypeName(listener));
  client.RemoveListener(listener);
}

}  // namespace vorrak
