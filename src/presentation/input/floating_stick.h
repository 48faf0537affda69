// A second set of touch controls, wired only among themselves: a stick that appears under a held finger.
#pragma once

#include <array>

#include "engine/component.h"

namespace vorrak {

class OnscreenJoyStick;
class RectTransform;
class Text;

// Reports the first two touches, or in the developer tools the two mouse buttons. "First" is a place in
// the list of touches, not a finger. It is silent while the game is paused.
class TouchTrack : public Component {
 public:
  Event<Vec2> FirstTouch;
  Event<Vec2> FingerOnePosition;
  Event<> FirstTouchReleased;
  Event<Vec2> SecondTouchPressed;
  Event<> SecondTouchReleased;

 private:
  void Update() override;
  void GetTouches();
  void GetMouse();

  bool gotInitialPoint = false;
  bool isDown = false;
};

// Tells taps from holds for two fingers. Taps and holds carry the point where the finger went down.
class InputProcessor : public Component {
 public:
  static void Describe(Type<InputProcessor>& type);

  bool HoldTimePassed(double tapStart) const;

  Event<Vec2> FingerOneHoldStarted;
  Event<> FingerOneHoldReleased;
  Event<Vec2> FingerOneTapped;
  // While finger one's hold lasts.
  Event<Vec2> FirstTouchPosition;
  Event<Vec2> FingerTwoHoldStarted;
  Event<> FingerTwoHoldReleased;
  Event<Vec2> FingerTwoTapped;
  // With the stick's value and its length.
  Event<Vec2, float> OnJoyStick;
  Event<> OnJoyStickHidden;

 private:
  struct Finger {
    int number;
    std::string_view holdText;
    const Event<Vec2>& holdStarted;
    const Event<>& holdReleased;
    const Event<Vec2>& tapped;
    double tapStart = 0;
    Vec2 tapPosition;
    bool pressed = false;
    bool hold = false;
  };

  void Awake() override;
  void Update() override;
  void Press(Finger& finger, Vec2 position);
  void Release(Finger& finger);
  void SetOutput(const std::string& message);

  Handle<Text> output;
  Handle<TouchTrack> touchTracker;
  Handle<OnscreenJoyStick> joyStick;
  float maxTapTime = 0;

  Finger one{1, "Hold started. Finger 1", FingerOneHoldStarted, FingerOneHoldReleased, FingerOneTapped};
  Finger two{2, "Hold Started! Finger 2", FingerTwoHoldStarted, FingerTwoHoldReleased, FingerTwoTapped};
};

// Shown where finger one's hold begins, and hidden at its end.
class OnscreenJoyStick : public Component {
 public:
  static void Describe(Type<OnscreenJoyStick>& type);

  Event<Vec2, float> JoyStickMoved;
  Event<> OnJoyStickHidden;

 private:
  void Awake() override;
  void SetBasePosition(Vec2 position);
  void GotPosition(Vec2 position);
  void OnFigerReleased();

  Handle<RectTransform> knob;
  Handle<RectTransform> rectTrans;
  // In pixels.
  float maxMagnitude = 100;
  Handle<InputProcessor> processor;
  Vec2 center;
};

}  // namespace vorrak
