/*
 * Runs a backend, a cluster service and a lobby as child processes and paces in-process worlds
 * that talk to them. The processes start one after another, because a later one needs what an
 * earlier one printed: the backend's address goes into the shared settings before the cluster and
 * the lobby start, and the cluster's port goes onto the lobby's command line. StepInRealTime
 * measures the wall clock, since the processes do not follow a world's virtual time.
 */
#include "support/common/server_processes.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/world.h"
#include "support/common/test_world.h"

namespace vorrak {

bool StepInRealTime(const std::function<void(double seconds)>& step, const std::function<bool()>& done,
                    double seconds) {
  auto last = std::chrono::steady_clock::now();
  return PollUntil(
      [&] {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - last;
        // A poll that comes too early neither steps nor asks `done`. It leaves `last` alone, so
        // the short waits add up to a full frame.
        if (elapsed.count() < LoggedWorld::kFrame) return false;
        last = std::chrono::steady_clock::now();
        step(elapsed.count());
        return done();
      },
      seconds);
}

std::map<std::string, std::string> BackendSettings(const TempFolder& folder) {
  return {{"VORRAK_SERVER_KEY", std::string(32, 's')},
          {"VORRAK_TOKEN_KEY", std::string(32, 't')},
          {"VORRAK_DATABASE", "sqlite:" + (folder / "test.db").string()},
          {"VORRAK_BACKEND_PORT", "0"}};
}

std::map<std::string, std::string> ServerProcesses::Settings(const TempFolder& folder, int firstMatchPort) {
  constexpr int kMatchPorts = 100;
  std::map<std::string, std::string> settings = BackendSettings(folder);
  // A first port of 7300 gives a last port of 7399, a hundred with both ends counted.
  settings.insert({{"VORRAK_CLUSTER_KEY", std::string(32, 'c')},
                   {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                   {"VORRAK_CLUSTER_PORT", "0"},
                   {"VORRAK_MATCH_FIRST_PORT", std::to_string(firstMatchPort)},
                   {"VORRAK_MATCH_LAST_PORT", std::to_string(firstMatchPort + kMatchPorts - 1)}});
  return settings;
}

namespace {

// Works on its own copy of the settings. Assigning by key replaces a value that is there already,
// which `insert` would not do.
std::map<std::string, std::string> Overridden(std::map<std::string, std::string> settings,
                                              const std::map<std::string, std::string>& overrides) {
  for (const auto& [name, value] : overrides) settings[name] = value;
  return settings;
}

}  // namespace

// Members are initialized in the order in which the header declares them, and this chain relies on
// it: moving a declaration there changes which process starts first and which values are ready for
// it.
ServerProcesses::ServerProcesses(const TempFolder& folder, int firstMatchPort,
                                 const std::map<std::string, std::string>& overrides)
    : settings(Overridden(Settings(folder, firstMatchPort), overrides)),
      backend("vorrak-backend", {}, settings),
      backendUrl(settings["VORRAK_BACKEND_URL"] = backend.AwaitLine("listening on ")),
      cluster("vorrak-cluster", {}, settings),
      clusterPort(cluster.AwaitLine("listening on 127.0.0.1:")),
      lobby("vorrak-lobby",
            {"Region=Local", "DeploymentEnv=Staging", "port=0", "clusterIP=127.0.0.1",
             "clusterPort=" + clusterPort},
            settings),
      lobbyPort(std::stoi(lobby.AwaitLine("Lobby listening on 127.0.0.1:"))) {
  lobby.AwaitLine("Connected to the cluster master");
}

}  // namespace vorrak
