#include "skills/effects/per_wave_stat_data.h"

#include "engine/engine.h"
#include "units/match_context.h"

namespace vorrak {

void PerWaveStatData::Describe(Type<PerWaveStatData>& type) {
  type.Field("base", &PerWaveStatData::baseValue).Field("growth", &PerWaveStatData::multValue);
}

float PerWaveStatData::GetPowerForWave(int wave) const {
  if (wave < 1) return baseValue;
  const float waves = static_cast<float>(wave);
  return baseValue + multValue * waves * (waves - 1) / 2;
}

float PerWaveStatData::ForThisProcess(const std::optional<PerWaveStatData>& record, float flat) {
  if (!record || !MatchContext::IsServer()) return flat;
  return record->GetPowerForWave(MatchContext::Current().wave);
}

}  // namespace vorrak
