/*
 * Runs the service that starts match servers on this machine for lobbies. ServiceProgram calls
 * Serve, which turns the environment into ClusterOptions, builds the service on a process launcher
 * and then steps a headless world in a loop. A stop signal does not end that loop: it begins the
 * shutdown, and stepping goes on until the service reports that it is finished.
 */
#include "apps/service_program.h"
#include "cluster/cluster_service.h"
#include "cluster/process_launcher.h"
#include "engine/world.h"

namespace vorrak {
namespace {

// The longest wait between two steps, so an idle service steps up to 50 times a second.
constexpr std::chrono::milliseconds kFrame(20);

constexpr Setting kKey{"VORRAK_CLUSTER_KEY", "", "Secret that lobbies call with. Required."};
constexpr Setting kAddress{"VORRAK_CLUSTER_ADDRESS", "127.0.0.1", "Address to listen on for lobbies."};
constexpr Setting kPort{"VORRAK_CLUSTER_PORT", "7200", "Port to listen on; 0 takes a free one."};
constexpr Setting kCapacity{"VORRAK_CLUSTER_CAPACITY", "64", "Most match servers at one time."};
constexpr Setting kFolder{"VORRAK_CLUSTER_FOLDER", "matches",
                          "Working folder of the match servers, with their logs."};
constexpr Setting kMatchAddress{"VORRAK_MATCH_ADDRESS", "127.0.0.1", "Address that match servers listen on."};
constexpr Setting kPublicAddress{"VORRAK_MATCH_PUBLIC_ADDRESS", "127.0.0.1",
                                 "Address that players are sent to."};
constexpr Setting kFirstPort{"VORRAK_MATCH_FIRST_PORT", "7300", "First UDP port for match servers."};
constexpr Setting kLastPort{"VORRAK_MATCH_LAST_PORT", "7799", "Last UDP port for match servers."};
// Joined to the folder of this program, not to the current one. An absolute path replaces that
// folder altogether, as std::filesystem does when joining.
constexpr Setting kStaging{"VORRAK_PROGRAM_STAGING", "vorrak-match",
                           "Program of that type; relative to this one."};
constexpr Setting kRelease1{"VORRAK_PROGRAM_RELEASE1", "vorrak-match", "Likewise."};
constexpr Setting kRelease2{"VORRAK_PROGRAM_RELEASE2", "vorrak-match", "Likewise."};

// Feeds --help only; ReadOptions reads the constants, so a new setting has to be added in both
// places.
constexpr Setting kSettings[] = {kKey,           kAddress,   kPort,     kCapacity, kFolder,   kMatchAddress,
                                 kPublicAddress, kFirstPort, kLastPort, kStaging,  kRelease1, kRelease2};

ClusterOptions ReadOptions() {
  const std::filesystem::path programs = std::filesystem::canonical("/proc/self/exe").parent_path();
  // Read ahead of the rest because it is the lower bound for the last port, which keeps the range
  // from being empty. Both ends count: 7300 to 7799 makes 500 ports.
  const int firstPort = kFirstPort.Number(1, 65535);
  return {.key = kKey.Secret(),
          .bindAddress = kAddress.Text(),
          .port = kPort.Port(),
          .publicAddress = kPublicAddress.Text(),
          .instanceBindAddress = kMatchAddress.Text(),
          .firstInstancePort = firstPort,
          .lastInstancePort = kLastPort.Number(firstPort, 65535),
          .capacity = kCapacity.Number(1, 10'000),
          .executables = {{"staging", programs / kStaging.Text()},
                          {"release1", programs / kRelease1.Text()},
                          {"release2", programs / kRelease2.Text()}},
          .workingFolder = kFolder.Text()};
}

void Serve() {
  // Made before the world, launcher and service, so that any thread they start inherits the
  // blocked signals.
  const StopSignals stop;
  World world({.isServer = true, .isHeadless = true});
  const World::Scope scope(world);
  // Declared before the service, which holds on to it, and so destroyed after it.
  ProcessLauncher launcher;
  ClusterService service(ReadOptions(), launcher);
  LogInfo("Cluster listening on {}:{}", kAddress.Text(), service.Port());

  // Not World::Run, which would close the links that the instances are to be stopped through.
  auto last = std::chrono::steady_clock::now();
  while (!service.HasShutDown()) {
    // Does two jobs: it paces the loop, and it notices a signal at once instead of at the end of
    // the frame.
    if (stop.Wait(kFrame)) service.BeginShutdown();
    const auto now = std::chrono::steady_clock::now();
    // The exchange stores the new time and gives back the old one, so each step gets the time that
    // really passed. If the last step began 35 ms ago, this one gets 0.035 s and not the nominal
    // 0.02.
    world.Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
  }
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  using namespace vorrak;
  return ServiceProgram{"vorrak-cluster", "Starts a match server on this machine whenever a lobby asks.",
                        kSettings}
      .Main(argc, argv, Serve);
}
