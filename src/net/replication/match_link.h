#pragma once

#include <map>
#include <set>

#include "net/link/client_link.h"
#include "net/link/host_link.h"
#include "net/network.h"
#include "net/network_view.h"

namespace vorrak {

// What stands behind Network and NetworkView in one world: its end of the link, its views, and the state
// that each client was last sent.
class MatchLink : public Object {
 public:
  MatchLink();

  ConnectionError Connect(const Endpoint& server, const TokenSource& token);

  void Register(NetworkView& view, ViewId id);
  Handle<NetworkView> Find(ViewId id) const;
  ViewId AllocateViewId() { return {++lastViewId.id}; }

  void Call(NetworkView& view, std::string_view name, const Recipients& to, const BitStream& arguments);
  GameObject& Instantiate(const Template& original, Vec3 position, Quat rotation);
  void Destroy(NetworkView& view);

  NetworkEvents events;
  HostLink host{kMatchLink, Audience::Match};
  ClientLink client{kMatchLink};
  float sendRate = 20;

 private:
  enum class Operation : std::uint8_t { Call, State, ForgetState, Instantiate, Destroy };

  struct SentState {
    Bytes bytes;
    double nextDue = 0;
  };

  struct ReceivedState {
    Bytes bytes;
    double sentAt = 0;
  };

  static WireWriter Begin(Operation operation, ViewId view);
  void Broadcast(const WireWriter& message);
  void Take(Peer sender, ByteSpan message);
  void SendStates();
  void SendState(NetworkView& view, std::span<const Peer> peers);
  void DeliverState(ViewId id);

  std::map<ViewId, Handle<NetworkView>> views;
  // Scenes and developer rigs number their own views below this.
  ViewId lastViewId{1000};
  double nextStateTime = 0;
  std::map<ViewId, std::map<Peer, SentState>> sentStates;
  // Kept whether or not the view exists here, because the next change builds on it.
  std::map<ViewId, ReceivedState> receivedStates;
  std::set<ViewId> undeliveredStates;
};

}  // namespace vorrak
