#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vorrak {

class World;

// Stands in for the sockets of several worlds in one thread. Their code does not know: they listen and
// connect by address and port as ever. The same seed gives the same delays.
class MemoryNetwork {
 public:
  explicit MemoryNetwork(std::int64_t seed = 1);

  // Before the world opens a link. Its servers are found under `address`; a loopback address finds
  // whichever world listens on the port.
  void Join(World& world, std::string address = "127.0.0.1");

  // One way, in the receiver's real seconds. Packets keep their order.
  void SetDelay(double least, double most);
  // Breaks every link of that world, or only those made to that port. Both ends notice at once.
  void Cut(World& world, int port = 0);
  // Holds back all that is sent to or from that world, so that its links time out unless it is healed.
  void Partition(World& world);
  void Heal(World& world);

  // Of all packets so far.
  std::int64_t BytesSent() const;

  struct Fabric;

 private:
  std::shared_ptr<Fabric> fabric;
};

}  // namespace vorrak
