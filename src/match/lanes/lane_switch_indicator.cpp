#include "match/lanes/lane_switch_indicator.h"

#include "engine/draw/particle_system.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "units/match_context.h"

namespace vorrak {

VORRAK_TYPE(LaneSwitchAvailabilityIndicatorManager);

void LaneSwitchAvailabilityIndicatorManager::Describe(Type<LaneSwitchAvailabilityIndicatorManager>& type) {
  type.Field("textMesh", &LaneSwitchAvailabilityIndicatorManager::textMesh)
      .Field("particleEffect", &LaneSwitchAvailabilityIndicatorManager::particleEffect);
}

void LaneSwitchAvailabilityIndicatorManager::Update() {
  if (MatchContext::Current().phase == MatchPhase::Combat) {
    ShowIndicator();
  } else {
    HideIndicator();
  }
}

void LaneSwitchAvailabilityIndicatorManager::ShowIndicator() {
  if (lerpState < 1) Fade(true);
}

void LaneSwitchAvailabilityIndicatorManager::HideIndicator() {
  if (lerpState > 0) Fade(false);
}

void LaneSwitchAvailabilityIndicatorManager::Fade(bool isComingIn) {
  lerpState += isComingIn ? Time::Delta() : -Time::Delta();
  textMesh->color = Lerp(Color{0, 0, 0, 0}, Color(), lerpState);
  particleEffect->isEmitting = isComingIn;
}

}  // namespace vorrak
