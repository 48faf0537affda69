#pragma once

#include <optional>

#include "engine/object.h"

namespace vorrak {

// A value whose growth speeds up: each wave adds `multValue` once more than the wave before did.
struct PerWaveStatData {
  static void Describe(Type<PerWaveStatData>& type);

  float GetPowerForWave(int wave) const;
  // Where the match is decided, the record's value for the current wave; elsewhere `flat`, since a client's
  // wave may lag and the server's figures follow anyway.
  static float ForThisProcess(const std::optional<PerWaveStatData>& record, float flat);

  float baseValue = 0;
  float multValue = 0;
};

}  // namespace vorrak
