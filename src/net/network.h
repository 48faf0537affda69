#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/bit_stream.h"
#include "engine/event.h"
#include "net/connection.h"

namespace vorrak {

class GameObject;
class NetworkView;
class Template;

struct NetworkEvents {
  // Raised inside InitializeServer.
  Event<> ServerInitialized;
  Event<> ServerUninitialized;
  Event<Peer> PeerConnected;
  // Whichever side ends it, but not at a shutdown. Never raised inside CloseConnection.
  Event<Peer> PeerDisconnected;

  Event<Endpoint> ConnectedToServer;
  Event<ConnectionError> FailedToConnect;
  Event<ConnectionError> DisconnectedFromServer;
};

// The current world's match link, as its server or as one of its clients. Calls and state travel through
// a NetworkView. The link outlives scenes: whoever opens it closes it.
class Network {
 public:
  static NetworkEvents& Events();

  static ConnectionError InitializeServer(const HostOptions& options);
  // After `NoError`, exactly one of ConnectedToServer and FailedToConnect follows, unless it is given up.
  static ConnectionError Connect(const std::string& address, int port, const TokenSource& token = {});
  // Ends a client's link or an attempt at one, or shuts the server down.
  static void Disconnect(int timeoutMs = kCloseTimeoutMs);
  static void DisconnectImmediate();
  static void CloseConnection(Peer peer, Notify notify = Notify::Yes, int timeoutMs = kCloseTimeoutMs);

  // Neither holds while there is no link. A client is one from Connect on.
  static bool IsServer();
  static bool IsClient();
  static ConnectionStatus Status();
  // The number that the server gave this client; `Peer::Server()` anywhere else.
  static Peer Self();
  static int ListenPort();
  static int MaxConnections();

  // A server's clients, oldest first.
  static std::vector<Peer> Peers();
  // False for an unassigned peer, so a bot needs no test of its own.
  static bool IsConnected(Peer peer);
  // Sends at once what waits for a server's client, and tells how much has been sent to it.
  static std::uint64_t MarkSent(Peer peer);
  // Whether a server's connected client has acknowledged all that had been sent to it by `mark`.
  static bool HasDelivered(Peer peer, std::uint64_t mark);
  // These two still answer while the peer's disconnection is being reported.
  static Endpoint EndpointOf(Peer peer);
  // The account that the peer's token proved. Nothing on a server that takes no tokens.
  static std::optional<std::string> AccountOf(Peer peer);

  // Real seconds since the server opened, as nearly as this program can tell. While a link lasts it
  // never runs backwards.
  static double ServerTime();
  // A client's smoothed round trip to the server.
  static int AveragePingMs();
  // State updates a second.
  static float SendRate();
  static void SetSendRate(float perSecond);

  // Never gives an id twice, nor one low enough for a scene to use.
  static ViewId AllocateViewId();
  // Makes the object here and on every client that is connected now, under one new view id, and calls
  // OnNetworkInstantiate on each copy. The template's root has a NetworkView.
  static GameObject& Instantiate(const Template& original, Vec3 position = {}, Quat rotation = {});
  // Destroys the object at the end of the frame; when the server asks, on its clients too.
  static void Destroy(NetworkView& view);
};

}  // namespace vorrak
