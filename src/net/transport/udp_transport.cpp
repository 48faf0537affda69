#include <enet/enet.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>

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

// A listening transport holds a slot only for a connection request that carries the cookie it gave that
// address, so a sender must hear its answers. Until the link above trusts the connection it is a stranger:
// it has this long to prove itself, and when every slot is taken a stranger of the address that has most of
// them, the oldest, makes room. So a flood from a few addresses pushes out only its own. The time is the
// transport's patience, so that a long frame of its own is not held against those mid-handshake.
constexpr double kStrangerSeconds = 5;
// A cookie holds for this long and up to as long again.
constexpr double kCookieSeconds = 10;
// The answer to a request without a valid cookie, followed by the cookie. Shorter than any request, so that
// no one can make it a way to flood someone else.
constexpr std::array<enet_uint8, 4> kCookieMark = {'v', 'k', 'c', 0};
constexpr std::size_t kCookieAnswerSize = kCookieMark.size() + sizeof(enet_uint32);

class UdpTransport;
// The one whose host is being serviced on this thread, for ENet's callback.
thread_local UdpTransport* servicing = nullptr;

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
    if (!CreateHost(&*address, count)) return ConnectionError::CouldNotListen;
    isListening = true;
    crypto_shorthash_keygen(cookieKey.data());
    host->intercept = [](ENetHost* self, ENetEvent*) { return servicing->Screen(*self) ? 0 : 1; };
    return ConnectionError::NoError;
  }

  int Port() const override { return host->address.port; }

  ConnectionError Connect(const Endpoint& server) override {
    const std::optional<ENetAddress> address = Resolve(server.address, server.port);
    if (!address) return ConnectionError::InvalidAddress;
    serverAddress = *address;
    const bool started = CreateHost(nullptr, 1) && (outgoing = enet_host_connect(host, &*address, 1, 0));
    if (started)
      host->intercept = [](ENetHost* self, ENetEvent*) { return servicing->TakeCookie(*self) ? 1 : 0; };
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
    slot.unacknowledged.insert(slot.sent);
    packet->userData = new Sending{&slot, slot.sent++};
    packet->freeCallback = [](ENetPacket* done) {
      const std::unique_ptr<Sending> sending(static_cast<Sending*>(done->userData));
      sending->slot->backlog -= done->dataLength;
      sending->slot->unacknowledged.erase(sending->number);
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
      Vacate(SlotOf(peer));
    }
  }

  std::vector<TransportEvent> Poll() override {
    UdpTransport* const outer = std::exchange(servicing, this);
    ENetEvent event;
    for (std::size_t count = 0; count < kMaxEventsPerPoll && enet_host_service(host, &event, 0) > 0;
         ++count) {
      Take(event);
    }
    servicing = outer;
    if (cookie) ConnectAgain();
    if (isListening) WatchStrangers();
    std::erase_if(lingering, [this, now = Now()](const auto& entry) {
      const auto& [peer, deadline] = entry;
      if (now >= deadline) {
        enet_peer_reset(peer);
        Vacate(SlotOf(*peer));
      }
      return now >= deadline;
    });
    return std::exchange(events, {});
  }

  void Flush() override { enet_host_flush(host); }

  void Trust(ConnectionId connection) override {
    if (const auto found = peers.find(connection); found != peers.end())
      SlotOf(*found->second).isTrusted = true;
  }

  std::uint64_t SentSoFar(ConnectionId connection) const override {
    const auto found = peers.find(connection);
    return found != peers.end() ? slots[found->second->incomingPeerID].sent : 0;
  }

  // A reliable packet is freed once the other end acknowledges it.
  bool HasDelivered(ConnectionId connection, std::uint64_t count) const override {
    const auto found = peers.find(connection);
    if (found == peers.end()) return false;
    const std::set<std::uint64_t>& waiting = slots[found->second->incomingPeerID].unacknowledged;
    return waiting.empty() || *waiting.begin() >= count;
  }

 private:
  struct Slot {
    // 0 while there is none to report on.
    ConnectionId connection = 0;
    std::size_t backlog = 0;
    // Packets are numbered in the order they are sent, for as long as the slot lives.
    std::uint64_t sent = 0;
    std::set<std::uint64_t> unacknowledged;
    // Of the request that holds the slot, as it came. Empty until the slot is seen held, and again once it
    // is let go, so that nothing of one connection passes to the next, whatever its request says.
    std::optional<enet_uint32> connectID;
    double heldSince = 0;
    bool isTrusted = false;
  };

  // What a packet in flight knows of itself.
  struct Sending {
    Slot* slot;
    std::uint64_t number;
  };

  // Whether ENet may take a datagram from outside any connection, which is a request for one.
  bool Screen(const ENetHost& self) {
    ENetProtocolHeader header{};
    if (self.receivedDataLength < sizeof header.peerID) return true;
    std::memcpy(&header.peerID, self.receivedData, sizeof header.peerID);
    const enet_uint16 word = ENET_NET_TO_HOST_16(header.peerID);
    const enet_uint16 flags = word & ENET_PROTOCOL_HEADER_FLAG_MASK;
    if ((word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) !=
        ENET_PROTOCOL_MAXIMUM_PEER_ID)
      return true;
    const std::size_t headerSize =
        (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof header : sizeof header.peerID;
    ENetProtocolConnect request{};
    if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) ||
        self.receivedDataLength < headerSize + sizeof request)
      return false;
    std::memcpy(&request, self.receivedData + headerSize, sizeof request);
    if ((request.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return false;
    return Admits(self.receivedAddress, request);
  }

  bool Admits(const ENetAddress& from, const ENetProtocolConnect& request) {
    // A request sent again is ENet's to answer.
    const bool isRepeat = std::ranges::any_of(Peers(), [&](const ENetPeer& peer) {
      return peer.state != ENET_PEER_STATE_DISCONNECTED && peer.address.host == from.host &&
             peer.address.port == from.port && peer.connectID == request.connectID;
    });
    if (isRepeat) return true;
    if (!HoldsCookie(from, ENET_NET_TO_HOST_32(request.data))) {
      SendCookie(from);
      return false;
    }
    const bool isFull = std::ranges::none_of(
        Peers(), [](const ENetPeer& peer) { return peer.state == ENET_PEER_STATE_DISCONNECTED; });
    return !isFull || MakeRoom();
  }

  enet_uint32 CookieFor(const ENetAddress& address, double window) const {
    std::array<unsigned char, sizeof address.host + sizeof address.port + sizeof(std::int64_t)> input{};
    const auto count = static_cast<std::int64_t>(window);
    std::memcpy(input.data(), &address.host, sizeof address.host);
    std::memcpy(input.data() + sizeof address.host, &address.port, sizeof address.port);
    std::memcpy(input.data() + sizeof address.host + sizeof address.port, &count, sizeof count);
    std::array<unsigned char, crypto_shorthash_BYTES> hash{};
    crypto_shorthash(hash.data(), input.data(), input.size(), cookieKey.data());
    enet_uint32 cookie = 0;
    std::memcpy(&cookie, hash.data(), sizeof cookie);
    return cookie;
  }

  bool HoldsCookie(const ENetAddress& address, enet_uint32 cookie) const {
    const double window = std::floor(Now() / kCookieSeconds);
    return cookie == CookieFor(address, window) || cookie == CookieFor(address, window - 1);
  }

  void SendCookie(const ENetAddress& to) {
    std::array<enet_uint8, kCookieAnswerSize> answer{};
    std::ranges::copy(kCookieMark, answer.begin());
    const enet_uint32 cookie = ENET_HOST_TO_NET_32(CookieFor(to, std::floor(Now() / kCookieSeconds)));
    std::memcpy(answer.data() + kCookieMark.size(), &cookie, sizeof cookie);
    const ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
    enet_socket_send(host->socket, &to, &buffer, 1);
  }

  // On a client: a cookie from the server, to send the request again with. A request that already carries
  // a cookie young enough to hold is not started again: over a long round trip ENet has sent the first
  // request twice before the answer comes, and the answer to the second would otherwise cut short the
  // request that the server is accepting.
  bool TakeCookie(const ENetHost& self) {
    if (self.receivedDataLength != kCookieAnswerSize || self.receivedAddress.host != serverAddress.host ||
        self.receivedAddress.port != serverAddress.port ||
        !std::equal(kCookieMark.begin(), kCookieMark.end(), self.receivedData))
      return false;
    if (cookieTakenAt && Now() - *cookieTakenAt < kCookieSeconds) return true;
    enet_uint32 given = 0;
    std::memcpy(&given, self.receivedData + kCookieMark.size(), sizeof given);
    cookie = ENET_NET_TO_HOST_32(given);
    return true;
  }

  void ConnectAgain() {
    const enet_uint32 given = *std::exchange(cookie, std::nullopt);
    if (!outgoing || outgoing->state != ENET_PEER_STATE_CONNECTING) return;
    enet_peer_reset(outgoing);
    outgoing = enet_host_connect(host, &serverAddress, 1, given);
    cookieTakenAt = Now();
  }

  // Notes when each slot was taken, and frees those whose strangers have run out of time.
  void WatchStrangers() {
    strangersClock.Advance(*this);
    const double now = strangersClock.Now();
    for (ENetPeer& peer : Peers()) {
      Slot& slot = SlotOf(peer);
      if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
        Vacate(slot);
        continue;
      }
      if (!IsRecorded(peer)) {
        slot.connectID = peer.connectID;
        slot.heldSince = now;
        slot.isTrusted = false;
      }
      if (!slot.isTrusted && now - slot.heldSince > kStrangerSeconds) Free(peer);
    }
  }

  // Whether the slot's record is of the request that holds it now. One taken since the last poll is not yet.
  bool IsRecorded(const ENetPeer& peer) { return SlotOf(peer).connectID == peer.connectID; }

  bool IsStranger(const ENetPeer& peer) {
    return peer.state != ENET_PEER_STATE_DISCONNECTED && !(IsRecorded(peer) && SlotOf(peer).isTrusted);
  }

  bool MakeRoom() {
    std::map<enet_uint32, int> strangersAt;
    for (const ENetPeer& peer : Peers()) {
      if (IsStranger(peer)) ++strangersAt[peer.address.host];
    }
    const auto rank = [&](const ENetPeer& one) {
      const double heldSince = IsRecorded(one) ? SlotOf(one).heldSince : strangersClock.Now();
      return std::pair(strangersAt[one.address.host], -heldSince);
    };
    ENetPeer* chosen = nullptr;
    for (ENetPeer& peer : Peers()) {
      if (IsStranger(peer) && (!chosen || rank(peer) > rank(*chosen))) chosen = &peer;
    }
    if (chosen) Free(*chosen);
    return chosen != nullptr;
  }

  void Free(ENetPeer& peer) {
    Slot& slot = SlotOf(peer);
    if (peers.erase(slot.connection)) events.push_back({TransportEvent::Kind::Closed, slot.connection});
    lingering.erase(&peer);
    enet_peer_reset(&peer);
    Vacate(slot);
  }

  // Once its peer has gone. What is still to be freed of what was sent stays counted.
  static void Vacate(Slot& slot) {
    slot.connection = 0;
    slot.connectID.reset();
    slot.isTrusted = false;
  }

  std::span<ENetPeer> Peers() const { return {host->peers, host->peerCount}; }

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
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) Vacate(SlotOf(*event.peer));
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
  bool isListening = false;
  PatienceClock strangersClock;
  // A listening transport's secret for its cookies.
  std::array<unsigned char, crypto_shorthash_KEYBYTES> cookieKey{};
  // A client's: where it connects, its request, and a cookie that has come for it.
  ENetAddress serverAddress{};
  ENetPeer* outgoing = nullptr;
  std::optional<enet_uint32> cookie;
  // When the request went out again with the last cookie.
  std::optional<double> cookieTakenAt;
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
