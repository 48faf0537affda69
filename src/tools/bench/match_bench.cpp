#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <exception>
#include <numeric>
#include <thread>

#include "core/guid.h"
#include "engine/engine.h"
#include "engine/navigation/navigation.h"
#include "engine/temp_folder.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "tools/bench/bench.h"
#include "tools/bench/bench_player.h"
#include "tools/bench/local_backend.h"
#include "tools/process/child_process.h"
#include "tools/scripted_player/handshake_flood.h"
#include "tools/scripted_player/match_lineup.h"
#include "tools/scripted_player/scripted_match.h"

// Marks for a profiler, where its header is installed.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION ((void)0)
#define CALLGRIND_STOP_INSTRUMENTATION ((void)0)
#define CALLGRIND_TOGGLE_COLLECT ((void)0)
#endif

namespace vorrak {
namespace {

constexpr std::int64_t kSeed = 1;
// Neither team falls, so that every wave is played.
constexpr int kEndlessResistance = 1'000'000;
constexpr std::size_t kMostFrames = 30 * 3600;
constexpr double kCombatSeconds = 15;
constexpr double kPatienceSeconds = 180;
constexpr double kFirstFloodRate = 250;
constexpr double kMostFloodRate = 512'000;
// The flood fills the server before the player comes, and the player must be in within this.
constexpr double kFloodLeadSeconds = 2;
constexpr double kFloodPatienceSeconds = 10;

// Each measured match's server plays its recorded match this many times and is measured over all of their
// frames: one play is at the mercy of whatever else the machine did in those seconds.
constexpr int kPlays = 3;

// This thread's own, so that other programs on the machine do not count.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct PlayedMatch {
  double MatchSeconds() const { return static_cast<double>(frames.size()) * ScriptedMatch::kFrame; }
  double ServerSeconds() const { return std::reduce(frames.begin(), frames.end()); }
  double Load() const { return ServerSeconds() / MatchSeconds(); }

  // The server's seconds for each frame of the running match, in ascending order.
  std::vector<double> frames;
  // By the machine's clock.
  double serverRealSeconds = 0;
  double navigationSeconds = 0;
  double bytesPerPlayer = 0;
  std::size_t peakUnits = 0;
  // Units alive, added up over the frames of the running match.
  double unitFrames = 0;
  // Through the server, until it ended the match.
  ServerTape::Traffic traffic;
};

PlayedMatch Together(const std::vector<PlayedMatch>& plays) {
  PlayedMatch all;
  for (const PlayedMatch& play : plays) {
    all.frames.insert(all.frames.end(), play.frames.begin(), play.frames.end());
    all.serverRealSeconds += play.serverRealSeconds;
    all.navigationSeconds += play.navigationSeconds;
    all.bytesPerPlayer += play.bytesPerPlayer;
    all.peakUnits = std::max(all.peakUnits, play.peakUnits);
  }
  std::ranges::sort(all.frames);
  return all;
}

// Under a profiler, a match is looked at in samples of this many of the server's frames, one in each
// `kProfiledEvery`, so that it can be profiled whole in minutes; only the server's frames count.
constexpr std::size_t kProfiledFrames = 90;
constexpr std::size_t kProfiledEvery = 900;

// Opposite lanes play the same loadout: lanes 2k and 2k + 1 play loadout `firstLoadout` + k.
std::vector<ScriptedMatch::Seat> SeatsOf(int lanes, int firstLoadout) {
  std::vector<ScriptedMatch::Seat> seats;
  for (int lane = 0; lane < lanes; ++lane) seats.push_back({Strategy::Sensible, firstLoadout + lane / 2});
  return seats;
}

// Steps the match until its server ends it. `step` plays one frame, told its number among the running match's
// frames and whether the match runs yet, and gives the server's processor seconds in it.
template <class Step>
PlayedMatch PlayOut(ScriptedMatch& match, Step&& step) {
  const World::Scope scope(match.Server());
  TugOfWar& tugOfWar = *FindComponent<TugOfWar>();
  tugOfWar.teamAResistance = tugOfWar.teamBResistance = kEndlessResistance;
  const ServerGameLogic& logic = *FindComponent<ServerGameLogic>();
  PlayedMatch played;
  while (!logic.HasMatchEnded()) {
    if (match.IsOver() || played.frames.size() > kMostFrames)
      throw std::runtime_error("the match did not finish");
    const Stopwatch watch;
    const double seconds = step(played.frames.size(), logic.IsMatchRunning());
    if (logic.IsMatchRunning()) played.frames.push_back(seconds);
    played.serverRealSeconds += watch.Seconds();
    const std::size_t alive = ServerGameLogic::AliveUnits().size();
    if (logic.IsMatchRunning()) played.unitFrames += static_cast<double>(alive);
    played.peakUnits = std::max(played.peakUnits, alive);
  }
  played.navigationSeconds = Navigation::SecondsSpent();
  return played;
}

// Plays a match with its scripted players and records on `tape` what reaches its server, on a thread of its
// own, so that a sampling profiler can keep to the main thread's frames, which are the server's alone.
PlayedMatch Record(const std::vector<ScriptedMatch::Seat>& seats, ServerTape& tape) {
  PlayedMatch played;
  std::exception_ptr failure;
  std::thread([&] {
    try {
      ScriptedMatch match(seats, kSeed, {}, true, &tape);
      played = PlayOut(match, [&](std::size_t, bool) {
        match.StepServer();
        match.StepPlayers();
        return 0.0;
      });
      played.traffic = tape.Recorded();
      played.bytesPerPlayer = static_cast<double>(match.BytesSent()) / static_cast<double>(seats.size());
    } catch (...) {
      failure = std::current_exception();
    }
  }).join();
  if (failure) std::rethrow_exception(failure);
  return played;
}

// Plays the match recorded on `tape` again with its server alone, as a deployed server runs: no client of the
// match steps on the machine between its frames, where the players' copies of the match, one for each lane,
// would push the server's data out of the caches that the machine's cores share before every frame it is
// timed on, which costs the more the more lanes there are. Throws unless it is the same match.
PlayedMatch Replay(const std::vector<ScriptedMatch::Seat>& seats, ServerTape& tape,
                   const PlayedMatch& recorded, bool isProfiled) {
  const std::unique_ptr<ScriptedMatch> match = ScriptedMatch::ServerAlone(seats, kSeed, tape);
  PlayedMatch played = PlayOut(*match, [&](std::size_t frame, bool isRunning) {
    const std::size_t sample = frame % kProfiledEvery;
    if (isProfiled && sample == 0) CALLGRIND_START_INSTRUMENTATION;
    // The frames before the match runs, loading included, all bear the number 0 and are not its frames.
    const bool isCounted = isProfiled && isRunning && sample < kProfiledFrames;
    const double before = ProcessorSeconds();
    if (isCounted) CALLGRIND_TOGGLE_COLLECT;
    match->StepServer();
    if (isCounted) CALLGRIND_TOGGLE_COLLECT;
    const double seconds = ProcessorSeconds() - before;
    if (isProfiled && sample == kProfiledFrames - 1) CALLGRIND_STOP_INSTRUMENTATION;
    tape.CheckReplay();
    return seconds;
  });
  played.traffic = tape.Replayed();
  const auto fingerprint = [](const PlayedMatch& play) {
    return fmt::format("{} frames, {} peak units, {} unit frames, {} bytes through the server ({:016x})",
                       play.frames.size(), play.peakUnits, play.unitFrames, play.traffic.bytes,
                       play.traffic.digest);
  };
  const std::string was = fingerprint(recorded);
  const std::string is = fingerprint(played);
  if (was != is)
    throw std::runtime_error(fmt::format("the server alone played another match: {} against {}", is, was));
  played.bytesPerPlayer = recorded.bytesPerPlayer;
  std::ranges::sort(played.frames);
  return played;
}

PlayedMatch Play(int lanes, int firstLoadout = 0, bool isProfiled = false) {
  const std::vector<ScriptedMatch::Seat> seats = SeatsOf(lanes, firstLoadout);
  ServerTape tape;
  return Replay(seats, tape, Record(seats, tape), isProfiled);
}

// The real program with one player and five bots, in real time, until its first wave has been fought for a
// while.
Figures MeasureProcess() {
  const TempFolder folder;
  const std::string secret = Guid::New().ToString();
  const LocalBackend documents(folder.path, DefaultAssetFolder() / "backend");

  // Rated, so that the bots build as in a real match rather than as a practice's calm ones.
  MatchLineup lineup{.slots = {"FastMatch", "bot", "bot", "bot", "bot", "bot"}};
  std::vector<std::string> arguments = lineup.Arguments();
  arguments.emplace_back("--port=0");
  const Stopwatch watch;
  const ChildProcess server("vorrak-match", arguments,
                            {{"VORRAK_BACKEND_URL", documents.Url()}, {"VORRAK_TOKEN_KEY", secret}});
  const int port = std::stoi(server.AwaitLine("Game Server Port: "));
  const double startSeconds = watch.Seconds();

  World world({.omitsClientData = true, .log = [](LogLevel, std::string_view) {}});
  const World::Scope scope(world);
  JoinAsBench(documents.Url(), secret, lineup.slots[0], port, 6);
  MatchContext::Current().CombatStarted.Add(world,
                                            [&] { world.After(kCombatSeconds, [&] { world.Quit(); }); });
  world.After(kPatienceSeconds, [&] { world.Quit(EXIT_FAILURE); });
  if (world.Run() != EXIT_SUCCESS)
    throw std::runtime_error("the real match did not reach combat:\n" + server.Output());
  return {{"rss_mb", PeakMegabytes(server.Id())}, {"start_ms", startSeconds * 1000}};
}

// The most unfinished handshakes a second, from eight addresses of their own, through which a player still
// gets into a real match server in time, as the flood managed to send them. The rate asked for doubles until
// the player does not get in.
double FloodSurvived() {
  const TempFolder folder;
  const std::string secret = Guid::New().ToString();
  const LocalBackend documents(folder.path, DefaultAssetFolder() / "backend");
  double survived = 0;
  for (double rate = kFirstFloodRate; rate <= kMostFloodRate; rate *= 2) {
    MatchLineup lineup{.slots = {"FastMatch", "bot"}, .isPractice = true};
    std::vector<std::string> arguments = lineup.Arguments();
    arguments.emplace_back("--port=0");
    const ChildProcess server("vorrak-match", arguments,
                              {{"VORRAK_BACKEND_URL", documents.Url()}, {"VORRAK_TOKEN_KEY", secret}});
    const int port = std::stoi(server.AwaitLine("Game Server Port: "));
    const Stopwatch flooding;
    const HandshakeFlood flood({.server = {"127.0.0.1", port}, .perSecond = rate});
    std::this_thread::sleep_for(std::chrono::duration<double>(kFloodLeadSeconds));

    World world({.omitsClientData = true, .log = [](LogLevel, std::string_view) {}});
    const World::Scope scope(world);
    const ScriptedPlayer& player = JoinAsBench(documents.Url(), secret, lineup.slots[0], port, 2);
    world.On(FramePhase::Update).Add(world, [&] {
      if (player.stage >= ScriptedPlayer::Stage::Registered) world.Quit();
    });
    world.After(kFloodPatienceSeconds, [&] { world.Quit(EXIT_FAILURE); });
    if (world.Run() != EXIT_SUCCESS) break;
    survived = static_cast<double>(flood.Sent()) / flooding.Seconds();
  }
  return survived;
}

// Records the match once, then has its server alone play it `kPlays` times, measured over all of their
// frames.
PlayedMatch PlayMeasured(int lanes, int firstLoadout) {
  const std::vector<ScriptedMatch::Seat> seats = SeatsOf(lanes, firstLoadout);
  ServerTape tape;
  const PlayedMatch recorded = Record(seats, tape);
  std::vector<PlayedMatch> plays;
  for (int play = 0; play < kPlays; ++play) plays.push_back(Replay(seats, tape, recorded, false));
  return Together(plays);
}

Figures MeasureMatch() {
  const PlayedMatch six = PlayMeasured(6, 0);
  // The 3v3 plays three loadouts whose guardians cost different amounts to run, so its 1v1 yardstick is the
  // mean load of a 1v1 of each of them, each measured as the 3v3 is: the ratio then tells how the server
  // scales with lanes, not which guardians were picked.
  double twoLaneLoad = 0;
  for (int loadout = 0; loadout < 3; ++loadout) twoLaneLoad += PlayMeasured(2, loadout).Load() / 3;
  Figures figures = {{"realtime_factor", 1 / six.Load()},
                     {"frame_p99_ms", six.frames[six.frames.size() * 99 / 100] * 1000},
                     {"navigation_share", six.navigationSeconds / six.serverRealSeconds},
                     {"six_lane_ratio", six.Load() / twoLaneLoad},
                     {"client_kb_per_s", six.bytesPerPlayer / six.MatchSeconds() / 1000},
                     {"peak_units", static_cast<double>(six.peakUnits)},
                     {"minutes", six.MatchSeconds() / kPlays / 60}};
  std::ranges::copy(MeasureProcess(), std::back_inserter(figures));
  figures.push_back({"flood_handshakes_per_s", FloodSurvived()});
  return figures;
}

VORRAK_BENCH_AREA("match", MeasureMatch);

// One match of the measured ones, for a profiler:
// `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no vorrak-bench --serve match-3v3`. The
// 1v1s play the 3v3's loadouts, one each. The match is played with its players on a thread of their own
// first, then its server alone on the main thread, and only that second play is timed and profiled (a
// sampling profiler should keep to the main thread). What it prints tells two builds' matches apart, and how
// many units a lane held on a mean frame of play.
void PlayOne(int lanes, int loadout) {
  const PlayedMatch played = Play(lanes, loadout, true);
  fmt::print("frames {} peak_units {} units_per_lane {:.2f} bytes_per_player {} server_seconds {:.3f}\n",
             played.frames.size(), played.peakUnits,
             played.unitFrames / static_cast<double>(played.frames.size()) / lanes, played.bytesPerPlayer,
             played.ServerSeconds());
}

[[maybe_unused]] const bool kIsSixLaneServed = RegisterBenchServer("match-3v3", [] { PlayOne(6, 0); });
[[maybe_unused]] const bool kIsTwoLaneServed0 = RegisterBenchServer("match-1v1-0", [] { PlayOne(2, 0); });
[[maybe_unused]] const bool kIsTwoLaneServed1 = RegisterBenchServer("match-1v1-1", [] { PlayOne(2, 1); });
[[maybe_unused]] const bool kIsTwoLaneServed2 = RegisterBenchServer("match-1v1-2", [] { PlayOne(2, 2); });

}  // namespace
}  // namespace vorrak
