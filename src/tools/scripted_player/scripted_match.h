#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "content/team_id.h"
#include "engine/world.h"
#include "net/connect_token.h"
#include "net/transport/memory_network.h"
#include "tools/scripted_player/scripted_player.h"
#include "tools/scripted_player/server_tape.h"

namespace vorrak {

// A match of scripted players and bots in one thread, on a virtual clock and without a backend: the documents
// are read from the asset folder. The same seed plays the same match. The program must link the match server.
// A rated match asks for rewards and ratings at its end, which find no backend here: play it only to its end.
class ScriptedMatch {
 public:
  static constexpr double kFrame = 1.0 / 30;

  // How a match played to its end went.
  struct Ending {
    TEAM_ID winner = TEAM_ID::None;
    int wave = 0;
    double minutes = 0;
    int teamAResistance = 0;
    int teamBResistance = 0;
    double longestCombatSeconds = 0;
    // How often each side's heroes fell.
    int teamAHeroFalls = 0;
    int teamBHeroFalls = 0;
  };

  struct Seat {
    // Nothing for a bot.
    std::optional<Strategy> strategy;
    // An index into the bots' loadouts.
    int loadout = 0;
    // A person's lane, played through the game's own scenes in `ScreenWorld`, whatever `strategy` says.
    bool isOnScreen = false;
  };

  // Seats are by lane. The server's lines go to `serverLog`; errors of any world also to the standard error
  // stream. With a `tape`, what reaches the server is recorded on it.
  ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, LogSink serverLog = {},
                bool isPractice = true, ServerTape* tape = nullptr);
  // The on-screen seat plays in `shown`, a world of the caller's that may already have played another match.
  ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, World& shown);

  // The server of the match recorded on `tape` with these seats and seed, alone: it plays the same match
  // frame by frame, fed what the recorded one got, and has no players to step. Call `tape.CheckReplay()`
  // after its frames.
  static std::unique_ptr<ScriptedMatch> ServerAlone(const std::vector<Seat>& seats, std::int64_t seed,
                                                    ServerTape& tape, bool isPractice = true);

  // One frame of each.
  void StepServer() { server->Step(kFrame); }
  void StepPlayers();
  // Steps both until the server has ended the match; throws when it has not after an hour of the match's
  // time, or has quit without ending it.
  Ending PlayToTheEnd();
  // The server quits once the last player has left with its results.
  bool IsOver() const { return server->HasQuit(); }

  World& Server() const { return *server; }
  // The on-screen seat's world, which can reach the server and ask for its token but has nothing loaded.
  // Null without such a seat. Whoever shows it steps it, a frame of `kFrame` to each of the server's.
  World* ScreenWorld() const { return screenWorld; }
  const std::vector<Handle<ScriptedPlayer>>& Players() const { return players; }
  // In both directions.
  std::int64_t BytesSent() const { return network.BytesSent(); }

 private:
  enum class Tape { None, Record, Replay };

  ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, LogSink serverLog, World* shown,
                bool isPractice, ServerTape* tape = nullptr, Tape use = Tape::None);
  std::unique_ptr<World> MakeWorld(WorldOptions options, std::optional<ConnectToken> token = std::nullopt);
  void Connect(World& world, std::optional<ConnectToken> token);

  MemoryNetwork network;
  std::int64_t nextSeed;
  std::unique_ptr<World> server;
  std::vector<std::unique_ptr<World>> playerWorlds;
  std::unique_ptr<World> ownScreenWorld;
  World* screenWorld = nullptr;
  std::vector<Handle<ScriptedPlayer>> players;
};

}  // namespace vorrak
