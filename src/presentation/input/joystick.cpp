/*
 * Follows one pointer from press to release and reports its offset from the background's center as
 * a vector. The EventTrigger's press starts JoystickRoutine, which runs each frame until Release
 * stops it and sends the knob home. Hiding the stick while it is pressed goes through Release too,
 * so listeners still hear the end.
 */
#include "presentation/input/joystick.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace vorrak {
namespace {

// Of the background's size, at full tilt.
constexpr float kKnobTravel = 1.0f / 3;

}  // namespace

VORRAK_TYPE(Joystick);

void PointWidget(GameObject& widget, Vec2 direction) {
  // The angle is counted from the right: (1, 0) gives 0 degrees and (0, 1) gives 90.
  widget.SetLocalRotation(AngleAxis(glm::degrees(std::atan2(direction.y, direction.x)), kForward));
}

void Joystick::Describe(Type<Joystick>& type) {
  type.Field("background", &Joystick::background)
      .Field("knob", &Joystick::knob)
      .Field("maxMagnitude", &Joystick::maxMagnitude)
      .Field("lerpKnob", &Joystick::lerpKnob)
      .Field("knobReturnTime", &Joystick::knobReturnTime)
      .Field("rotateImage", &Joystick::rotateImage)
      .Field("OnPressed", &Joystick::onPressed)
      .Field("OnReleased", &Joystick::onReleased);
}

void Joystick::Awake() {
  EventTrigger& trigger = Host().GetOrAddComponent<EventTrigger>();
  trigger.onDown.Add(*this, &Joystick::Press);
  trigger.onUp.Add(*this, &Joystick::Release);
  knobCenterPos = knob->offset;
}

// A stick that is hidden under the finger would never hear of the release.
void Joystick::OnDisable() {
  if (pressed) Release();
  // Puts the knob home at once, even if Release has just started a slow return.
  if (knob) knob->offset = knobCenterPos;
}

void Joystick::Press(const PointerEvent& event) {
  if (std::exchange(pressed, true)) return;
  onPressed.Raise();
  // A return still running from the last release would pull the knob against the finger.
  lerper.Stop();
  following = StartRoutine(JoystickRoutine(event.pointerId));
}

Task Joystick::JoystickRoutine(int pointerId) {
  for (Vec2 value;; co_await NextFrame()) {
    // Without a position for this pointer, the last value is kept and sent again.
    if (const std::optional<Vec2> position = Input::PointerPosition(pointerId)) {
      const Vec2 heading = background->ScreenToLocal(*position) - background->LocalRect().Center();
      value = Normalized(heading) * Clamp01(glm::length(heading) / maxMagnitude);
    }
    // With maxMagnitude at 100, a finger 50 units to the right gives (0.5, 0), which on a
    // background 300 wide moves the knob by 50.
    knob->offset = value * background->ActualSize() * kKnobTravel;
    if (rotateImage) PointWidget(knob->Host(), value);
    if (report) Dragged.Raise(value);
  }
}

void Joystick::Release() {
  pressed = false;
  following.Stop();
  // Each step starts from where the knob is now, not from where it was let go, and progress 1
  // lands exactly on the center.
  const auto center = [this](float progress) { knob->offset = Lerp(knob->offset, knobCenterPos, progress); };
  lerper.Stop();
  if (lerpKnob) {
    lerper = {*this, {.step = center, .duration = knobReturnTime}};
    lerper.Start();
  } else {
    center(1);
  }
  onReleased.Raise();
  Released.Raise();
}

}  // namespace vorrak
