/*
 * Registers the animator speed component with the three fields inherited from its base, so that
 * they can be set by name.
 */
#include "client_match/visuals/animators_speed_multiplier.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(AnimatorsSpeedMultiplier);

void AnimatorsSpeedMultiplier::Describe(Type<AnimatorsSpeedMultiplier>& type) {
  using Self = AnimatorsSpeedMultiplier;
  type.Field("Value", &Self::Value)
      .Field("ValueMultiplier", &Self::ValueMultiplier)
      .Field("WillSetValueOnStart", &Self::WillSetValueOnStart);
}

}  // namespace vorrak
