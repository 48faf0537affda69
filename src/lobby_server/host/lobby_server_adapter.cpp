/*
 * Connects the lobby's host interface to a LinkServer. Peer events from the link come out as the
 * interface's own events, and calls go down to the link, with a log line for setup and listener
 * changes.
 */
#include "lobby_server/host/lobby_server_adapter.h"

#include "core/log.h"
#include "engine/type_info.h"

namespace vorrak {

LobbyServerAdapter::LobbyServerAdapter() {
  // Subscribed at construction, so nothing that the link raises while InitializeServer runs is
  // missed.
  link.Initialized.Add(*this, [this] { Initialized.Raise(); });
  link.PeerConnected.Add(*this, [this](Peer peer) { UserConnected.Raise(peer); });
  link.PeerDisconnected.Add(*this, [this](Peer peer) { UserDisconnected.Raise(peer); });
}

ConnectionError LobbyServerAdapter::InitializeServer(const HostOptions& options) {
  Log::Message("Initializing Lobby under port {}", options.port);
  // A failure is logged and returned, not thrown, so the caller decides whether to go on.
  const ConnectionError error = link.Host(options);
  if (error == ConnectionError::NoError) {
    Log::Message("Initialized Lobby Succesfully");
  } else {
    Log::Message("Error occured! : {}", error);
  }
  return error;
}

void LobbyServerAdapter::AddListener(Object& listener) {
  Log::Message("Adding listener: {}", TypeName(listener));
  link.AddListener(listener);
}

void LobbyServerAdapter::RemoveListener(Object& listener) {
  Log::Message("Removing listener: {}", TypeName(listener));
  link.RemoveListener(listener);
}

void LobbyServerAdapter::CloseConnection(Peer peer, Notify notify, int timeoutMs) {
  link.CloseConnection(peer, notify, timeoutMs);
}

void LobbyServerAdapter::Send(Peer target, std::string_view name, const BitStream& arguments) {
  // The link takes a list of targets, so the single peer is passed as a span of length one.
  link.Send(name, {&target, 1}, arguments);
}

void LobbyServerAdapter::Send(std::span<const Peer> targets, std::string_view name,
                              const BitStream& arguments) {
  link.Send(name, targets, arguments);
}

}  // namespace vorrak
