#pragma once

#include <map>
#include <vector>

#include "engine/enum_names.h"
#include "presentation/input/gestures.h"

namespace vorrak {

class Camera;
class RectTransform;

// What a tap or a drag means at the moment.
enum class InputState { HeroTapSkill, HeroDragSkill, HeroTeleport, HeroMovement, CardPlacement };
VORRAK_ENUM(InputState, HeroTapSkill, HeroDragSkill, HeroTeleport, HeroMovement, CardPlacement)

// The rectangles of the interface that keep gestures from one state's handlers.
struct TapStateTransforms {
  static void Describe(Type<TapStateTransforms>& type);

  InputState state{};
  std::vector<Handle<RectTransform>> transforms;
};

// Hands the match's taps and drags to the handlers of the current input state.
class MatchGestureTracker : public Component {
 public:
  static void Describe(Type<MatchGestureTracker>& type);

  // Handlers are as for Event::Add, and end with their owner.
  template <class Owner, class Handler>
  void AddTapReceived(InputState state, Owner& owner, Handler handler) {
    states[state].tapReceived.Add(owner, std::move(handler));
  }
  template <class Owner, class Handler>
  void AddDragStarted(InputState state, Owner& owner, Handler handler) {
    states[state].dragStarted.Add(owner, std::move(handler));
  }
  template <class Owner, class Handler>
  void AddDragEnded(InputState state, Owner& owner, Handler handler) {
    states[state].dragEnded.Add(owner, std::move(handler));
  }
  void RemoveTapReceived(InputState state, const Object& owner) { states[state].tapReceived.Remove(owner); }
  void AddRectransforms(InputState state, const std::vector<Handle<RectTransform>>& transforms);
  // The camera that draws the rectangles. Rectangles are laid out in screen pixels whether or not a camera
  // draws them, so the test that keeps gestures out is the same either way.
  void AddUICamera(Handle<Camera> camera) { uiCamera = std::move(camera); }
  Handle<Camera> UICamera() const { return uiCamera; }

  InputState CurrentState() const { return currentState; }
  void SetCurrentState(InputState state) { currentState = state; }
  void EnableState(InputState state) { states[state].isEnabled = true; }
  void DisableState(InputState state) { states[state].isEnabled = false; }
  void EnableAll() { SetAllEnabled(true); }
  void DisableAll() { SetAllEnabled(false); }
  // Switches the two recognisers.
  void ToggleGestureTracking(bool toggleOn);

 private:
  struct Handlers {
    bool isEnabled = true;
    Event<Vec2, int> tapReceived;
    Event<DragGestureArgs> dragStarted;
    Event<Vec2> dragEnded;
    std::vector<Handle<RectTransform>> masks;
  };

  void Awake() override;
  void SetAllEnabled(bool enabled);
  // Null when the current state is unknown or disabled.
  const Handlers* ActiveHandlers() const;
  const Handlers* ActiveHandlersAt(Vec2 position) const;

  // Despite its name, it makes the rectangles keep gestures out.
  bool onlyAllowWithinRectransform = false;
  Handle<TapGesture> tap;
  Handle<DragGesture> drag;
  // None until the match interface names one.
  Handle<Camera> uiCamera;

  InputState currentState = InputState::HeroTapSkill;
  std::map<InputState, Handlers> states;
};

}  // namespace vorrak
