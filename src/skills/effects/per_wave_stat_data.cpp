#include "skills/effects/per_wave_stat_data.h"

#include "engine/engine.h"
#include "units/match_context.h"

namespace vorrak {

void PerWaveStatData::Describe(Type<PerWaveStatData>& type) {
  type.Field("base", &PerWaveStatData::baseValue).Field("growth", &PerWaveStatData::multValue);
}

// One single-precision addition a wave, in this order, so that every program arrives at the same bits.
float PerWaveStatData::GetPowerForWave(int wave) const {
  float value = baseValue;
  for (int step = 0; step < wave; ++step) value += static_cast<float>(step) * multValue;
  return value;
}

float PerWaveStatData::ForThisProcess(const std::optional<PerWaveStatData>& record, float flat) {
  if (!record || !MatchContext::IsServer()) return flat;
  return record->GetPowerForWave(MatchContext::Current().wave);
}

}  // namespace vorrak
