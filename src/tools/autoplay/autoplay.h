// One match played from the title screen to the results, by a scripted player through the game's own
// interface, off screen.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/math.h"

namespace vorrak {

struct AutoplayOptions {
  // Keeps the player's preferences and downloads; made if need be.
  std::filesystem::path profile;
  // Gets a picture for each stage; made if need be. Empty, none are saved.
  std::filesystem::path screenshots;
  // In real seconds, for the whole run.
  double timeLimit = 2400;
  // Ends the run, as a success, once this wave has begun, without waiting for the end of the match.
  std::optional<int> lastWave;
  glm::ivec2 size{1280, 720};
  // Plays the practice match to its results, then goes back to the lobby for a rated duel and shows what it
  // paid. A last wave then ends the duel rather than the practice.
  bool ratedAfterPractice = false;
  // Runs in the game's world before the title loads, to point it at other servers.
  std::function<void()> prepare;
};

// Prints a line for each stage, and one that says what went wrong when the player gets stuck or runs out of
// time. Gives the exit code.
int Autoplay(const AutoplayOptions& options);

}  // namespace vorrak
