#pragma once

#include <map>
#include <vector>

#include "content/catalogs/wave_catalog.h"
#include "match/lanes/enemy_wave.h"

namespace vorrak {

class EnemyWaveSpawner;
class Value;

// The downloaded waves of one map; docs/content-documents.md gives the form.
class FormationDocument {
 public:
  // Reads all of it. Throws DataError.
  explicit FormationDocument(const Value& json);

  WaveCatalog MakeCatalog() const { return {totalWaves, waveVariables}; }
  void ApplyTo(EnemyWaveSpawner& spawner) const;

 private:
  int totalWaves = 0;
  std::map<int, WaveCatalog::WaveVariables> waveVariables;
  float forwardOffset = 0;
  int endlessWaveStart = 0;
  bool randomizesEndlessWaves = false;
  std::vector<int> endlessWaves;
  std::vector<int> bossWaves;
  std::vector<EnemyWave> waves;
};

}  // namespace vorrak
