/*
 * Shows a lane's production upgrades as faster animation, a multiplier text and a particle burst.
 * Start clears the display and finds the factory's lane; RegisterUpgradeEvent then connects it to
 * the upgrades, and Upgrade ignores those of other lanes. The animation speed and the shown
 * multiplier are separate: the speed compounds by a fixed factor, while the text repeats the value
 * that came with the event.
 */
#include "client_match/visuals/plasma_factory.h"

#include "client_match/visuals/animators_speed_multiplier.h"
#include "engine/draw/particle_system.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "match/lanes/player_lane_identity.h"
#include "presentation/text_display.h"

namespace vorrak {

VORRAK_TYPE(PlasmaFactory);

void PlasmaFactory::Describe(Type<PlasmaFactory>& type) {
  using Self = PlasmaFactory;
  type.Field("SpeedAddedOnUpgradeMultiplier", &Self::SpeedAddedOnUpgradeMultiplier)
      .Field("Animators", &Self::Animators)
      .Field("textDisplayObject", &Self::textDisplayObject)
      .Field("OnUpgradeParticleSystem", &Self::OnUpgradeParticleSystem)
      .Field("WillDebugUpgradeViaSpacebar", &Self::WillDebugUpgradeViaSpacebar);
}

void PlasmaFactory::Start() {
  if (textDisplayObject) {
    textDisplayObject->SetText("");
    textDisplayObject->SetVisibility(false);
  }
  if (OnUpgradeParticleSystem) OnUpgradeParticleSystem->Stop();
  if (WillDebugUpgradeViaSpacebar) StartRoutine(DebugUpgrades());
  const Handle<PlayerLaneQuery> query = GetComponent<PlayerLaneQuery>();
  // Without a lane query the factory belongs to kNoLane, so upgrades of other lanes pass it by.
  currentLane = query ? query->LaneID() : kNoLane;
}

void PlasmaFactory::RegisterUpgradeEvent(Event<LaneId, float>& upgradeEvent) {
  upgradeEvent.Add(*this, &PlasmaFactory::Upgrade);
  // Start blanked the display; this puts the current text there, x1.00 before any upgrade. Whether
  // it is visible is up to EnableTextDisplay.
  if (textDisplayObject) textDisplayObject->SetText(displayText);
}

void PlasmaFactory::EnableTextDisplay(bool enableTextDisplay) {
  if (textDisplayObject) textDisplayObject->SetVisibility(enableTextDisplay);
}

void PlasmaFactory::Upgrade(LaneId laneID, float plasmaMultiplier) {
  if (laneID != currentLane) return;
  // Compounds with each upgrade: at the default factor of 2 the speed goes 1, 2, 4, 8.
  speedMultiplier *= SpeedAddedOnUpgradeMultiplier;
  for (const Handle<AnimatorsSpeedMultiplier>& animators : Animators) {
    if (animators) animators->SetValueScaled(speedMultiplier);
  }
  displayText = fmt::format("x{:.2f}", plasmaMultiplier);
  if (textDisplayObject) textDisplayObject->SetText(displayText);
  if (OnUpgradeParticleSystem) OnUpgradeParticleSystem->Play();
}

Task PlasmaFactory::DebugUpgrades() {
  float multiplier = 1;
  while (WillDebugUpgradeViaSpacebar) {
    if (Input::KeyUp(Key::Space)) {
      // The first press passes 1 and so shows x1.00, the next x2.00, then x4.00.
      Upgrade(currentLane, multiplier);
      multiplier *= 2;
    }
    co_await NextFrame();
  }
}

}  // namespace vorrak
