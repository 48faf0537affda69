#pragma once

#include <map>

namespace vorrak {

// The bonuses that are paid after each wave, from the formation document.
class WaveCatalog {
 public:
  struct WaveVariables {
    int aurumBonus = 0;
    int plasmaBonus = 0;
  };

  // Warns when the two do not agree.
  WaveCatalog(int totalWaves, std::map<int, WaveVariables> waveVariables);

  int TotalWaves() const { return totalWaves; }
  // Waves count from 1. An unknown one is logged as an error and has no bonus.
  WaveVariables operator[](int wave) const;

 private:
  void VerifyData() const;

  int totalWaves;
  std::map<int, WaveVariables> waveVariables;
};

}  // namespace vorrak
