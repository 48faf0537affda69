#include <fcntl.h>
#include <sys/resource.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <map>
#include <unordered_map>

#include "engine/logging.h"
#include "net/transport/transport.h"

namespace vorrak {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::size_t kLengthSize = sizeof(std::uint32_t);
// The most that one connection is read in a poll, so that a flood cannot starve the others.
constexpr std::size_t kReadSize = 64 * 1024;

// A program that this one starts must not keep its sockets open.
void KeepFromChildren(int descriptor) {
  fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

void AllowManySockets() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Packets with a length in front. An idle connection holds no buffer and costs a poll nothing.
class TcpTransport final : public Transport {
 public:
  ~TcpTransport() override {
    // Closing a socket with unread data resets it, and the other end may then lose our last packets.
    error_code ignored;
    for (auto& [id, connection] : connections) connection.socket.read_some(asio::buffer(scratch), ignored);
  }

  ConnectionError Listen(const HostOptions& options) override {
    error_code error;
    const tcp::endpoint local(asio::ip::make_address(options.bindAddress, error),
                              static_cast<std::uint16_t>(options.port));
    if (error) return ConnectionError::InvalidAddress;
    try {
      acceptor = tcp::acceptor(io, local);
      acceptor.non_blocking(true);
    } catch (const boost::system::system_error&) {
      return ConnectionError::CouldNotListen;
    }
    KeepFromChildren(acceptor.native_handle());
    return ConnectionError::NoError;
  }

  int Port() const override { return acceptor.local_endpoint().port(); }

  ConnectionError Connect(const Endpoint& server) override {
    error_code error;
    const asio::ip::address numeric = asio::ip::make_address(server.address, error);
    if (!error) {
      Dial(std::vector{tcp::endpoint(numeric, static_cast<std::uint16_t>(server.port))});
    } else {
      resolver.async_resolve(server.address, std::to_string(server.port),
                             [this](error_code, const tcp::resolver::results_type& found) { Dial(found); });
    }
    return ConnectionError::NoError;
  }

  void Send(ConnectionId id, ByteSpan packet) override {
    Connection* connection = Find(id);
    if (!connection || connection->isClosing) return;
    const bool isWaiting = !connection->outbox.bytes.empty();
    connection->outbox.Word(static_cast<std::uint32_t>(packet.size())).Raw(packet);
    if (connection->outbox.bytes.size() > kMaxBacklog) {
      Drop(id, "it does not read");
    } else if (!isWaiting) {
      Write(id);
    }
  }

  void Close(ConnectionId id, double lingerSeconds) override {
    Connection* connection = Find(id);
    if (!connection || connection->isClosing) return;
    connection->isClosing = true;
    deadlines.emplace(Now() + lingerSeconds, id);
    if (connection->outbox.bytes.empty()) Write(id);
  }

  std::vector<TransportEvent> Poll() override {
    // First, so that the sockets closed since the last poll are free for the connections waiting now.
    for (const double now = Now(); !deadlines.empty() && deadlines.begin()->first <= now;) {
      connections.erase(deadlines.extract(deadlines.begin()).mapped());
    }
    AcceptWaiting();
    for (ConnectionId id : std::exchange(toRead, {})) StartRead(id);
    io.restart();
    io.poll();
    return std::exchange(events, {});
  }

 private:
  struct Connection {
    tcp::socket socket;
    Endpoint remote;
    // The start of a packet whose rest is still to come.
    Bytes inbox;
    // What the socket would not take yet.
    WireWriter outbox;
    bool isClosing = false;
  };

  Connection* Find(ConnectionId id) {
    const auto found = connections.find(id);
    return found == connections.end() ? nullptr : &found->second;
  }

  template <class Endpoints>
  void Dial(const Endpoints& candidates) {
    const auto socket = std::make_shared<tcp::socket>(io);
    asio::async_connect(*socket, candidates, [this, socket](error_code error, const tcp::endpoint& remote) {
      if (error) {
        events.push_back({TransportEvent::Kind::Closed});
      } else {
        Adopt(std::move(*socket), remote);
      }
    });
  }

  void AcceptWaiting() {
    for (int count = 0; acceptor.is_open() && count < tcp::acceptor::max_listen_connections; ++count) {
      error_code error;
      tcp::endpoint remote;
      tcp::socket socket = acceptor.accept(remote, error);
      if (error) return;
      Adopt(std::move(socket), remote);
    }
  }

  void Adopt(tcp::socket socket, const tcp::endpoint& from) {
    error_code ignored;
    socket.non_blocking(true, ignored);
    socket.set_option(tcp::no_delay(true), ignored);
    KeepFromChildren(socket.native_handle());
    const ConnectionId id = ++lastConnection;
    const Endpoint remote{from.address().to_string(), from.port()};
    connections.emplace(id, Connection{std::move(socket), remote});
    events.push_back({TransportEvent::Kind::Opened, id, {}, remote});
    toRead.push_back(id);
  }

  // Reads what is there already, and only otherwise waits: readiness is reported once for each arrival.
  void StartRead(ConnectionId id) {
    Connection* connection = Find(id);
    if (!connection) return;
    error_code error;
    const std::size_t size = connection->socket.read_some(asio::buffer(scratch), error);
    if (error == asio::error::would_block) {
      connection->socket.async_wait(tcp::socket::wait_read, [this, id](error_code) { StartRead(id); });
    } else if (error) {
      End(id);
    } else {
      toRead.push_back(id);
      if (!connection->isClosing) TakePackets(id, *connection, ByteSpan(scratch).first(size));
    }
  }

  void TakePackets(ConnectionId id, Connection& connection, ByteSpan arrived) {
    connection.inbox.insert(connection.inbox.end(), arrived.begin(), arrived.end());
    ByteSpan rest = connection.inbox;
    while (rest.size() >= kLengthSize) {
      const std::size_t size = WireReader(rest).Word();
      if (size > kMaxPacketSize) return Drop(id, "it sent an oversized packet");
      if (rest.size() < kLengthSize + size) break;
      const ByteSpan packet = rest.subspan(kLengthSize, size);
      events.push_back({TransportEvent::Kind::Packet, id, {packet.begin(), packet.end()}});
      rest = rest.subspan(kLengthSize + size);
    }
    if (rest.size() < connection.inbox.size()) connection.inbox = Bytes(rest.begin(), rest.end());
  }

  void Write(ConnectionId id) {
    Connection* connection = Find(id);
    if (!connection) return;
    Bytes& outbox = connection->outbox.bytes;
    error_code error;
    const std::size_t written = connection->socket.write_some(asio::buffer(outbox), error);
    // After a failed write, reading still takes what the other end said last and then finds the end.
    const bool isBroken = error && error != asio::error::would_block;
    if (written < outbox.size() && !isBroken) {
      outbox.erase(outbox.begin(), outbox.begin() + static_cast<std::ptrdiff_t>(written));
      connection->socket.async_wait(tcp::socket::wait_write, [this, id](error_code) { Write(id); });
      return;
    }
    outbox = Bytes();
    if (connection->isClosing) connection->socket.shutdown(tcp::socket::shutdown_send, error);
  }

  void Drop(ConnectionId id, std::string_view reason) {
    LogWarning("Dropped {}: {}", Find(id)->remote.ToString(), reason);
    End(id);
  }

  void End(ConnectionId id) {
    if (!Find(id)->isClosing) events.push_back({TransportEvent::Kind::Closed, id});
    connections.erase(id);
  }

  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  tcp::resolver resolver{io};
  std::unordered_map<ConnectionId, Connection> connections;
  // Those that are not waiting to become readable, and are read in the next poll.
  std::vector<ConnectionId> toRead;
  std::multimap<double, ConnectionId> deadlines;
  std::vector<TransportEvent> events;
  std::array<std::uint8_t, kReadSize> scratch;
  ConnectionId lastConnection = 0;
};

}  // namespace

std::unique_ptr<Transport> CreateTcpTransport() {
  AllowManySockets();
  // Not value-initialised, so that a client's read buffer takes memory only as far as it is used.
  return std::make_unique_for_overwrite<TcpTransport>();
}

}  // namespace vorrak
