#pragma once

#include "engine/component.h"

namespace vorrak {

class ParticleSystem;
class WorldText;

// Fades a sign in for each combat phase, in which lanes can be switched, and out again after it.
class LaneSwitchAvailabilityIndicatorManager : public Component {
 public:
  static void Describe(Type<LaneSwitchAvailabilityIndicatorManager>& type);

  // Each is one frame's step of a fade of a second.
  void ShowIndicator();
  void HideIndicator();

 private:
  void Update() override;
  void Fade(bool isComingIn);

  Handle<WorldText> textMesh;
  Handle<ParticleSystem> particleEffect;
  float lerpState = 0;
};

}  // namespace vorrak
