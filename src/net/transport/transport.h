#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "net/connection.h"
#include "net/wire.h"

namespace vorrak {

// Never given twice by one transport, and given in increasing order.
using ConnectionId = std::int64_t;

// A connection that receives a larger packet is closed.
inline constexpr std::size_t kMaxPacketSize = 256 * 1024;
// So is one whose other end leaves this much untaken.
inline constexpr std::size_t kMaxBacklog = 4 * 1024 * 1024;

enum class Medium { Udp, Tcp };

struct TransportEvent {
  enum class Kind { Opened, Packet, Closed };

  Kind kind = Kind::Closed;
  ConnectionId connection = 0;
  Bytes packet;
  // Set when it opens.
  Endpoint remote;
};

// Carries whole packets, reliably and in order, and never blocks. One transport either listens or makes
// one connection. Destroying it ends its connections, with a last try at what was sent.
class Transport {
 public:
  // Of the kind that the current world uses for that medium.
  static std::unique_ptr<Transport> Create(Medium medium);
  virtual ~Transport() = default;

  virtual ConnectionError Listen(const HostOptions& options) = 0;
  virtual int Port() const = 0;
  // After `NoError` it opens, closes or is never heard of again.
  virtual ConnectionError Connect(const Endpoint& server) = 0;

  // These two ignore a connection that has ended.
  virtual void Send(ConnectionId connection, ByteSpan packet) = 0;
  // Goes on delivering what was sent for at most that long, and reports nothing more of the connection.
  virtual void Close(ConnectionId connection, double lingerSeconds) = 0;

  // What happened since the last poll.
  virtual std::vector<TransportEvent> Poll() = 0;
  // After a frame's sends.
  virtual void Flush() {}
  // The other end has proved who it is, so it no longer counts among the strangers whose handshakes a
  // listening transport may cut short.
  virtual void Trust(ConnectionId /*connection*/) {}
  // How many packets have been sent on the connection so far, to await their delivery by.
  virtual std::uint64_t SentSoFar(ConnectionId /*connection*/) const { return 0; }
  // Whether the other end has acknowledged the first `count` packets sent to it. One that knows no such
  // thing says so once a packet has left.
  virtual bool HasDelivered(ConnectionId /*connection*/, std::uint64_t /*count*/) const { return true; }
  // The clock, in seconds, by which to judge the other end's silence.
  virtual double Now() const;
};

// Measures the other end's silence. A long frame of our own counts for little, as we were not listening.
class PatienceClock {
 public:
  void Advance(const Transport& transport);
  double Now() const { return elapsed; }

 private:
  std::optional<double> lastReading;
  double elapsed = 0;
};

// Set in a world that is not to use sockets.
struct TransportOverride {
  std::function<std::unique_ptr<Transport>(Medium)> create;
};

std::unique_ptr<Transport> CreateUdpTransport();
// This one can also make any number of connections.
std::unique_ptr<Transport> CreateTcpTransport();

}  // namespace vorrak
