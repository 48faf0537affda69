#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "net/connection.h"

namespace vorrak {

// Stands between UDP clients and one server on loopback, as a poor network would: it holds each datagram for
// a while and drops a share of them, drawn from its seed. Clients send to `Address()`; each of them reaches
// the server from a port of its own. It forwards on a thread of its own until it is destroyed.
class LossyRelay {
 public:
  struct Conditions {
    // How long each datagram takes in either direction.
    double delaySeconds = 0.2;
    // The share of datagrams that never arrive, from 0 to 1.
    double loss = 0.1;
    std::uint64_t seed = 1;
  };

  LossyRelay(const Endpoint& server, Conditions conditions);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  Endpoint Address() const { return {"127.0.0.1", port}; }
  std::int64_t Forwarded() const { return forwarded; }
  std::int64_t Dropped() const { return dropped; }

 private:
  void Run(Endpoint server, Conditions conditions);

  int front = -1;
  int port = 0;
  std::atomic<bool> stopping = false;
  std::atomic<std::int64_t> forwarded = 0;
  std::atomic<std::int64_t> dropped = 0;
  std::thread thread;
};

}  // namespace vorrak
