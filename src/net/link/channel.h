// What travels on one connection.
//
//   client: Hello      protocol version, a random number, the sealed token if there is one
//   server: Challenge  a random number; or Refusal, with the reason
//   client: Proof      the first message, which only the token's true holder can seal
//   server: Welcome    the client's peer number and the server's time
//
// From the challenge on, every packet is a batch of messages. With a token it is sealed, under keys made
// from the token's secret and both random numbers, so a recording of one link is worthless on any other.
#pragma once

#include <optional>

#include "net/transport/transport.h"

namespace vorrak {

inline constexpr std::uint32_t kProtocolVersion = 1;
inline constexpr double kHandshakeSeconds = 10;
inline constexpr int kHighestPort = 65535;

enum class PacketKind : std::uint8_t { Hello, Challenge, Refusal, Batch };
enum class MessageKind : std::uint8_t { Proof, Welcome, Ping, Pong, Goodbye, Payload };

// What differs between the match link and the links of plain calls.
struct LinkProfile {
  Medium medium;
  double pingSeconds;
  // An end that hears nothing for this long gives the other up.
  double silenceSeconds;
};

inline constexpr LinkProfile kMatchLink{Medium::Udp, 1, 30};
inline constexpr LinkProfile kCallLink{Medium::Tcp, 10, 45};

// Gathers a frame's messages for one connection into packets, and opens the packets that come back.
class Channel {
 public:
  enum class Side { Server, Client };

  struct Message {
    MessageKind kind;
    Bytes body;
  };

  Channel(Transport& transport, ConnectionId connection) : transport(&transport), connection(connection) {}

  void UseKeys(Side side, const KeyBytes& linkSecret, const KeyBytes& clientRandom,
               const KeyBytes& serverRandom);

  // A message too large for a packet is logged and dropped.
  void Queue(MessageKind kind, ByteSpan body = {});
  bool HasQueued() const { return !batch.bytes.empty(); }
  void Flush();
  // Sends what is queued first.
  void Close(Notify notify, int timeoutMs);

  // Takes a batch after its PacketKind. Throws WireError for one that is malformed or not the next sealed.
  std::vector<Message> Open(ByteSpan packet);

  ConnectionId Connection() const { return connection; }

 private:
  struct Direction {
    KeyBytes key;
    std::uint64_t count = 0;
  };

  Transport* transport;
  ConnectionId connection;
  WireWriter batch;
  std::optional<Direction> outgoing;
  std::optional<Direction> incoming;
};

}  // namespace vorrak
