#pragma once

#include "engine/object.h"

namespace vorrak {

// A value whose growth speeds up: each wave adds `multValue` once more than the wave before did.
struct PerWaveStatData {
  static void Describe(Type<PerWaveStatData>& type);

  float GetPowerForWave(int wave) const;

  float baseValue = 0;
  float multValue = 0;
};

}  // namespace vorrak
