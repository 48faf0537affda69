#include "match/lanes/lane_switch_indicator.h"

#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "units/match_context.h"

namespace vorrak {

VORRAK_TYPE(LaneSwitchAvailabilityIndicatorManager);

void LaneSwitchAvailabilityIndicatorManager::Describe(Type<LaneSwitchAvailabilityIndicatorManager>& type) {
  type.Field("textMesh", &LaneSwitchAvailabilityIndicatorManager::textMesh)
      .Field("particleEffect", &LaneSwitchAvailabilityIndicatorManager::particleEffect)
      .Field("showAfterSeconds", &LaneSwitchAvailabilityIndicatorManager::showAfterSeconds)
      .Field("holdSeconds", &LaneSwitchAvailabilityIndicatorManager::holdSeconds)
      .Field("viewportPoint", &LaneSwitchAvailabilityIndicatorManager::viewportPoint)
      .Field("viewDistance", &LaneSwitchAvailabilityIndicatorManager::viewDistance);
}

void LaneSwitchAvailabilityIndicatorManager::Update() {
  const bool isCombat = MatchContext::Current().phase == MatchPhase::Combat;
  combatSeconds = isCombat ? combatSeconds + Time::Delta() : 0;
  // Past the fade in, the hold and nothing else.
  const float shownUntil = showAfterSeconds + 1 + holdSeconds;
  if (isCombat && combatSeconds >= showAfterSeconds && combatSeconds < shownUntil) {
    ShowIndicator();
  } else {
    HideIndicator();
  }
}

// After the camera has moved for the frame.
void LaneSwitchAvailabilityIndicatorManager::LateUpdate() {
  const Handle<Camera> camera = Camera::Main();
  if (viewDistance <= 0 || lerpState <= 0 || !camera) return;
  Host().SetPosition(camera->ViewportToWorldPoint(Vec3(viewportPoint, viewDistance)));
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
