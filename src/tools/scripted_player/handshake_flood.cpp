#include "tools/scripted_player/handshake_flood.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace vorrak {
namespace {

// A server's answer to a request without a good cookie: four bytes of its own, then the cookie.
constexpr std::size_t kCookieAnswerSize = 8;
// What a real client asks for.
constexpr enet_uint32 kMtu = 1392;
constexpr enet_uint32 kWindowSize = 32768;
constexpr enet_uint32 kThrottleInterval = 5000;
constexpr enet_uint32 kThrottleStep = 2;

struct Sender {
  int socket = -1;
  enet_uint32 cookie = 0;
};

// A connection request as ENet sends it, with the time field and the cookie in its data.
std::vector<std::uint8_t> Request(enet_uint32 connectID, enet_uint32 cookie) {
  constexpr int kNoPeer = ENET_PROTOCOL_MAXIMUM_PEER_ID;
  ENetProtocolHeader header{
      .peerID = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(kNoPeer | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)),
      .sentTime = 0};
  ENetProtocolConnect connect{};
  connect.header.command = static_cast<enet_uint8>(static_cast<int>(ENET_PROTOCOL_COMMAND_CONNECT) |
                                                   ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
  connect.header.channelID = 0xFF;
  connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
  connect.incomingSessionID = connect.outgoingSessionID = 0xFF;
  connect.mtu = ENET_HOST_TO_NET_32(kMtu);
  connect.windowSize = ENET_HOST_TO_NET_32(kWindowSize);
  connect.channelCount = ENET_HOST_TO_NET_32(1);
  connect.packetThrottleInterval = ENET_HOST_TO_NET_32(kThrottleInterval);
  connect.packetThrottleAcceleration = connect.packetThrottleDeceleration =
      ENET_HOST_TO_NET_32(kThrottleStep);
  connect.connectID = connectID;
  connect.data = ENET_HOST_TO_NET_32(cookie);
  std::vector<std::uint8_t> datagram(sizeof header + sizeof connect);
  std::memcpy(datagram.data(), &header, sizeof header);
  std::memcpy(datagram.data() + sizeof header, &connect, sizeof connect);
  return datagram;
}

}  // namespace

HandshakeFlood::HandshakeFlood(Conditions conditions) {
  for (int index = 0; index < conditions.addresses; ++index) {
    const int own = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK + 1 + index)}};
    if (own >= 0) sockets.push_back(own);
    if (own < 0 || bind(own, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      for (const int made : sockets) close(made);
      throw std::runtime_error("a handshake flood cannot bind to its loopback addresses");
    }
  }
  thread = std::thread([this, conditions] { Run(conditions); });
}

HandshakeFlood::~HandshakeFlood() {
  stopping = true;
  thread.join();
  for (const int own : sockets) close(own);
}

void HandshakeFlood::Run(Conditions conditions) {
  std::vector<Sender> senders;
  for (const int own : sockets) senders.push_back({own});
  sockaddr_in server{.sin_family = AF_INET,
                     .sin_port = htons(static_cast<std::uint16_t>(conditions.server.port))};
  inet_pton(AF_INET, conditions.server.address.c_str(), &server.sin_addr);

  std::mt19937 random(1);
  const auto start = std::chrono::steady_clock::now();
  std::size_t next = 0;
  while (!stopping) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    while (static_cast<double>(sent) < elapsed * conditions.perSecond) {
      Sender& sender = senders[next++ % senders.size()];
      const std::vector<std::uint8_t> request = Request(static_cast<enet_uint32>(random()), sender.cookie);
      sendto(sender.socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&server),
             sizeof server);
      ++sent;
    }
    for (Sender& sender : senders) {
      std::uint8_t answer[ENET_PROTOCOL_MAXIMUM_MTU];
      for (ssize_t size; (size = recv(sender.socket, answer, sizeof answer, 0)) >= 0;) {
        if (static_cast<std::size_t>(size) != kCookieAnswerSize) continue;
        std::memcpy(&sender.cookie, answer + kCookieAnswerSize - sizeof sender.cookie, sizeof sender.cookie);
        sender.cookie = ENET_NET_TO_HOST_32(sender.cookie);
        ++cookiesHeard;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace vorrak
