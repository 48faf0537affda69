#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class AnimatorsSpeedMultiplier;
class ParticleSystem;
class TextDisplay;

// The plasma factory of one lane. When its player buys a production level it runs faster, shows the new
// rate as a multiple of the first level's, and bursts.
class PlasmaFactory : public Component {
 public:
  static void Describe(Type<PlasmaFactory>& type);

  // With the lane that upgraded and its new multiplier.
  void RegisterUpgradeEvent(Event<LaneId, float>& upgradeEvent);
  void EnableTextDisplay(bool enableTextDisplay);
  void Upgrade(LaneId laneID, float plasmaMultiplier);

  float SpeedMultiplier() const { return speedMultiplier; }
  const std::string& DisplayText() const { return displayText; }
  LaneId CurrentLane() const { return currentLane; }

 private:
  void Start() override;
  Task DebugUpgrades();

  float SpeedAddedOnUpgradeMultiplier = 2;
  std::vector<Handle<AnimatorsSpeedMultiplier>> Animators;
  Handle<TextDisplay> textDisplayObject;
  Handle<ParticleSystem> OnUpgradeParticleSystem;
  bool WillDebugUpgradeViaSpacebar = false;
  float speedMultiplier = 1;
  std::string displayText = "x1.00";
  LaneId currentLane = kNoLane;
};

}  // namespace vorrak
