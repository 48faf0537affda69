/*
 * Turns an authored amount into one that depends on the match's wave, read afresh at each call.
 */
#include "skills/effects/value_modifier.h"

#include "engine/engine.h"
#include "units/match_context.h"

namespace vorrak {

VORRAK_TYPE(ConstantValueModifier);
VORRAK_TYPE(WaveValueModifier);

void WaveValueModifier::Describe(Type<WaveValueModifier>& type) {
  type.Field("multiply", &WaveValueModifier::isWaveMultiplier)
      .Field("curve", &WaveValueModifier::waveCurve)
      .Field("maxWaves", &WaveValueModifier::maxWaves);
}

float WaveValueModifier::ModifyValue(float input) const {
  const float wave = static_cast<float>(MatchContext::Current().wave);
  // At wave 5 of 20 the curve is read at 0.25, and a 0.5 there becomes 10.
  const float value = waveCurve.Evaluate(wave / maxWaves) * maxWaves;
  return isWaveMultiplier ? value * input : value + input;
}

}  // namespace vorrak
