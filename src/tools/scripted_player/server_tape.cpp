/*
 * Records what a server's links and random draws gave it, then feeds the same input to another
 * server. Record wraps the world's transport factory, so that links made afterwards write their
 * results and non-empty polls to a shared tape, while a libsodium hook appends the random bytes
 * drawn in that world. Replay installs a factory whose links answer from that tape, with a fresh
 * Playback holding the read positions. The first departure from the tape stays in the Playback
 * until CheckReplay throws it. Both kinds of link share ownership of the tape, so they may outlive
 * the ServerTape.
 */
#include "tools/scripted_player/server_tape.h"

#include <fmt/format.h>
#include <sodium.h>

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/clock.h"
#include "engine/world.h"
#include "net/transport/transport.h"

namespace vorrak {
namespace {

struct Polled {
  // Of all the polls of its link, counted from 0.
  std::int64_t index = 0;
  // Lets a replay notice that it has drifted in time even when its poll count still agrees.
  std::int64_t frame = 0;
  std::vector<TransportEvent> events;
};

struct Link {
  Medium medium = Medium::Udp;
  // Empty until Listen is called, which tells a link that never listened from one whose listening
  // failed.
  std::optional<ConnectionError> listened;
  int port = 0;
  std::vector<ConnectionError> connected;
  // Only those that brought something.
  std::vector<Polled> polls;
};

// The multiplication after each packet makes the digest depend on their order, and the flipped low
// bit tells a sent packet from the same bytes received. std::hash promises equal results only
// within one run of a program, so digests are to be compared there and not stored.
void Count(ServerTape::Traffic& traffic, ByteSpan packet, bool isSent) {
  const std::string_view bytes(reinterpret_cast<const char*>(packet.data()), packet.size());
  traffic.bytes += std::ssize(packet);
  traffic.digest =
      (traffic.digest ^ std::hash<std::string_view>{}(bytes) ^ (isSent ? 1 : 0)) * 0x100000001b3u;
}

void CountReceived(ServerTape::Traffic& traffic, const std::vector<TransportEvent>& events) {
  for (const TransportEvent& event : events) {
    if (event.kind == TransportEvent::Kind::Packet) Count(traffic, event.packet, false);
  }
}

}  // namespace

// A replay's place in its tape.
struct Playback {
  std::size_t linksMade = 0;
  std::size_t randomTaken = 0;
  ServerTape::Traffic traffic;
  std::optional<std::string> failure;

  void Fail(std::string why) {
    // Later failures tend to follow from the first, so only the first is kept.
    if (!failure) failure = std::move(why);
  }
};

struct ServerTape::Tape {
  std::vector<Link> links;
  std::vector<std::uint8_t> random;
  Traffic recorded;
  std::shared_ptr<Playback> playback;
};

namespace {

// The worlds whose random bytes go onto a tape or come from one; every other draw is the system's own.
struct Drawer {
  std::shared_ptr<ServerTape::Tape> tape;
  // Null while recording.
  std::shared_ptr<Playback> playback;
};

// Guards the map and, during a draw, the tape's random bytes and the replay's position in them.
std::mutex drawersMutex;
std::map<const World*, Drawer> drawers;

// Kept in the world, so that the world stops drawing from the tape when it goes.
struct DrawerSlot {
  // Without this a later world at the same address would find the old entry and draw from its
  // tape.
  ~DrawerSlot() {
    const std::scoped_lock lock(drawersMutex);
    drawers.erase(world);
  }
  const World* world = nullptr;
};

void DrawInto(void* const buffer, const std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  const std::scoped_lock lock(drawersMutex);
  const auto drawer = drawers.find(World::CurrentIfAny());
  // A world without an entry gets system bytes and leaves no trace; a recording world gets them
  // too, but they are copied to its tape.
  if (drawer == drawers.end() || !drawer->second.playback) {
    randombytes_sysrandom_implementation.buf(buffer, size);
    if (drawer != drawers.end())
      drawer->second.tape->random.insert(drawer->second.tape->random.end(), bytes, bytes + size);
    return;
  }
  Playback& playback = *drawer->second.playback;
  const std::vector<std::uint8_t>& recorded = drawer->second.tape->random;
  // The position advances only after this check, so the subtraction cannot wrap. With 64 bytes
  // recorded and 48 taken, a draw of 32 finds 16 left: it fails the replay, but still fills the
  // buffer from the system so that the caller can go on.
  if (recorded.size() - playback.randomTaken < size) {
    playback.Fail("the server drew more random bytes than the recorded one");
    randombytes_sysrandom_implementation.buf(buffer, size);
    return;
  }
  std::copy_n(recorded.begin() + static_cast<std::ptrdiff_t>(playback.randomTaken), size, bytes);
  playback.randomTaken += size;
}

const char* DrawerName() {
  return "server tape";
}

std::uint32_t DrawWord() {
  std::uint32_t word = 0;
  DrawInto(&word, sizeof word);
  return word;
}

void Stir() {
  randombytes_sysrandom_implementation.stir();
}

// With no `uniform` of its own, libsodium builds bounded numbers from `random`, so those draws
// pass through DrawInto as well.
randombytes_implementation drawing = {.implementation_name = DrawerName,
                                      .random = DrawWord,
                                      .stir = Stir,
                                      .uniform = nullptr,
                                      .buf = DrawInto,
                                      .close = nullptr};

void DrawFor(World& world, const Drawer& drawer) {
  // Runs once per process. libsodium wants its implementation chosen before sodium_init, which
  // returns 1 when it was already initialised, hence the test for >= 0.
  static const bool kIsInstalled = randombytes_set_implementation(&drawing) == 0 && sodium_init() >= 0;
  if (!kIsInstalled) throw std::runtime_error("the random bytes of a server cannot be recorded");
  world.Get<DrawerSlot>().world = &world;
  const std::scoped_lock lock(drawersMutex);
  drawers[&world] = drawer;
}

class RecordingTransport final : public Transport {
 public:
  // The index is read from the member because the parameter has been moved from by then; this
  // relies on `tape` being declared before `link`. The size before the push is the new entry's
  // index.
  RecordingTransport(std::unique_ptr<Transport> inner, std::shared_ptr<ServerTape::Tape> tape, Medium medium)
      : inner(std::move(inner)), tape(std::move(tape)), link(this->tape->links.size()) {
    this->tape->links.push_back({.medium = medium});
  }

  ConnectionError Listen(const HostOptions& options) override {
    const ConnectionError error = inner->Listen(options);
    Recorded().listened = error;
    Recorded().port = inner->Port();
    return error;
  }

  int Port() const override { return inner->Port(); }

  ConnectionError Connect(const Endpoint& server) override {
    return Recorded().connected.emplace_back(inner->Connect(server));
  }

  void Send(ConnectionId connection, ByteSpan packet) override {
    Count(tape->recorded, packet, true);
    inner->Send(connection, packet);
  }

  void Close(ConnectionId connection, double lingerSeconds) override {
    inner->Close(connection, lingerSeconds);
  }

  std::vector<TransportEvent> Poll() override {
    std::vector<TransportEvent> events = inner->Poll();
    if (!events.empty()) {
      CountReceived(tape->recorded, events);
      // Empty polls are not stored but still counted: if polls 0 and 1 bring nothing and poll 2
      // brings a packet, the first entry has index 2.
      Recorded().polls.push_back({.index = polls, .frame = Time::Frame(), .events = events});
    }
    ++polls;
    return events;
  }

  void Flush() override { inner->Flush(); }
  void Trust(ConnectionId connection) override { inner->Trust(connection); }
  std::uint64_t SentSoFar(ConnectionId connection) const override { return inner->SentSoFar(connection); }
  bool HasDelivered(ConnectionId connection, std::uint64_t count) const override {
    return inner->HasDelivered(connection, count);
  }
  double Now() const override { return inner->Now(); }

 private:
  // Looked up by index each time, since opening another link can move the vector's elements.
  Link& Recorded() { return tape->links[link]; }

  std::unique_ptr<Transport> inner;
  std::shared_ptr<ServerTape::Tape> tape;
  std::size_t link;
  std::int64_t polls = 0;
};

// Answers as the recorded link did, at the same polls, and is deaf to what the server sends.
class ReplayedTransport final : public Transport {
 public:
  ReplayedTransport(std::shared_ptr<ServerTape::Tape> tape, std::shared_ptr<Playback> playback, Medium medium)
      : tape(std::move(tape)), playback(std::move(playback)), now(Time::Real()) {
    // Links are matched by the order in which they are opened, and the medium must agree too. On a
    // mismatch `link` stays null, and the methods below answer with errors or no events.
    const std::size_t made = this->playback->linksMade++;
    if (made < this->tape->links.size() && this->tape->links[made].medium == medium) {
      link = &this->tape->links[made];
    } else {
      this->playback->Fail(
          fmt::format("the server opened a link, its {}th, that the recorded one did not", made));
    }
  }

  ConnectionError Listen(const HostOptions&) override {
    if (!link || !link->listened) {
      playback->Fail("the server listened where the recorded one did not");
      return ConnectionError::CouldNotListen;
    }
    port = link->port;
    return *link->listened;
  }

  int Port() const override { return port; }

  ConnectionError Connect(const Endpoint&) override {
    // Recorded results are handed out in order; with two on the tape, a third call fails the
    // replay.
    if (!link || connects == link->connected.size()) {
      playback->Fail("the server connected where the recorded one did not");
      return ConnectionError::ConnectionFailed;
    }
    return link->connected[connects++];
  }

  void Send(ConnectionId, ByteSpan packet) override { Count(playback->traffic, packet, true); }
  void Close(ConnectionId, double) override {}

  std::vector<TransportEvent> Poll() override {
    // The clock moves only here, so Now gives the same answer between two polls.
    now = Time::Real();
    const std::int64_t index = polls++;
    if (!link || next == link->polls.size()) return {};
    const Polled& recorded = link->polls[next];
    // An entry with index 5 and frame 40 makes polls 0 to 4 return nothing; poll 5 delivers it at
    // frame 40, and at frame 41 fails the replay.
    if (recorded.index > index) return {};
    if (recorded.index < index || recorded.frame != Time::Frame()) {
      playback->Fail(
          fmt::format("the server left the recorded match: it polled at frame {}, the recorded one at {}",
                      Time::Frame(), recorded.frame));
      // Skips the rest of the tape, so that a server that has drifted gets no more recorded
      // events.
      next = link->polls.size();
      return {};
    }
    ++next;
    CountReceived(playback->traffic, recorded.events);
    return recorded.events;
  }

  double Now() const override { return now; }

 private:
  std::shared_ptr<ServerTape::Tape> tape;
  std::shared_ptr<Playback> playback;
  const Link* link = nullptr;
  double now;
  int port = 0;
  std::size_t connects = 0;
  std::size_t next = 0;
  std::int64_t polls = 0;
};

}  // namespace

ServerTape::ServerTape() : tape(std::make_shared<Tape>()) {}

ServerTape::~ServerTape() = default;

void ServerTape::Record(World& server) {
  if (!tape->links.empty() || !tape->random.empty()) throw std::logic_error("a tape records one server");
  auto& create = server.Get<TransportOverride>().create;
  if (!create) throw std::logic_error("a server is recorded on a network of its own");
  // The old factory is copied into the new one before being overwritten, as the recorder still
  // needs it to make the real link.
  create = [inner = create, tape = tape](Medium medium) {
    return std::make_unique<RecordingTransport>(inner(medium), tape, medium);
  };
  DrawFor(server, {.tape = tape});
}

void ServerTape::Replay(World& server) {
  // A new Playback starts again from the first link and byte; links of an earlier replay keep
  // their own.
  tape->playback = std::make_shared<Playback>();
  server.Get<TransportOverride>().create = [tape = tape, playback = tape->playback](Medium medium) {
    return std::make_unique<ReplayedTransport>(tape, playback, medium);
  };
  DrawFor(server, {.tape = tape, .playback = tape->playback});
}

void ServerTape::CheckReplay() const {
  if (tape->playback && tape->playback->failure) throw std::runtime_error(*tape->playback->failure);
}

ServerTape::Traffic ServerTape::Recorded() const {
  return tape->recorded;
}

ServerTape::Traffic ServerTape::Replayed() const {
  return tape->playback ? tape->playback->traffic : Traffic{};
}

}  // namespace vorrak
