/*
 * Passes UDP datagrams between clients and one server, late and with losses. One thread does all
 * the forwarding: it sends what is due, waits on the sockets, and queues what arrives by the time
 * it should leave. Clients share the front socket, while each has a back socket towards the
 * server, which shows whose reply has come in. The stop flag and the counters are atomic because
 * the owner's thread uses them while the relay runs.
 */
#include "support/net/lossy_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <stdexcept>
#include <vector>

namespace vorrak {
namespace {

using Clock = std::chrono::steady_clock;

// Larger than any datagram that the match link sends.
constexpr std::size_t kLargestDatagram = 65536;
// How often the thread looks whether it should stop, when nothing arrives.
constexpr int kIdleMilliseconds = 20;

sockaddr_in AddressOf(const Endpoint& endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(endpoint.port));
  if (inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr) != 1)
    throw std::runtime_error("no IPv4 address: " + endpoint.address);
  return address;
}

// A UDP socket on a free loopback port.
int OpenSocket() {
  // Non-blocking, because Run reads each socket until it is empty and would otherwise hang on the
  // last read.
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const sockaddr_in address = AddressOf({"127.0.0.1", 0});
  if (socket < 0 || bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot open a UDP socket on loopback");
  return socket;
}

// The socket was bound to port 0, so the port that the system chose has to be asked for.
int PortOf(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

struct Datagram {
  Clock::time_point due;
  int from = -1;
  sockaddr_in to{};
  std::vector<char> bytes;

  // With std::greater this puts the datagram that is due first on top of the queue.
  bool operator>(const Datagram& other) const { return due > other.due; }
};

// Both values stay in network byte order, as they serve only to tell clients apart.
struct ClientKey {
  std::uint32_t address = 0;
  std::uint16_t port = 0;
  auto operator<=>(const ClientKey&) const = default;
};

}  // namespace

LossyRelay::LossyRelay(const Endpoint& server, Conditions conditions) : front(OpenSocket()) {
  port = PortOf(front);
  thread = std::thread([this, server, conditions] { Run(server, conditions); });
}

LossyRelay::~LossyRelay() {
  // The thread may take up to one idle wait to notice. The front socket is closed after the join
  // because the thread uses it until then, and datagrams still held are never sent.
  stopping = true;
  thread.join();
  close(front);
}

void LossyRelay::Run(Endpoint server, Conditions conditions) {
  const sockaddr_in serverAddress = AddressOf(server);
  const auto delay =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(conditions.delaySeconds));
  // One draw is made per datagram, in order of arrival and for both directions together, so the
  // seed fixes which arrivals are lost, not which contents.
  std::mt19937_64 random(conditions.seed);
  std::bernoulli_distribution isLost(conditions.loss);

  // Each client's own socket towards the server, and the client that it stands for.
  std::map<ClientKey, int> backs;
  std::map<int, sockaddr_in> clientOf;
  std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> held;
  std::vector<char> buffer(kLargestDatagram);

  const auto take = [&](int socket, sockaddr_in& sender) -> std::optional<std::vector<char>> {
    socklen_t length = sizeof sender;
    const ssize_t size =
        recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
    // Nothing is left to read. A size of zero is a real, empty datagram and is passed on.
    if (size < 0) return std::nullopt;
    return std::vector<char>(buffer.begin(), buffer.begin() + size);
  };
  const auto hold = [&](int from, const sockaddr_in& to, std::vector<char> bytes) {
    if (isLost(random)) {
      ++dropped;
      return;
    }
    held.push({Clock::now() + delay, from, to, std::move(bytes)});
  };

  while (!stopping) {
    while (!held.empty() && held.top().due <= Clock::now()) {
      // A reference into the queue, so the pop has to come after the send.
      const Datagram& datagram = held.top();
      sendto(datagram.from, datagram.bytes.data(), datagram.bytes.size(), 0,
             reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
      ++forwarded;
      held.pop();
    }

    // Built anew on each pass, so a socket opened for a new client below is polled from the next
    // pass on.
    std::vector<pollfd> sockets{{front, POLLIN, 0}};
    for (const auto& [client, back] : backs) sockets.push_back({back, POLLIN, 0});
    int wait = kIdleMilliseconds;
    if (!held.empty()) {
      // Rounded up, because 0.4 milliseconds cut to 0 would make the loop spin until the datagram
      // is due. With 200 milliseconds to go the wait is 20, and with an overdue datagram it is 0.
      const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(held.top().due - Clock::now());
      wait = std::clamp(static_cast<int>(untilDue.count()), 0, kIdleMilliseconds);
    }
    if (poll(sockets.data(), sockets.size(), wait) <= 0) continue;

    for (const pollfd& socket : sockets) {
      if (!(socket.revents & POLLIN)) continue;
      sockaddr_in sender{};
      while (std::optional<std::vector<char>> bytes = take(socket.fd, sender)) {
        if (socket.fd != front) {
          // Replies leave through the front socket, so the client sees them come from the address
          // that it sent to.
          hold(front, clientOf.at(socket.fd), std::move(*bytes));
          continue;
        }
        const ClientKey key{sender.sin_addr.s_addr, sender.sin_port};
        auto found = backs.find(key);
        if (found == backs.end()) {
          found = backs.emplace(key, OpenSocket()).first;
          clientOf[found->second] = sender;
        }
        hold(found->second, serverAddress, std::move(*bytes));
      }
    }
  }
  for (const auto& [client, back] : backs) close(back);
}

}  // namespace vorrak
