/*
 * Carries packets between worlds by putting each event, with a random delay, into the receiving
 * transport's queue. Join gives a world a machine and a factory for transports, which share one
 * fabric with the list of transports, the random source and the counters for ports and
 * connections. Connect looks up the listener in that list and links the two transports by pointer.
 * From then on Send and Close act on the far end directly, and its Poll hands the events out once
 * they are due.
 */
#include "net/transport/memory_network.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/random.h"
#include "engine/world.h"
#include "net/transport/transport.h"

namespace vorrak {
namespace {

constexpr int kFirstFreePort = 49152;

class MemoryTransport;

// A world's place on the network.
struct Machine {
  std::string address;
  bool isPartitioned = false;
};

Machine& MachineOf(World& world) {
  const auto& machine = world.Get<std::shared_ptr<Machine>>();
  if (!machine) throw std::logic_error("the world has not joined the network");
  return *machine;
}

bool IsLoopback(std::string_view address) {
  return address == "localhost" || address.starts_with("127.");
}

}  // namespace

struct MemoryNetwork::Fabric {
  Random random;
  double leastDelay = 0;
  double mostDelay = 0;
  std::int64_t bytesSent = 0;
  ConnectionId lastConnection = 0;
  int nextFreePort = kFirstFreePort;
  // Oldest first.
  std::vector<MemoryTransport*> transports;
};

namespace {

// Both ends know a connection by the same id, and put what they send straight into the other's queue.
class MemoryTransport final : public Transport {
 public:
  MemoryTransport(std::shared_ptr<MemoryNetwork::Fabric> network, std::shared_ptr<Machine> machine,
                  Medium medium)
      : fabric(std::move(network)), machine(std::move(machine)), medium(medium), now(Time::Real()) {
    fabric->transports.push_back(this);
  }

  ~MemoryTransport() override {
    while (!ends.empty()) Close(ends.begin()->first, 0);
    std::erase(fabric->transports, this);
  }

  ConnectionError Listen(const HostOptions& options) override {
    // Port 0 asks for a free one from a counter that all machines share, starting at 49152.
    const int wanted = options.port ? options.port : fabric->nextFreePort++;
    if (FindListener(wanted, machine->address)) return ConnectionError::CouldNotListen;
    port = wanted;
    return ConnectionError::NoError;
  }

  int Port() const override { return port; }

  ConnectionError Connect(const Endpoint& server) override {
    const ConnectionId id = ++fabric->lastConnection;
    MemoryTransport* listener = FindListener(server.port, server.address);
    // A loopback address is first matched exactly, and only then against a listener on any
    // machine.
    if (!listener && IsLoopback(server.address)) listener = FindListener(server.port, std::nullopt);
    if (!listener) {
      // A refused connection is not an error here: the caller learns of it from a Closed event in
      // a later poll.
      Receive({TransportEvent::Kind::Closed, id}, machine);
      return ConnectionError::NoError;
    }
    ends[id] = listener;
    listener->ends[id] = this;
    listener->Receive({TransportEvent::Kind::Opened, id, {}, {machine->address, fabric->nextFreePort++}},
                      machine);
    Receive({TransportEvent::Kind::Opened, id, {}, server}, listener->machine);
    return ConnectionError::NoError;
  }

  void Send(ConnectionId id, ByteSpan packet) override {
    const auto end = ends.find(id);
    if (end == ends.end()) return;
    fabric->bytesSent += std::ssize(packet);
    end->second->Receive({TransportEvent::Kind::Packet, id, {packet.begin(), packet.end()}}, machine);
  }

  void Close(ConnectionId id, double) override {
    // Drops what has not been polled yet, so this side hears nothing more of the connection. The
    // far end still gets the packets queued there before its Closed event, so no lingering is
    // needed.
    arriving.erase(id);
    const auto end = ends.extract(id);
    if (!end) return;
    end.mapped()->ends.erase(id);
    end.mapped()->Receive({TransportEvent::Kind::Closed, id}, machine);
  }

  std::vector<TransportEvent> Poll() override {
    now = Time::Real();
    std::vector<TransportEvent> events;
    for (auto& [id, queue] : arriving) {
      // Stops at the first event that is not due, which keeps the order. If the first is due at
      // 1.3 and the second at 1.1, both wait until 1.3.
      for (; !queue.empty() && HasArrived(queue.front()); queue.pop_front()) {
        events.push_back(std::move(queue.front().event));
      }
    }
    std::erase_if(arriving, [](const auto& entry) { return entry.second.empty(); });
    return events;
  }

  double Now() const override { return now; }

  void CutIfOn(const Machine& target, int serverPort) {
    if (machine.get() != &target) return;
    // Goes through a copy, because Break erases from the map.
    for (const auto& [id, other] : std::map(ends)) {
      // Port 0 cuts everything. Otherwise either end may be the one listening on that port.
      if (serverPort && serverPort != port && serverPort != other->port) continue;
      Break(id);
      other->Break(id);
    }
  }

 private:
  struct InFlight {
    TransportEvent event;
    double due = 0;
    // Shared, so that the sender's partition can still be checked after its transport has gone.
    std::shared_ptr<Machine> from;
  };

  MemoryTransport* FindListener(int wanted, std::optional<std::string_view> address) const {
    const auto found = std::ranges::find_if(fabric->transports, [&](const MemoryTransport* other) {
      return other->port == wanted && other->medium == medium &&
             (!address || other->machine->address == *address);
    });
    return found == fabric->transports.end() ? nullptr : *found;
  }

  void Receive(TransportEvent event, std::shared_ptr<Machine> from) {
    // With delays from 0.1 to 0.3, a draw of 0.5 gives 0.2. It is added to the receiver's time at
    // its last poll, not to the sender's.
    const double delay = std::lerp(fabric->leastDelay, fabric->mostDelay, fabric->random.NextDouble());
    std::deque<InFlight>& queue = arriving[event.connection];
    queue.push_back({std::move(event), now + delay, std::move(from)});
  }

  bool HasArrived(const InFlight& flight) const {
    // A partition at either end holds events back without losing them, and those overdue arrive at
    // the first poll after healing.
    return flight.due <= now && !machine->isPartitioned && !flight.from->isPartitioned;
  }

  void Break(ConnectionId id) {
    ends.erase(id);
    // Replaces the whole queue, so packets still under way are lost. The event is due at once and
    // comes from this machine, so a partition of the far end does not delay it.
    arriving[id] = {{{TransportEvent::Kind::Closed, id}, now, machine}};
  }

  std::shared_ptr<MemoryNetwork::Fabric> fabric;
  std::shared_ptr<Machine> machine;
  Medium medium;
  // The world's real time at the last poll.
  double now;
  // 0 unless it listens.
  int port = 0;
  std::map<ConnectionId, MemoryTransport*> ends;
  std::map<ConnectionId, std::deque<InFlight>> arriving;
};

}  // namespace

MemoryNetwork::MemoryNetwork(std::int64_t seed) : fabric(std::make_shared<Fabric>(Fabric{Random(seed)})) {}

void MemoryNetwork::Join(World& world, std::string address) {
  const auto machine = std::make_shared<Machine>(Machine{std::move(address)});
  world.Get<std::shared_ptr<Machine>>() = machine;
  // Transport::Create looks for this factory, so a transport made before joining would use real
  // sockets. The captured fabric outlives the MemoryNetwork for as long as the factory or a
  // transport needs it.
  world.Get<TransportOverride>().create = [fabric = fabric, machine](Medium medium) {
    return std::make_unique<MemoryTransport>(fabric, machine, medium);
  };
}

void MemoryNetwork::SetDelay(double least, double most) {
  fabric->leastDelay = least;
  fabric->mostDelay = most;
}

void MemoryNetwork::Cut(World& world, int port) {
  for (MemoryTransport* transport : fabric->transports) transport->CutIfOn(MachineOf(world), port);
}

void MemoryNetwork::Partition(World& world) {
  MachineOf(world).isPartitioned = true;
}

void MemoryNetwork::Heal(World& world) {
  MachineOf(world).isPartitioned = false;
}

std::int64_t MemoryNetwork::BytesSent() const {
  return fabric->bytesSent;
}

}  // namespace vorrak
