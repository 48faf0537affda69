#include <enet/enet.h>

#include <algorithm>
#include <map>

#include "engine/logging.h"
#include "net/transport/transport.h"

namespace vorrak {
namespace {

// Room beyond the server's limit, for handshakes and for telling latecomers that it is full.
constexpr int kSpareSlots = 32;
// Longer than any link's own patience, so that the link decides.
constexpr enet_uint32 kTimeoutMs = 60'000;
// A flood must not keep the frame from going on.
constexpr std::size_t kMaxEventsPerPoll = 4096;

std::optional<ENetAddress> Resolve(const std::string& host, int port) {
  ENetAddress address{.port = static_cast<enet_uint16>(port)};
  if (enet_address_set_host(&address, host.c_str()) != 0) return std::nullopt;
  return address;
}

Endpoint EndpointOf(const ENetAddress& address) {
  char text[64] = {};
  enet_address_get_host_ip(&address, text, sizeof text);
  return {text, address.port};
}

// One reliable ENet channel for each connection.
class UdpTransport final : public Transport {
 public:
  ~UdpTransport() override {
    if (!host) return;
    // No ENet disconnection: it would make the other end discard packets that it has not yet taken.
    enet_host_flush(host);
    enet_host_destroy(host);
  }

  ConnectionError Listen(const HostOptions& options) override {
    const std::optional<ENetAddress> address = Resolve(options.bindAddress, options.port);
    if (!address) return ConnectionError::InvalidAddress;
    const int count = std::min<int>(options.maxConnections + kSpareSlots, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    return CreateHost(&*address, count) ? ConnectionError::NoError : ConnectionError::CouldNotListen;
  }

  int Port() const override { return host->address.port; }

  ConnectionError Connect(const Endpoint& server) override {
    const std::optional<ENetAddress> address = Resolve(server.address, server.port);
    if (!address) return ConnectionError::InvalidAddress;
    const bool started = CreateHost(nullptr, 1) && enet_host_connect(host, &*address, 1, 0);
    return started ? ConnectionError::NoError : ConnectionError::ConnectionFailed;
  }

  void Send(ConnectionId connection, ByteSpan bytes) override {
    const auto found = peers.find(connection);
    if (found == peers.end()) return;
    Slot& slot = SlotOf(*found->second);
    if (slot.backlog > kMaxBacklog) {
      LogWarning("Dropped {}: it does not read", EndpointOf(found->second->address).ToString());
      Close(connection, 0);
      events.push_back({TransportEvent::Kind::Closed, connection});
      return;
    }
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    slot.backlog += bytes.size();
    packet->userData = &slot;
    packet->freeCallback = [](ENetPacket* done) {
      static_cast<Slot*>(done->userData)->backlog -= done->dataLength;
    };
    if (enet_peer_send(found->second, 0, packet) != 0) enet_packet_destroy(packet);
  }

  void Close(ConnectionId connection, double lingerSeconds) override {
    const auto found = peers.extract(connection);
    if (!found) return;
    ENetPeer& peer = *found.mapped();
    SlotOf(peer).connection = 0;
    enet_host_flush(host);
    if (lingerSeconds > 0) {
      enet_peer_disconnect_later(&peer, 0);
      lingering[&peer] = Now() + lingerSeconds;
    } else {
      enet_peer_disconnect_now(&peer, 0);
    }
  }

  std::vector<TransportEvent> Poll() override {
    ENetEvent event;
    for (std::size_t count = 0; count < kMaxEventsPerPoll && enet_host_service(host, &event, 0) > 0;
         ++count) {
      Take(event);
    }
    std::erase_if(lingering, [now = Now()](const auto& entry) {
      const auto& [peer, deadline] = entry;
      if (now >= deadline) enet_peer_reset(peer);
      return now >= deadline;
    });
    return std::exchange(events, {});
  }

  void Flush() override { enet_host_flush(host); }

  // A reliable packet is freed once the other end acknowledges it.
  bool HasDelivered(ConnectionId connection) const override {
    const auto found = peers.find(connection);
    return found != peers.end() && slots[found->second->incomingPeerID].backlog == 0;
  }

 private:
  struct Slot {
    // 0 while there is none to report on.
    ConnectionId connection = 0;
    std::size_t backlog = 0;
  };

  bool CreateHost(const ENetAddress* address, int slotCount) {
    static const bool kIsReady = enet_initialize() == 0;
    host = kIsReady ? enet_host_create(address, slotCount, 1, 0, 0) : nullptr;
    if (!host) return false;
    host->maximumPacketSize = kMaxPacketSize;
    host->maximumWaitingData = kMaxBacklog;
    slots.resize(slotCount);
    return true;
  }

  Slot& SlotOf(const ENetPeer& peer) { return slots[peer.incomingPeerID]; }

  void Take(const ENetEvent& event) {
    ConnectionId& connection = SlotOf(*event.peer).connection;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      const ByteSpan bytes(event.packet->data, event.packet->dataLength);
      if (connection)
        events.push_back({TransportEvent::Kind::Packet, connection, {bytes.begin(), bytes.end()}});
      enet_packet_destroy(event.packet);
      return;
    }
    lingering.erase(event.peer);
    if (peers.erase(connection)) events.push_back({TransportEvent::Kind::Closed, connection});
    connection = 0;
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      connection = ++lastConnection;
      peers[connection] = event.peer;
      enet_peer_timeout(event.peer, 0, kTimeoutMs, kTimeoutMs);
      events.push_back({TransportEvent::Kind::Opened, connection, {}, EndpointOf(event.peer->address)});
    }
  }

  ENetHost* host = nullptr;
  std::vector<Slot> slots;
  std::map<ConnectionId, ENetPeer*> peers;
  // With the time at which to give up on each.
  std::map<ENetPeer*, double> lingering;
  std::vector<TransportEvent> events;
  ConnectionId lastConnection = 0;
};

}  // namespace

std::unique_ptr<Transport> CreateUdpTransport() {
  return std::make_unique<UdpTransport>();
}

}  // namespace vorrak
