#include "skills/effects/per_wave_stat_data.h"

#include "engine/engine.h"

namespace vorrak {

void PerWaveStatData::Describe(Type<PerWaveStatData>& type) {
  type.Field("base", &PerWaveStatData::baseValue).Field("growth", &PerWaveStatData::multValue);
}

float PerWaveStatData::GetPowerForWave(int wave) const {
  if (wave < 1) return baseValue;
  const float waves = static_cast<float>(wave);
  return baseValue + multValue * waves * (waves - 1) / 2;
}

}  // namespace vorrak
