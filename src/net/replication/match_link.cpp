#include "net/replication/match_link.h"

#include "engine/engine.h"
#include "net/link/call_dispatch.h"
#include "net/replication/state_delta.h"

namespace vorrak {
namespace {

// Lets a rate that divides the frame rate be met exactly, despite rounding.
constexpr double kTimeSlack = 1e-6;

// Takes the slot that has come, if one has. The rate is kept on average, and missed slots are not made up.
bool TakeSlot(double& nextDue, float perSecond) {
  const double now = Time::Real() + kTimeSlack;
  if (perSecond <= 0 || now < nextDue) return false;
  const double interval = 1.0 / perSecond;
  nextDue = now - nextDue < interval ? nextDue + interval : Time::Real() + interval;
  return true;
}

void DeliverCall(const NetworkView& view, std::uint32_t callHash, const BitStream& arguments,
                 const CallOrigin& origin) {
  for (const Handle<Component>& receiver : view.Host().GetComponents<Component>()) {
    if (receiver) DispatchCall(*receiver, callHash, arguments, origin);
  }
}

GameObject& MakeCopy(const Template& original, ViewId id, Vec3 position, Quat rotation) {
  GameObject& copy = Instantiate(original, {.position = position, .rotation = rotation});
  copy.GetComponent<NetworkView>()->SetId(id);
  for (const Handle<NetworkComponent>& component : copy.GetComponents<NetworkComponent>()) {
    Guarded("OnNetworkInstantiate", [&] { component->OnNetworkInstantiate(); });
  }
  return copy;
}

}  // namespace

MatchLink::MatchLink() {
  host.PeerConnected.Add(*this, [this](Peer peer) { events.PeerConnected.Raise(peer); });
  host.PeerDisconnected.Add(*this, [this](Peer peer) {
    for (auto& [view, sent] : sentStates) sent.erase(peer);
    events.PeerDisconnected.Raise(peer);
  });
  host.Received.Add(*this, &MatchLink::Take);

  client.Connected.Add(*this, [this](const Endpoint& server) { events.ConnectedToServer.Raise(server); });
  client.FailedToConnect.Add(*this, [this](ConnectionError error) { events.FailedToConnect.Raise(error); });
  client.Disconnected.Add(*this,
                          [this](ConnectionError error) { events.DisconnectedFromServer.Raise(error); });
  client.Received.Add(*this, [this](ByteSpan message) { Take(Peer::Server(), message); });

  // Subscribed before either end of the link is, so that states leave in the frame that wrote them.
  World::Current().On(FramePhase::Send).Add(*this, [this] {
    for (ViewId id : std::exchange(undeliveredStates, {})) DeliverState(id);
    if (TakeSlot(nextStateTime, sendRate)) SendStates();
  });
}

ConnectionError MatchLink::Connect(const Endpoint& server, const TokenSource& token) {
  if (host.IsOpen()) return ConnectionError::AlreadyInUse;
  const ConnectionError error = client.Connect(server, token);
  if (error == ConnectionError::NoError) {
    receivedStates.clear();
    undeliveredStates.clear();
  }
  return error;
}

void MatchLink::Register(NetworkView& view, ViewId id) {
  if (Find(view.Id()) == &view) views[view.Id()] = nullptr;
  if (id.IsAssigned()) views[id] = view;
}

Handle<NetworkView> MatchLink::Find(ViewId id) const {
  const auto found = views.find(id);
  return found == views.end() ? nullptr : found->second;
}

void MatchLink::Call(NetworkView& view, std::string_view name, const Recipients& to,
                     const BitStream& arguments) {
  const std::uint32_t callHash = CallHash(name);
  const bool isClient = Network::IsClient();
  WireWriter message = Begin(Operation::Call, view.Id());
  message.Word(callHash).Raw(arguments.Bytes());

  bool runsHere = false;
  const auto sendTo = [&](Peer peer) {
    if (peer != Peer::Server()) {
      host.Send(peer, message.bytes);
    } else if (isClient) {
      client.Send(message.bytes);
    } else {
      // A proxy whose link has ended must not start to play the server's part.
      runsHere = view.IsMine();
    }
  };
  if (const Peer* peer = std::get_if<Peer>(&to)) {
    sendTo(*peer);
  } else if (const auto* peers = std::get_if<std::vector<Peer>>(&to)) {
    std::ranges::for_each(*peers, sendTo);
  } else {
    const To group = std::get<To>(to);
    if (group == To::Server || isClient) {
      sendTo(Peer::Server());
    } else {
      Broadcast(message);
    }
    runsHere |= group == To::All;
  }
  // Last, so that what the receiver sends in its turn follows this call everywhere.
  if (runsHere) DeliverCall(view, callHash, arguments, {.sender = Network::Self(), .isLocal = true});
}

GameObject& MatchLink::Instantiate(const Template& original, Vec3 position, Quat rotation) {
  const ViewId id = AllocateViewId();
  Broadcast(
      Begin(Operation::Instantiate, id).Raw(BitStream::Of(original.Path(), position, rotation).Bytes()));
  return MakeCopy(original, id, position, rotation);
}

void MatchLink::Destroy(NetworkView& view) {
  Broadcast(Begin(Operation::Destroy, view.Id()));
  view.Host().Destroy();
}

WireWriter MatchLink::Begin(Operation operation, ViewId view) {
  // Room for a typical call or state at once: every unit's messages go out to every player many times a
  // second, and growing each one byte by byte costs more than writing it.
  constexpr std::size_t kTypicalMessage = 64;
  WireWriter message;
  message.bytes.reserve(kTypicalMessage);
  message.Tag(operation).Number(static_cast<std::uint32_t>(view.id));
  return message;
}

void MatchLink::Broadcast(const WireWriter& message) {
  for (Peer peer : host.Peers()) host.Send(peer, message.bytes);
}

void MatchLink::Take(Peer sender, ByteSpan message) {
  WireReader reader(message);
  const auto operation = reader.Tag<Operation>();
  const ViewId id{static_cast<std::int32_t>(reader.Number())};
  const Handle<NetworkView> view = Find(id);
  if (operation != Operation::Call && sender != Peer::Server())
    throw WireError("a client may only send calls");

  switch (operation) {
    case Operation::Call: {
      const std::uint32_t callHash = reader.Word();
      if (!view) return;
      return DeliverCall(*view, callHash, BitStream(reader.Rest()),
                         {.sender = sender, .isOwner = view->Owner() == sender});
    }
    case Operation::State:
      receivedStates[id].sentAt = reader.Duration();
      ApplyDelta(reader, receivedStates[id].bytes);
      return DeliverState(id);
    case Operation::ForgetState:
      receivedStates.erase(id);
      undeliveredStates.erase(id);
      return;
    case Operation::Instantiate: {
      BitStream arguments(reader.Rest());
      const Template original(arguments.Read<std::string>());
      const auto position = arguments.Read<Vec3>();
      MakeCopy(original, id, position, arguments.Read<Quat>());
      return;
    }
    case Operation::Destroy:
      if (view) view->Host().Destroy();
      return;
  }
  throw WireError("a message is of no known kind");
}

// One walk over the views: those destroyed since the last send are forgotten, the others send their state.
void MatchLink::SendStates() {
  const std::vector<Peer> peers = host.Peers();
  for (auto entry = views.begin(); entry != views.end();) {
    const auto& [id, view] = *entry;
    if (!view) {
      if (sentStates.erase(id)) Broadcast(Begin(Operation::ForgetState, id));
      entry = views.erase(entry);
      continue;
    }
    if (!peers.empty() && view->Observed() && view->IsActiveAndEnabled())
      Guarded("WriteState", [&] { SendState(*view, peers); });
    ++entry;
  }
}

void MatchLink::SendState(NetworkView& view, std::span<const Peer> peers) {
  BitStream state;
  view.Observed()->WriteState(state);
  // Looked up once for all peers, and only made for a view that is sent to someone.
  std::map<Peer, SentState>* sentToPeers = nullptr;
  for (Peer peer : peers) {
    const float rate = view.SendRateFor(peer);
    if (rate <= 0) continue;
    if (!sentToPeers) sentToPeers = &sentStates[view.Id()];
    SentState& sent = (*sentToPeers)[peer];
    if (sent.bytes == state.Bytes() || (rate < sendRate && !TakeSlot(sent.nextDue, rate))) continue;
    WireWriter message = Begin(Operation::State, view.Id());
    WriteDelta(message.Duration(host.Clock()), sent.bytes, state.Bytes());
    host.Send(peer, message.bytes);
    sent.bytes = state.Bytes();
  }
}

// Unchanged state is not sent again, so one that nothing can read yet waits until something can.
void MatchLink::DeliverState(ViewId id) {
  const Handle<NetworkView> view = Find(id);
  if (!view || !view->Observed()) {
    undeliveredStates.insert(id);
    return;
  }
  undeliveredStates.erase(id);
  const ReceivedState& state = receivedStates[id];
  BitStream stream(state.bytes);
  Guarded("ReadState", [&] { view->Observed()->ReadState(stream, state.sentAt); });
}

}  // namespace vorrak
