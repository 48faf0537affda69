#pragma once

#include <cstdint>
#include <memory>

namespace vorrak {

class World;

// What reached a match server through its links, poll by poll, and the random bytes that it drew for their
// keys, so that the same server can play the same match again with nobody at the other end: what it sends
// then goes nowhere. A replay feeds each poll what the recorded server got at that poll and fails once the
// server asks at another frame, opens other links or draws more random bytes than the recording had.
class ServerTape {
 public:
  // What a server sent and received, to tell two plays of a match apart.
  struct Traffic {
    std::int64_t bytes = 0;
    std::uint64_t digest = 0;
    bool operator==(const Traffic&) const = default;
  };

  ServerTape();
  ~ServerTape();
  ServerTape(const ServerTape&) = delete;
  ServerTape& operator=(const ServerTape&) = delete;

  // Before the server opens any link: its links carry on as before and are recorded. One server a tape.
  void Record(World& server);
  // Before the server opens any link: its links are played from the tape. A tape can be played any number of
  // times, one server at a time.
  void Replay(World& server);
  // Throws when the server being replayed has left the recorded match so far.
  void CheckReplay() const;

  Traffic Recorded() const;
  // Of the latest replay.
  Traffic Replayed() const;

  struct Tape;

 private:
  std::shared_ptr<Tape> tape;
};

}  // namespace vorrak
