/*
 * Runs the server of a single match as its own process. ReadOptions splits the command line into
 * options handled here and KEY=VALUE pairs, which it passes on through the world's arguments.
 * Serve then opens the world, writes the address and port over the loaded settings and starts the
 * match scene, whose world gives the exit code. Reading happens inside RunOrReportFailure, so a
 * bad argument is reported just like a failure during the match.
 */
#include <fmt/format.h>

#include <stdexcept>

#include "apps/failure_line.h"
#include "engine/engine.h"
#include "match/protocol/match_server_config.h"

namespace vorrak {
namespace {

constexpr auto kUsage = R"(Usage: vorrak-match KEY=VALUE... [OPTION]...
       vorrak-match --local [OPTION]...
Runs one match, and ends when its players have left.

  numPlayers=N          the number of humans
  PlayersSlots=A,B,...  for each lane, a human's account id or "bot"
  botData=TEXT          the bots' loadouts, each followed by "-|-"; missing ones are made up
  isPractice=BOOL       True for a match that earns nothing
  isOnboarding=BOOL     True for the tutorial
  timeZoneOffset=HOURS  from UTC to the players' local time

  --local               take the match from assets/settings/match_server.yaml, let anyone join, send no results
  --address=ADDRESS     where to listen, in place of that file's setting
  --port=PORT           likewise; 0 takes a free one
  -logfile FILE         append the log to FILE

VORRAK_BACKEND_URL names the backend. Any match but a local one needs VORRAK_SERVER_KEY and VORRAK_TOKEN_KEY.
)";

// An empty address or port means that the option was not given and the settings file decides.
struct Options {
  WorldOptions world{.isServer = true, .isHeadless = true};
  std::optional<std::string> address;
  std::optional<int> port;
};

Options ReadOptions(const std::vector<std::string>& arguments) {
  Options options;
  options.world.arguments = arguments;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The text after the first equals sign: "--port=7300" gives "7300". Without one, find gives
    // npos, adding 1 wraps to 0 and the value is the whole argument, which none of the branches
    // for such arguments uses.
    const std::string value = argument.substr(argument.find('=') + 1);
    if (argument == "--local") {
      // A local match is marked by clearing isHeadless; isServer stays true.
      options.world.isHeadless = false;
    } else if (argument.starts_with("--address=")) {
      options.address = value;
    } else if (argument.starts_with("--port=")) {
      // Text that is no number becomes -1 and so fails the same range check as a number out of
      // bounds.
      options.port = ParseInt(value).value_or(-1);
      if (*options.port < 0 || *options.port > 65535)
        throw std::runtime_error("--port needs a number from 0 to 65535");
    } else if (argument == "-logfile") {
      // The path is the next argument, which the step consumes; with none left, this throws
      // instead of reading past the end.
      if (++i == arguments.size()) throw std::runtime_error("-logfile needs a path");
      options.world.log = FileLogSink(arguments[i]);
    } else if (argument.starts_with("-") || !Contains(argument, "=")) {
      // Only arguments that start with a dash or lack an equals sign are refused. A misspelt key
      // such as "numPlayer=2" gets through, since keys are not compared with any list here.
      throw std::runtime_error(fmt::format("unknown argument \"{}\"; try --help", argument));
    }
  }
  return options;
}

int Serve(const Options& options) {
  World world(options.world);
  const World::Scope scope(world);
  // Taken by reference, because the overrides have to land in the loaded settings themselves, and
  // before the scene loads, to be there when the match starts.
  MatchServerConfig& config = *Assets::Load<MatchServerConfig>("settings/match_server");
  config.bindAddress = options.address.value_or(config.bindAddress);
  // A given port of 0 is still a value and replaces the file's; only a missing option keeps it.
  config.gameServerPort = options.port.value_or(config.gameServerPort);
  Scenes::LoadNow("Match_Server");
  return world.HasQuit() ? world.ExitCode() : world.Run();
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (std::ranges::count(arguments, "--help") > 0) {
    fmt::print("{}", vorrak::kUsage);
    return 0;
  }
  return vorrak::RunOrReportFailure("vorrak-match",
                                    [&] { return vorrak::Serve(vorrak::ReadOptions(arguments)); });
}
