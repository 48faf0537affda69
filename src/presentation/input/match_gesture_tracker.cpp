/*
 * Routes taps and drags to the handlers registered for the input state that is current when the
 * event arrives. Awake subscribes once to both recognisers, so changing the state needs no new
 * subscriptions. Taps and drag starts are dropped when a rectangle of that state covers them, if
 * onlyAllowWithinRectransform is set.
 */
#include "presentation/input/match_gesture_tracker.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace vorrak {

VORRAK_TYPE(MatchGestureTracker);

void TapStateTransforms::Describe(Type<TapStateTransforms>& type) {
  type.Field("state", &TapStateTransforms::state).Field("transforms", &TapStateTransforms::transforms);
}

void MatchGestureTracker::Describe(Type<MatchGestureTracker>& type) {
  type.Field("onlyAllowWithinRectransform", &MatchGestureTracker::onlyAllowWithinRectransform)
      .Field("tap", &MatchGestureTracker::tap)
      .Field("drag", &MatchGestureTracker::drag);
}

void MatchGestureTracker::Awake() {
  tap->TapReceived.Add(*this, [this](Vec2 position, int finger) {
    if (const Handlers* handlers = ActiveHandlersAt(position)) handlers->tapReceived.Raise(position, finger);
  });
  drag->DragStarted.Add(*this, [this](const DragGestureArgs& args) {
    // Tested where the drag began, so one that started outside the rectangles may go on across
    // them.
    if (const Handlers* handlers = ActiveHandlersAt(args.startPosition)) handlers->dragStarted.Raise(args);
  });
  drag->DragEnded.Add(*this, [this](Vec2 position) {
    // The end is not tested against the rectangles, so a drag let go over the interface still
    // finishes.
    if (const Handlers* handlers = ActiveHandlers()) handlers->dragEnded.Raise(position);
  });
}

void MatchGestureTracker::AddRectransforms(InputState state,
                                           const std::vector<Handle<RectTransform>>& transforms) {
  std::ranges::copy(transforms, std::back_inserter(states[state].masks));
}

void MatchGestureTracker::SetAllEnabled(bool enabled) {
  // Reaches only states that already have an entry; one first used later starts enabled.
  for (auto& [state, handlers] : states) handlers.isEnabled = enabled;
}

void MatchGestureTracker::ToggleGestureTracking(bool toggleOn) {
  tap->SetEnabled(toggleOn);
  drag->SetEnabled(toggleOn);
}

const MatchGestureTracker::Handlers* MatchGestureTracker::ActiveHandlers() const {
  // Uses find because this method is const and operator[] would add an entry for an unknown state.
  const auto found = states.find(currentState);
  return found != states.end() && found->second.isEnabled ? &found->second : nullptr;
}

const MatchGestureTracker::Handlers* MatchGestureTracker::ActiveHandlersAt(Vec2 position) const {
  const Handlers* handlers = ActiveHandlers();
  if (!handlers || !onlyAllowWithinRectransform) return handlers;
  const auto covers = [&](const Handle<RectTransform>& mask) {
    // A rectangle that is gone or inactive blocks nothing.
    return mask && mask->Host().IsActive() && mask->ContainsScreenPoint(position);
  };
  return std::ranges::any_of(handlers->masks, covers) ? nullptr : handlers;
}

}  // namespace vorrak
