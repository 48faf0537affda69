#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/call_listeners.h"
#include "net/connection.h"

namespace vorrak {

class HostLink;

// The serving end of a link of plain named calls, as the lobby and the cluster use: reliable, ordered and
// apart from the match link. It belongs to the world that is current when it opens, whose frames drive it.
class LinkServer : public Object {
 public:
  explicit LinkServer(Audience audience);
  ~LinkServer() override;

  ConnectionError Host(const HostOptions& options);
  // Tells every peer, and raises nothing.
  void Stop();
  int Port() const;

  void AddListener(Object& listener) { listeners.Add(listener); }
  void RemoveListener(const Object& listener) { listeners.Remove(listener); }

  // A call to a peer that has gone is dropped.
  template <class... Args>
  void Call(std::string_view name, Peer to, const Args&... args) {
    Send(name, {&to, 1}, BitStream::Of(args...));
  }
  template <class... Args>
  void Call(std::string_view name, std::span<const Peer> to, const Args&... args) {
    Send(name, to, BitStream::Of(args...));
  }
  void Send(std::string_view name, std::span<const Peer> to, const BitStream& arguments);

  void CloseConnection(Peer peer, Notify notify = Notify::Yes, int timeoutMs = kCloseTimeoutMs);
  bool IsConnected(Peer peer) const;
  std::vector<Peer> Peers() const;
  // These two still answer while the peer's disconnection is being reported.
  Endpoint EndpointOf(Peer peer) const;
  // The account that the peer's token proved. Nothing on a server that takes no tokens.
  std::optional<std::string> AccountOf(Peer peer) const;

  // Raised inside Host.
  Event<> Initialized;
  Event<Peer> PeerConnected;
  // For every peer that connected, whichever side ends it. Never raised inside CloseConnection.
  Event<Peer> PeerDisconnected;

 private:
  CallListeners listeners;
  std::unique_ptr<HostLink> link;
};

}  // namespace vorrak
