#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"
#include "presentation/observered_lerper.h"

namespace vorrak {

class RectTransform;
struct PointerEvent;

// The on-screen movement stick. It sits on the stick's background, beside an EventTrigger.
class Joystick : public Component {
 public:
  static void Describe(Type<Joystick>& type);

  bool IsPressed() const { return pressed; }
  // With reporting off the knob still follows the finger.
  void SetReportStatus(bool status) { report = status; }

  // Every frame while held, with a length of at most 1. No zero is sent at the release.
  Event<Vec2> Dragged;
  Event<> Released;

 private:
  void Awake() override;
  void OnDisable() override;
  void Press(const PointerEvent& event);
  void Release();
  Task JoystickRoutine(int pointerId);

  Handle<RectTransform> background;
  Handle<RectTransform> knob;
  // In the canvas's units, so that the stick feels the same in any window.
  float maxMagnitude = 100;
  bool lerpKnob = false;
  float knobReturnTime = 0.3f;
  bool rotateImage = false;
  SceneEvent onPressed;
  SceneEvent onReleased;

  bool pressed = false;
  bool report = true;
  Vec2 knobCenterPos;
  Routine following;
  ObserveredLerper lerper;
};

// Turns a widget so that its right side points that way.
void PointWidget(GameObject& widget, Vec2 direction);

}  // namespace vorrak
