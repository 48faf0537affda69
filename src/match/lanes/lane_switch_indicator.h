#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class ParticleSystem;
class RectTransform;
class WorldText;

// Fades a sign in once a combat phase lets the lanes be switched, and out again a few seconds later, so that
// it neither crosses the wave's banner at the start of the combat nor stands in the middle of the view
// through it. While it shows, it stands at a fixed place of the view, or in a place that the interface keeps
// for it beside the lanes that can now be watched, clear of the fight wherever the camera follows the hero
// to and whatever the shape of the screen.
class LaneSwitchAvailabilityIndicatorManager : public Component {
 public:
  static void Describe(Type<LaneSwitchAvailabilityIndicatorManager>& type);

  // Each is one frame's step of a fade of a second.
  void ShowIndicator();
  void HideIndicator();

 private:
  void Update() override;
  void LateUpdate() override;
  void Fade(bool isComingIn);
  // Where the sign's middle stands, as shares of the view from its bottom left.
  Vec2 ViewportMiddle();

  Handle<WorldText> textMesh;
  Handle<ParticleSystem> particleEffect;
  float lerpState = 0;
  // Seconds of combat before the sign comes in: the camera refuses lane switches until then, and the wave's
  // banner has gone.
  float showAfterSeconds = 4.5f;
  // Seconds that it stays in full before it fades out again.
  float holdSeconds = 3;
  // Where the sign's middle stands, as shares of the view from its bottom left, and how far from the camera;
  // the letters are as tall on every screen. No distance leaves the sign where the scene put it.
  Vec2 viewportPoint{0.5f, 0.8f};
  float viewDistance = 0;
  // The interface element, by name, whose place the sign takes instead while it shows: its letters begin at
  // the element's top left corner. The interface is another scene, so it is found by name.
  std::string placeElement;
  Handle<RectTransform> place;
  float combatSeconds = 0;
};

}  // namespace vorrak
