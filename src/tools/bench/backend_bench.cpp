/*
 * Measures how many logins and purchases a second a local backend answers over HTTP, and sets the
 * purchases against bare commits to a database file. The title's files are written before the
 * server starts on their folder, and the crowd gets its address from the running server. Logins
 * come first, since they leave the players the sessions that the purchases then use. The
 * measurements run one after another, so that they don't compete for the machine.
 */
#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "backend/storage/database.h"
#include "engine/files.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "net/backend/backend_client.h"
#include "net/service_access.h"
#include "tools/bench/bench.h"
#include "tools/bench/local_backend.h"

namespace vorrak {
namespace {

constexpr double kSecondsEach = 3;
constexpr int kPlayers = 48;

void WriteTitle(const std::filesystem::path& folder) {
  WriteFileAtomically(folder / "rules.json", R"({"titleIds": ["vorrak"]})");
  WriteFileAtomically(folder / "title_data.json", "{}");
  WriteFileAtomically(folder / "catalog.json", R"({"version": "bench", "currencies": {"VP": 1000000000},
      "items": [{"id": "card", "stackable": true, "prices": {"VP": 1}}]})");
}

// One row in each durable commit, with the settings that the service has.
double BareCommitsPerSecond(const std::filesystem::path& file) {
  backend::Database database("sqlite:" + file.string());
  // Fails if the table exists, so the file has to be a new one.
  database.Execute("CREATE TABLE marks (mark BIGINT)");
  const Stopwatch watch;
  int commits = 0;
  while (watch.Seconds() < kSecondsEach) database.Execute("INSERT INTO marks VALUES (?)", ++commits);
  // Reads the clock again, so the last commit's overrun counts: 3000 commits in 3.01 s give about
  // 997 a second.
  return commits / watch.Seconds();
}

// Players who each send their next request over HTTP as soon as the last is answered. They are spread
// over bands with a world and a thread each, since a single thread spends more time sending and parsing
// than the service spends answering. Each player keeps its session from one measurement to the next.
class Crowd {
 public:
  explicit Crowd(const std::string& backendUrl) {
    for (auto& band : bands) band = std::make_unique<Band>(backendUrl);
  }

  template <class MakeRequest>
  double AnswersPerSecond(MakeRequest makeRequest) {
    std::atomic<int> answers = 0;
    std::mutex mutex;
    std::optional<std::string> failure;
    const Stopwatch watch;
    {
      // Leaving this block joins the threads, so the failure and the final time are read only
      // after every band has ended.
      std::vector<std::jthread> threads;
      for (auto& band : bands) {
        threads.emplace_back([&, &band = *band] {
          try {
            answers += band.AnswersWithin(watch, makeRequest);
          } catch (const std::exception& error) {
            // An exception that left the thread would end the process. When several bands fail,
            // the last message stands.
            const std::scoped_lock lock(mutex);
            failure = error.what();
          }
        });
      }
    }
    if (failure) throw std::runtime_error(*failure);
    return answers / watch.Seconds();
  }

 private:
  static constexpr int kBands = 4;

  class Band {
   public:
    explicit Band(const std::string& backendUrl) {
      const World::Scope scope(world);
      ServiceAccess::Current().backendUrl = backendUrl;
      players = std::make_unique<Players>();
    }

    ~Band() {
      // The members would outlive this scope, so the players are destroyed by hand while their
      // world is still current.
      const World::Scope scope(world);
      players.reset();
    }

    template <class MakeRequest>
    int AnswersWithin(const Stopwatch& watch, MakeRequest& makeRequest) {
      const World::Scope scope(world);
      int answers = 0;
      std::optional<backend::Error> failure;
      const auto isBusy = [](const BackendClient& player) { return player.PendingRequests() > 0; };
      // Once the time is up nothing new is sent, but pending requests are awaited, so none runs on
      // into the next measurement. A failure ends the loop at once.
      while (!failure && (watch.Seconds() < kSecondsEach || std::ranges::any_of(players->clients, isBusy))) {
        for (BackendClient& player : players->clients) {
          if (isBusy(player) || watch.Seconds() >= kSecondsEach) continue;
          player.Send(makeRequest(), {*players, [&] { ++answers; }},
                      {*players, [&](const backend::Error& error) { failure = error; }});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        world.Step(0.001);
      }
      if (failure) throw std::runtime_error(failure->Formatted());
      return answers;
    }

   private:
    struct Players : Object {
      // 48 players over 4 bands make 12 each; a count that doesn't divide evenly would lose the
      // remainder.
      std::array<BackendClient, kPlayers / kBands> clients;
    };

    World world{WorldOptions{.omitsClientData = true, .log = [](LogLevel, std::string_view) {}}};
    std::unique_ptr<Players> players;
  };

  std::array<std::unique_ptr<Band>, kBands> bands;
};

Figures MeasureBackend() {
  const TempFolder folder;
  WriteTitle(folder.path);
  const LocalBackend server(folder.path, folder.path);

  Crowd crowd(server.Url());

  // Every login is a new device's, which is the dearest kind.
  std::atomic<int> devices = 0;
  // The bands' threads share this function, so the counter is atomic and no two logins get the
  // same id.
  const double logins = crowd.AnswersPerSecond([&] {
    return backend::LoginWithDevice{.deviceId = fmt::format("device {}", ++devices), .createAccount = true};
  });
  const double purchases = crowd.AnswersPerSecond([] { return backend::Purchase{"card", "bench", "VP", 1}; });
  const double commits = BareCommitsPerSecond(folder / "bare.db");
  // With 500 purchases and 2000 bare commits a second, the ratio is 0.25.
  return {{"logins_per_s", logins},
          {"purchases_per_s", purchases},
          {"bare_commits_per_s", commits},
          {"purchase_ratio", purchases / commits}};
}

VORRAK_BENCH_AREA("backend", MeasureBackend);

}  // namespace
}  // namespace vorrak
