/*
 * Fades a hint in once combat has lasted long enough, holds it and fades it out. Update runs the
 * combat clock and picks the direction, and Fade moves lerpState, which LateUpdate reads to place
 * the object only while it can be seen. ViewportMiddle supplies the place: a fixed point or,
 * beside a named interface element, one worked out from the size of the text.
 */
#include "match/lanes/lane_switch_indicator.h"

#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "units/match_context.h"

namespace vorrak {

VORRAK_TYPE(LaneSwitchAvailabilityIndicatorManager);

void LaneSwitchAvailabilityIndicatorManager::Describe(Type<LaneSwitchAvailabilityIndicatorManager>& type) {
  type.Field("textMesh", &LaneSwitchAvailabilityIndicatorManager::textMesh)
      .Field("particleEffect", &LaneSwitchAvailabilityIndicatorManager::particleEffect)
      .Field("showAfterSeconds", &LaneSwitchAvailabilityIndicatorManager::showAfterSeconds)
      .Field("holdSeconds", &LaneSwitchAvailabilityIndicatorManager::holdSeconds)
      .Field("viewportPoint", &LaneSwitchAvailabilityIndicatorManager::viewportPoint)
      .Field("viewDistance", &LaneSwitchAvailabilityIndicatorManager::viewDistance)
      .Field("placeElement", &LaneSwitchAvailabilityIndicatorManager::placeElement);
}

void LaneSwitchAvailabilityIndicatorManager::Update() {
  const bool isCombat = MatchContext::Current().phase == MatchPhase::Combat;
  combatSeconds = isCombat ? combatSeconds + Time::Delta() : 0;
  // Past the fade in, the hold and nothing else.
  const float shownUntil = showAfterSeconds + 1 + holdSeconds;
  // With a delay of 20 and a hold of 5, the hint fades in from 20 to 21 seconds, stays until 26
  // and is gone at about 27.
  if (isCombat && combatSeconds >= showAfterSeconds && combatSeconds < shownUntil) {
    ShowIndicator();
  } else {
    HideIndicator();
  }
}

// After the camera has moved for the frame.
void LaneSwitchAvailabilityIndicatorManager::LateUpdate() {
  const Handle<Camera> camera = Camera::Main();
  // ViewportMiddle uses the main camera without a check and divides by a height taken at
  // viewDistance, so both have to pass here first.
  if (viewDistance <= 0 || lerpState <= 0 || !camera) return;
  Host().SetPosition(camera->ViewportToWorldPoint(Vec3(ViewportMiddle(), viewDistance)));
}

Vec2 LaneSwitchAvailabilityIndicatorManager::ViewportMiddle() {
  if (placeElement.empty()) return viewportPoint;
  // Looked up by name until it is found, then kept.
  if (!place) {
    if (const Handle<GameObject> element = FindObject(placeElement))
      place = element->GetComponent<RectTransform>();
  }
  if (!place || !place->Host().IsActive()) return viewportPoint;
  // The letters' width as a share of the view's height, which the letters keep to at any distance.
  const Handle<Camera> camera = Camera::Main();
  // The height of the letters in world units.
  const float letters = textMesh->fontSize * textMesh->unitsPerPoint * textMesh->Host().WorldScale().y;
  const TextStyle style{
      .font = textMesh->isHeading ? Font::Heading : Font::Bold, .wraps = false, .overflows = true};
  // Scales the laid-out width to the world: 120 at a style size of 40, with letters 0.5 high,
  // gives 1.5.
  const float width = LayOutText(textMesh->text, style, Vec2()).size.x / style.size * letters;
  const Vec3 middle = camera->ViewportToWorldPoint(Vec3(0.5f, 0.5f, viewDistance));
  const Vec3 top = camera->ViewportToWorldPoint(Vec3(0.5f, 1, viewDistance));
  // Middle to top is half the view at this distance, hence the doubling.
  const float viewHeight = 2 * glm::length(top - middle);
  const Vec2 screen(Screen::Size());
  const Rect rect = place->ScreenRect();
  // From world units to half a size in pixels: letters 0.5 high in a view 10 high on a 1080 pixel
  // screen take 54 pixels, so half is 27.
  const Vec2 half = Vec2(width, letters) / viewHeight * screen.y / 2.0f;
  // Puts the upper left corner of the text on that of the element, then divides by the screen size
  // to get viewport shares.
  return Vec2(rect.min.x + half.x, rect.max.y - half.y) / screen;
}

void LaneSwitchAvailabilityIndicatorManager::ShowIndicator() {
  if (lerpState < 1) Fade(true);
}

void LaneSwitchAvailabilityIndicatorManager::HideIndicator() {
  if (lerpState > 0) Fade(false);
}

void LaneSwitchAvailabilityIndicatorManager::Fade(bool isComingIn) {
  // Not clamped: 0.99 plus a frame of 0.03 gives 1.02, after which the test in ShowIndicator ends
  // the fade. HideIndicator does the same below 0.
  lerpState += isComingIn ? Time::Delta() : -Time::Delta();
  textMesh->color = Lerp(Color{0, 0, 0, 0}, Color(), lerpState);
  particleEffect->isEmitting = isComingIn;
}

}  // namespace vorrak
