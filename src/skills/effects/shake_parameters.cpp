/*
 * Maps the four shake values to their authored keys and prints them as one space-separated string:
 * intensity, decay, whether decay is added, and limit.
 */
#include "skills/effects/shake_parameters.h"

#include "engine/engine.h"

namespace vorrak {

void ShakeParameters::Describe(Type<ShakeParameters>& type) {
  type.Field("intensity", &ShakeParameters::shakeIntensity)
      .Field("decay", &ShakeParameters::shakeDecay)
      .Field("addDecay", &ShakeParameters::shakeAddDecay)
      .Field("limit", &ShakeParameters::shakeLimit);
}

std::string ShakeParameters::ToString() const {
  return fmt::format("{} {} {} {}", FloatText(shakeIntensity), FloatText(shakeDecay), BoolText(shakeAddDecay),
                     FloatText(shakeLimit));
}

}  // namespace vorrak
