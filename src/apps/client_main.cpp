/*
 * Starts the game's client with a window. The main function answers --help before any world or
 * window exists; otherwise Play reads the options, sets up the world and the device, loads the
 * first scene and runs until the world quits. Its result is the exit code, while anything thrown
 * on the way is reported as one line.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "apps/failure_line.h"
#include "device/device.h"
#include "engine/engine.h"
#include "presentation/window_mode.h"

namespace vorrak {
namespace {

constexpr std::string_view kHelp = R"(Usage: vorrak [--profile FOLDER] [--local-match] [--full-screen]
Opens the game.

  --profile FOLDER   keeps this player's preferences and downloads in FOLDER, which is made if need be;
                     without it nothing is kept after the game closes
  --local-match      plays straight into a match on `vorrak-match --local`, without login or lobby
  --full-screen      fills the screen this time; otherwise the game opens as the player last chose in
                     its settings, in a window that fits the screen and can be resized unless they chose
                     to fill it

VORRAK_BACKEND_URL names the backend; it is http://127.0.0.1:7000 unless set.
)";

// An empty profile means that no folder was given; Play then creates none and passes the empty
// path on to the world.
struct Options {
  std::filesystem::path profile;
  bool isLocalMatch = false;
  bool isFullScreen = false;
};

// Starts at 1 to skip the program's name. A repeated --profile is allowed, and the last one
// counts.
Options ReadOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--profile") {
      // Steps on to the folder, so the loop does not take it for an option. When --profile comes
      // last, the index reaches the size and the check throws before reading past the end.
      if (++i == arguments.size() || arguments[i].empty())
        throw std::runtime_error("--profile needs a folder");
      options.profile = arguments[i];
    } else if (argument == "--local-match") {
      options.isLocalMatch = true;
    } else if (argument == "--full-screen") {
      options.isFullScreen = true;
    } else {
      throw std::runtime_error(fmt::format("unknown argument \"{}\"; see --help", argument));
    }
  }
  return options;
}

int Play(const std::vector<std::string>& arguments) {
  const Options options = ReadOptions(arguments);
  if (!options.profile.empty()) std::filesystem::create_directories(options.profile);
  World world({.arguments = arguments, .dataFolder = options.profile});
  // Scenes::LoadNow names no world and depends on this scope.
  const World::Scope scope(world);
  DeviceOptions deviceOptions;
  deviceOptions.window.fitsDisplay = true;
  // The option can only turn full screen on; without it, the player's stored choice decides.
  deviceOptions.window.isFullScreen = options.isFullScreen || WindowMode::IsFullScreenChosen();
  // Declared after the world, so the device is destroyed first, while the world it refers to still
  // exists.
  Device device(world, deviceOptions);
  Scenes::LoadNow(options.isLocalMatch ? "Match_LocalClient" : "Title");
  // Loading the scene may already have made the world quit; its exit code is then returned without
  // entering the main loop.
  return world.HasQuit() ? world.ExitCode() : world.Run();
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (std::ranges::count(arguments, "--help") > 0) {
    fmt::print("{}", vorrak::kHelp);
    return EXIT_SUCCESS;
  }
  return vorrak::RunOrReportFailure("vorrak", [&] { return vorrak::Play(arguments); });
}
