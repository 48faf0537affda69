/*
 * Runs the lobby server of one region, or a job that pays out leaderboard rewards. Serve makes a
 * headless world from the command line, rejects unknown arguments and a missing server key, and
 * then loads the scene for the lobby or for the job. From there the world's loop does the work and
 * gives the exit code.
 */
#include <algorithm>
#include <cstdlib>

#include "apps/failure_line.h"
#include "core/command_line_args_parser.h"
#include "engine/engine.h"
#include "lobby_server/rewards/leaderboard_rewarder.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

constexpr std::string_view kHelp =
    R"(Usage: vorrak-lobby Region=NAME DeploymentEnv=NAME clusterIP=ADDRESS clusterPort=PORT [bindAddress=ADDRESS] [port=PORT]
       vorrak-lobby reset_leaderboards
The lobby of one region: parties, chat, matchmaking and rewards.

  Region, DeploymentEnv    its entry in assets/settings/lobby_servers.yaml, such as Local and Staging
  clusterIP, clusterPort   the cluster service, without which the lobby exits
  bindAddress              where to listen; 127.0.0.1 unless given
  port                     in place of the entry's port
  reset_leaderboards       hosts nothing, and pays the leaderboard's rewards once; it runs until stopped

Settings, from the environment: VORRAK_BACKEND_URL, and the secrets VORRAK_SERVER_KEY, VORRAK_TOKEN_KEY and
VORRAK_CLUSTER_KEY.
)";

// Looks only at the part up to the equals sign: "port=abc" passes here, and its value is left to
// the code that reads it.
bool IsKnown(std::string_view argument) {
  constexpr std::string_view kKeys[] = {
      "Region=", "DeploymentEnv=", "clusterIP=", "clusterPort=", "bindAddress=", "port="};
  return argument == LiveOpsBuilder::kResetLeaderboards ||
         std::ranges::any_of(kKeys, [&](std::string_view key) { return argument.starts_with(key); });
}

int Serve(const std::vector<std::string>& arguments) {
  // Comes before even --help, because CommandLineArgsParser is given no argument list and looks
  // them up through the current world.
  World world({.isServer = true, .isHeadless = true, .arguments = arguments});
  const World::Scope scope(world);
  if (CommandLineArgsParser::HasArg("--help")) {
    fmt::print("{}", kHelp);
    return EXIT_SUCCESS;
  }
  // Skips the first argument, the program's own name, which would fail the test.
  if (const auto unknown = std::find_if_not(arguments.begin() + 1, arguments.end(), IsKnown);
      unknown != arguments.end()) {
    throw std::runtime_error(fmt::format("unknown argument \"{}\"; see --help", *unknown));
  }
  // Checked before a scene loads, so a missing key fails at once with a clear line.
  if (ServiceAccess::Current().serverKey.empty()) throw std::runtime_error("VORRAK_SERVER_KEY is not set");
  // The job's name is enough to choose its scene; the region and cluster arguments are not asked
  // for here.
  const bool isJob = CommandLineArgsParser::HasArg(LiveOpsBuilder::kResetLeaderboards);
  Scenes::LoadNow(isJob ? "Lobby_LiveOps" : "Lobby_Server");
  // A scene can make the world quit while it loads; the loop is then not entered at all.
  return world.HasQuit() ? world.ExitCode() : world.Run();
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  return vorrak::RunOrReportFailure("vorrak-lobby", [&] { return vorrak::Serve({argv, argv + argc}); });
}
