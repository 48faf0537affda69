// How many real 3v3 match processes this machine holds at 30 frames a second at once.
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/guid.h"
#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "tools/bench/bench.h"
#include "tools/bench/bench_player.h"
#include "tools/bench/local_backend.h"
#include "tools/process/child_process.h"
#include "tools/scripted_player/match_lineup.h"

namespace vorrak {
namespace {

constexpr int kFrameRate = 30;
// A match holds its rate when it finishes this many frames a second. Each frame of the match server ends in
// one sleep until the next is due, unless it is already late.
constexpr double kHeldFrameRate = 29;
constexpr int kMatchesPerStep = 50;
// Past this the run would hold more memory than a shared machine should give it.
constexpr int kMostMatches = 200;
// New matches are measured once they fight: their first wave comes some 46 seconds after they start.
constexpr double kSettleSeconds = 55;
constexpr double kWindowSeconds = 6;
// No step starts after this long.
constexpr double kLongestSeconds = 240;
constexpr int kPlayerThreads = 4;

// The frames that a match's main thread has slept between.
long SleepsOf(int processId) {
  std::ifstream status(fmt::format("/proc/{0}/task/{0}/status", processId));
  for (std::string word; status >> word;) {
    long count = 0;
    if (word == "voluntary_ctxt_switches:" && status >> count) return count;
  }
  return -1;
}

// Processor seconds that the process has used, its threads together.
double ProcessorSecondsOf(int processId) {
  std::ifstream stat(fmt::format("/proc/{}/stat", processId));
  std::string line;
  std::getline(stat, line);
  // The fields after the parenthesised name; user and system time are the 12th and 13th of them.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 0; i < 11; ++i) fields >> field;
  double user = 0;
  double system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Seat {
  int port = 0;
  std::string accountId;
};

// Scripted players, one world each, stepped on a thread of their own in real time.
class PlayerThread {
 public:
  PlayerThread(std::string backendUrl, std::string secret)
      : backendUrl(std::move(backendUrl)), secret(std::move(secret)), thread([this] { Loop(); }) {}

  ~PlayerThread() {
    isStopping = true;
    thread.join();
  }

  void Add(Seat seat) {
    const std::scoped_lock lock(mutex);
    pending.push_back(std::move(seat));
  }

  // The accounts whose players were turned away or lost their match, so far.
  std::vector<std::string> TurnedAway() {
    const std::scoped_lock lock(mutex);
    return turnedAway;
  }

 private:
  struct Client {
    std::unique_ptr<World> world;
    const ScriptedPlayer* player;
    std::string accountId;
    std::chrono::steady_clock::time_point last;
    bool isReported = false;
  };

  void Join(const Seat& seat, std::vector<Client>& clients) const {
    auto world = std::make_unique<World>(
        WorldOptions{.omitsClientData = true, .log = [](LogLevel, std::string_view) {}});
    const World::Scope scope(*world);
    const ScriptedPlayer& player = JoinAsBench(backendUrl, secret, seat.accountId, seat.port, 6);
    clients.push_back({std::move(world), &player, seat.accountId, std::chrono::steady_clock::now()});
  }

  void Loop() {
    using Clock = std::chrono::steady_clock;
    std::vector<Client> clients;
    Clock::time_point due = Clock::now();
    while (!isStopping) {
      std::vector<Seat> arrived;
      {
        const std::scoped_lock lock(mutex);
        arrived.swap(pending);
      }
      for (const Seat& seat : arrived) Join(seat, clients);
      for (Client& client : clients) {
        const World::Scope scope(*client.world);
        const Clock::time_point now = Clock::now();
        client.world->Step(std::chrono::duration<double>(now - std::exchange(client.last, now)).count());
        if (client.player->isCutOff && !std::exchange(client.isReported, true)) {
          const std::scoped_lock lock(mutex);
          turnedAway.push_back(client.accountId);
        }
      }
      due =
          std::max(due + std::chrono::round<Clock::duration>(std::chrono::duration<double>(1.0 / kFrameRate)),
                   Clock::now());
      std::this_thread::sleep_until(due);
    }
    for (Client& client : clients) {
      const World::Scope scope(*client.world);
      client.world.reset();
    }
  }

  const std::string backendUrl;
  const std::string secret;
  std::mutex mutex;
  std::vector<Seat> pending;
  std::vector<std::string> turnedAway;
  std::atomic<bool> isStopping = false;
  std::thread thread;
};

struct RunningMatch {
  std::unique_ptr<ChildProcess> process;
  std::string accountId;
  long sleeps = 0;
  double processorSeconds = 0;
};

// A match without its player measures nothing.
void ThrowIfAnyIsTurnedAway(const std::vector<std::unique_ptr<PlayerThread>>& players,
                            const std::vector<RunningMatch>& matches) {
  for (const auto& thread : players) {
    const std::vector<std::string> away = thread->TurnedAway();
    if (away.empty()) continue;
    const auto match = std::ranges::find(matches, away.front(), &RunningMatch::accountId);
    throw std::runtime_error(fmt::format("the player of {} lost its match:\n{}", away.front(),
                                         match == matches.end() ? "" : match->process->Output()));
  }
}

Figures MeasureCluster() {
  const TempFolder folder;
  const std::string secret = Guid::New().ToString();
  const std::string serverKey = Guid::New().ToString();
  const LocalBackend backend(folder.path, DefaultAssetFolder() / "backend", serverKey);
  const std::map<std::string, std::string> environment = {
      {"VORRAK_BACKEND_URL", backend.Url()}, {"VORRAK_TOKEN_KEY", secret}, {"VORRAK_SERVER_KEY", serverKey}};

  std::vector<std::unique_ptr<PlayerThread>> players;
  for (int i = 0; i < kPlayerThreads; ++i)
    players.push_back(std::make_unique<PlayerThread>(backend.Url(), secret));
  // Declared after the players, so that the processes stop first.
  std::vector<RunningMatch> matches;

  const Stopwatch watch;
  int held = 0;
  double slowest = 0;
  double coresPerMatch = 0;
  while (matches.size() < kMostMatches && watch.Seconds() < kLongestSeconds) {
    for (int i = 0; i < kMatchesPerStep; ++i) {
      // One person and five bots, three a side, in a rated match: a practice's calm bots leave lanes
      // emptier and can lose it early. The match reads what the person's account owns.
      const std::string accountId = backend.CreatePlayer(fmt::format("bench device {}", matches.size()));
      MatchLineup lineup{.slots = {accountId, "bot", "bot", "bot", "bot", "bot"}};
      std::vector<std::string> arguments = lineup.Arguments();
      arguments.emplace_back("--port=0");
      auto process = std::make_unique<ChildProcess>("vorrak-match", arguments, environment);
      const int port = std::stoi(process->AwaitLine("Game Server Port: "));
      players[matches.size() % players.size()]->Add({port, accountId});
      matches.push_back({std::move(process), accountId});
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    ThrowIfAnyIsTurnedAway(players, matches);

    for (RunningMatch& match : matches) {
      match.sleeps = SleepsOf(match.process->Id());
      match.processorSeconds = ProcessorSecondsOf(match.process->Id());
    }
    const Stopwatch window;
    std::this_thread::sleep_for(std::chrono::duration<double>(kWindowSeconds));
    const double seconds = window.Seconds();
    ThrowIfAnyIsTurnedAway(players, matches);
    double lowest = kInfinity;
    double highest = 0;
    double cores = 0;
    for (RunningMatch& match : matches) {
      const long sleeps = SleepsOf(match.process->Id());
      if (sleeps < 0 || match.sleeps < 0)
        throw std::runtime_error("a match ended:\n" + match.process->Output());
      const double rate = static_cast<double>(sleeps - match.sleeps) / seconds;
      lowest = std::min(lowest, rate);
      highest = std::max(highest, rate);
      cores += (ProcessorSecondsOf(match.process->Id()) - match.processorSeconds) / seconds;
    }
    fmt::print(stderr, "{} matches: {:.1f} to {:.1f} frames a second, {:.2f} processor cores in all\n",
               matches.size(), lowest, highest, cores);
    // The figures are those of the last step that held, or else of the first.
    const bool holds = lowest >= kHeldFrameRate;
    if (holds || held == 0) {
      slowest = lowest;
      coresPerMatch = cores / static_cast<double>(matches.size());
    }
    if (!holds) break;
    held = static_cast<int>(matches.size());
  }
  return {{"matches_held", static_cast<double>(held)},
          {"slowest_frame_rate", slowest},
          {"cores_per_match", coresPerMatch}};
}

VORRAK_BENCH_AREA("cluster", MeasureCluster);

}  // namespace
}  // namespace vorrak
