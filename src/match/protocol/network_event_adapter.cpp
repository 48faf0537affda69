/*
 * Relays the match link's events through this component's own events of the same names, logging
 * each one first. Awake subscribes to the shared Network::Events(), so listeners here hear nothing
 * that was raised before it. The remaining methods pass straight through to Network, and the
 * outcome of a connection attempt reaches listeners through the relayed events.
 */
#include "match/protocol/network_event_adapter.h"

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(NetworkEventAdapter);

void NetworkEventAdapter::Awake() {
  NetworkEvents& link = Network::Events();
  // Inside each handler the bare event name is this component's inherited member, while `link` is
  // the source; raising the link's own event there would call the handler again.
  link.ServerInitialized.Add(*this, [this] {
    Log::Message("Server Initialized");
    ServerInitialized.Raise();
  });
  link.ServerUninitialized.Add(*this, [this] {
    Log::Message("Server Uninitialized");
    ServerUninitialized.Raise();
  });
  link.ConnectedToServer.Add(*this, [this](const Endpoint& server) {
    Log::Message("Connected to server : {}", server.ToString());
    ConnectedToServer.Raise(server);
  });
  link.FailedToConnect.Add(*this, [this](ConnectionError error) {
    Log::Message("Failed to connect to server : {}", error);
    FailedToConnect.Raise(error);
  });
  link.DisconnectedFromServer.Add(*this, [this](ConnectionError error) {
    Log::Message("Disconnected from server : {}", error);
    DisconnectedFromServer.Raise(error);
  });
  link.PeerConnected.Add(*this, [this](Peer peer) {
    Log::Message("Player connected : {}", Network::EndpointOf(peer).ToString());
    PeerConnected.Raise(peer);
  });
  link.PeerDisconnected.Add(*this, [this](Peer peer) {
    Log::Message("Player disconnected : {}", Network::EndpointOf(peer).ToString());
    PeerDisconnected.Raise(peer);
  });
}

ConnectionError NetworkEventAdapter::InitializeServer(int maximumConnections, int listenPort) {
  // The fields are named because the parameters come in the opposite order: InitializeServer(4,
  // 9999) listens on port 9999 for at most 4 connections.
  return Network::InitializeServer({.port = listenPort, .maxConnections = maximumConnections});
}

ConnectionError NetworkEventAdapter::ConnectToServer(const std::string& ip, int port) {
  return Network::Connect(ip, port);
}

void NetworkEventAdapter::Disconnect() {
  Network::Disconnect();
}

void NetworkEventAdapter::DisconnectImmediate() {
  Network::DisconnectImmediate();
}

void NetworkEventAdapter::CloseConnection(Peer player, bool sendNotification, int timeoutMs) {
  Network::CloseConnection(player, sendNotification ? Notify::Yes : Notify::No, timeoutMs);
}

}  // namespace vorrak
