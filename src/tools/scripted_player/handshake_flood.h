#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "net/connection.h"

namespace vorrak {

// Asks a match server on loopback for connections that it never finishes, at a steady rate, from several
// addresses of its own (127.0.0.2 on), on a thread of its own until it is destroyed. It sends each request
// again with the cookie that the server answers, as a sender at a real address can, and acknowledges
// nothing.
class HandshakeFlood {
 public:
  struct Conditions {
    Endpoint server;
    int addresses = 8;
    double perSecond = 200;
  };

  explicit HandshakeFlood(Conditions conditions);
  ~HandshakeFlood();
  HandshakeFlood(const HandshakeFlood&) = delete;
  HandshakeFlood& operator=(const HandshakeFlood&) = delete;

  std::int64_t Sent() const { return sent; }
  std::int64_t CookiesHeard() const { return cookiesHeard; }

 private:
  void Run(Conditions conditions);

  // One for each address.
  std::vector<int> sockets;
  std::atomic<bool> stopping = false;
  std::atomic<std::int64_t> sent = 0;
  std::atomic<std::int64_t> cookiesHeard = 0;
  std::thread thread;
};

}  // namespace vorrak
