#include <fmt/format.h>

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
  database.Execute("CREATE TABLE marks (mark BIGINT)");
  const Stopwatch watch;
  int commits = 0;
  while (watch.Seconds() < kSecondsEach) database.Execute("INSERT INTO marks VALUES (?)", ++commits);
  return commits / watch.Seconds();
}

// Players who each send their next request over HTTP as soon as the last is answered.
class Crowd : public Object {
 public:
  template <class MakeRequest>
  double AnswersPerSecond(MakeRequest makeRequest) {
    const Stopwatch watch;
    int answers = 0;
    std::optional<backend::Error> failure;
    const auto isBusy = [](const BackendClient& player) { return player.PendingRequests() > 0; };
    while (!failure && (watch.Seconds() < kSecondsEach || std::ranges::any_of(players, isBusy))) {
      for (BackendClient& player : players) {
        if (isBusy(player) || watch.Seconds() >= kSecondsEach) continue;
        player.Send(makeRequest(), {*this, [&] { ++answers; }},
                    {*this, [&](const backend::Error& error) { failure = error; }});
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      World::Current().Step(0.001);
    }
    if (failure) throw std::runtime_error(failure->Formatted());
    return answers / watch.Seconds();
  }

 private:
  std::array<BackendClient, kPlayers> players;
};

Figures MeasureBackend() {
  const TempFolder folder;
  WriteTitle(folder.path);
  const LocalBackend server(folder.path, folder.path);

  World world;
  const World::Scope scope(world);
  ServiceAccess::Current().backendUrl = server.Url();
  Crowd crowd;

  // Every login is a new device's, which is the dearest kind.
  int devices = 0;
  const double logins = crowd.AnswersPerSecond([&] {
    return backend::LoginWithDevice{.deviceId = fmt::format("device {}", ++devices), .createAccount = true};
  });
  const double purchases = crowd.AnswersPerSecond([] { return backend::Purchase{"card", "bench", "VP", 1}; });
  const double commits = BareCommitsPerSecond(folder / "bare.db");
  return {{"logins_per_s", logins},
          {"purchases_per_s", purchases},
          {"bare_commits_per_s", commits},
          {"purchase_ratio", purchases / commits}};
}

VORRAK_BENCH_AREA("backend", MeasureBackend);

}  // namespace
}  // namespace vorrak
