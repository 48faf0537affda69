/*
 * Turns raw touches into taps, holds and a stick under a held finger, through a ring of events.
 * TouchTrack reports presses, moves and releases, and InputProcessor times them per finger. Finger
 * one's hold shows OnscreenJoyStick, whose value goes back to the processor and leaves it as
 * OnJoyStick. Ending that hold hides the stick, which in turn releases finger two. The events are
 * joined in Awake, so touchTracker and joyStick must be set by then, while output and processor
 * may be empty.
 */
#include "presentation/input/floating_stick.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace vorrak {
namespace {

// Of the stick's size, at full tilt.
constexpr float kKnobTravel = 2.0f / 3;

}  // namespace

VORRAK_TYPE(TouchTrack);
VORRAK_TYPE(InputProcessor);
VORRAK_TYPE(OnscreenJoyStick);

void TouchTrack::Update() {
  if (Time::Scale() <= 0) return;
  if (World::Current().options.isEditor) return GetMouse();
  GetTouches();
}

void TouchTrack::GetTouches() {
  const std::span<const Touch> touches = Input::Touches();
  if (touches.empty()) return;
  if (touches[0].phase == TouchPhase::Ended) {
    FirstTouchReleased.Raise();
  } else {
    (touches[0].phase == TouchPhase::Began ? FirstTouch : FingerOnePosition).Raise(touches[0].position);
  }
  // Of the second touch only the press and the release are passed on, not its moves.
  if (touches.size() < 2) return;
  if (touches[1].phase == TouchPhase::Ended) SecondTouchReleased.Raise();
  if (touches[1].phase == TouchPhase::Began) SecondTouchPressed.Raise(touches[1].position);
}

// The left button stands for the first touch and the right one for the second, which is read only
// while the left is held.
void TouchTrack::GetMouse() {
  if (!Input::MouseHeld()) {
    if (!Input::MouseUp()) return;
    gotInitialPoint = false;
    return FirstTouchReleased.Raise();
  }
  // The flag is set only if FirstTouch has a subscriber, because && stops at the first false. The
  // first held frame then goes to FirstTouch and the later ones to FingerOnePosition, until the
  // release clears the flag.
  const bool isFirst = FirstTouch.HasSubscribers() && !std::exchange(gotInitialPoint, true);
  (isFirst ? FirstTouch : FingerOnePosition).Raise(Input::MousePosition());
  if (Input::MouseDown(MouseButton::Right)) {
    isDown = true;
    SecondTouchPressed.Raise(Input::MousePosition());
  } else if (Input::MouseUp(MouseButton::Right) && std::exchange(isDown, false)) {
    SecondTouchReleased.Raise();
  }
}

void InputProcessor::Describe(Type<InputProcessor>& type) {
  type.Field("output", &InputProcessor::output)
      .Field("touchTracker", &InputProcessor::touchTracker)
      .Field("joyStick", &InputProcessor::joyStick)
      .Field("MaxTapTime", &InputProcessor::maxTapTime);
}

void InputProcessor::Awake() {
  touchTracker->SecondTouchPressed.Add(*this, [this](Vec2 position) { Press(two, position); });
  touchTracker->SecondTouchReleased.Add(*this, [this] { Release(two); });
  touchTracker->FirstTouch.Add(*this, [this](Vec2 position) { Press(one, position); });
  touchTracker->FingerOnePosition.Add(*this, [this](Vec2 position) {
    if (one.hold) FirstTouchPosition.Raise(position);
  });
  touchTracker->FirstTouchReleased.Add(*this, [this] { Release(one); });
  joyStick->JoyStickMoved.Add(*this,
                              [this](Vec2 value, float strength) { OnJoyStick.Raise(value, strength); });
  joyStick->OnJoyStickHidden.Add(*this, [this] {
    Release(two);
    OnJoyStickHidden.Raise();
  });
}

bool InputProcessor::HoldTimePassed(double tapStart) const {
  return Time::Now() >= tapStart + maxTapTime;
}

// With maxTapTime at 0.3, a finger that went down at 10.0 becomes a hold in the first update from
// 10.3 on; let go before that update, it was a tap. Only time counts, not movement. The hold flag
// keeps holdStarted to once per press.
void InputProcessor::Update() {
  for (Finger* finger : {&one, &two}) {
    if (!finger->pressed || finger->hold || !HoldTimePassed(finger->tapStart)) continue;
    finger->hold = true;
    SetOutput(std::string(finger->holdText));
    finger->holdStarted.Raise(finger->tapPosition);
  }
}

void InputProcessor::Press(Finger& finger, Vec2 position) {
  finger.tapStart = Time::Now();
  finger.pressed = true;
  finger.tapPosition = position;
  SetOutput(fmt::format("Touched Finger {}", finger.number));
}

// The hold is tested first because pressed stays set during it. With both flags cleared at the
// end, a second release of the same press raises nothing, as when finger two lifts after the
// hidden stick has already released it.
void InputProcessor::Release(Finger& finger) {
  if (finger.hold) {
    SetOutput(fmt::format("Hold Released Finger {}", finger.number));
    finger.holdReleased.Raise();
  } else if (finger.pressed) {
    SetOutput(fmt::format("Tap Released Finger {}", finger.number));
    finger.tapped.Raise(finger.tapPosition);
  }
  finger.pressed = finger.hold = false;
}

void InputProcessor::SetOutput(const std::string& message) {
  if (output) output->SetText(message);
}

void OnscreenJoyStick::Describe(Type<OnscreenJoyStick>& type) {
  type.Field("Knob", &OnscreenJoyStick::knob)
      .Field("rectTrans", &OnscreenJoyStick::rectTrans)
      .Field("MaxMagnitude", &OnscreenJoyStick::maxMagnitude)
      .Field("processor", &OnscreenJoyStick::processor);
}

void OnscreenJoyStick::Awake() {
  Host().SetActive(false);
  if (!processor) return;
  processor->FingerOneHoldStarted.Add(*this, &OnscreenJoyStick::SetBasePosition);
  processor->FingerOneHoldReleased.Add(*this, &OnscreenJoyStick::OnFigerReleased);
  processor->FirstTouchPosition.Add(*this, &OnscreenJoyStick::GotPosition);
}

void OnscreenJoyStick::SetBasePosition(Vec2 position) {
  center = position;
  Host().SetActive(true);
  rectTrans->SetScreenPosition(position);
}

void OnscreenJoyStick::GotPosition(Vec2 position) {
  // With maxMagnitude at 100 and the finger 50 pixels to the right of center, strength is 0.5 and
  // value (0.5, 0); on a stick 300 wide the knob moves 0.5 * 300 * 2/3 = 100. From 100 pixels on,
  // strength stays 1.
  const float strength = Clamp01(glm::distance(position, center) / maxMagnitude);
  const Vec2 value = Normalized(position - center) * strength;
  knob->offset = value * rectTrans->ActualSize() * kKnobTravel;
  JoyStickMoved.Raise(value, strength);
}

void OnscreenJoyStick::OnFigerReleased() {
  Host().SetActive(false);
  OnJoyStickHidden.Raise();
}

}  // namespace vorrak
