#pragma once

namespace vorrak {

// Which clip of the playlist goes with which moment of a match.
class MatchMusic {
 public:
  static void PlayBuildPhase();
  static void PlayCombatPhase(int wave, bool isBossWave);
  static void PlayResults(bool won);
};

}  // namespace vorrak
