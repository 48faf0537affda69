/*
 * Holds back an event, or a button's use, for a number of seconds. The event's wait is a routine
 * that redraws the widgets each frame while the object is active, and a plain timer otherwise;
 * both end in the same handlers.
 */
#include "ui/kit/delays.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {

VORRAK_TYPE(DelayedEvent);

void DelayedEvent::Describe(Type<DelayedEvent>& type) {
  type.Field("delayInSeconds", &DelayedEvent::delayInSeconds)
      .Field("directionToCount", &DelayedEvent::directionToCount)
      .Field("slider", &DelayedEvent::slider)
      .Field("text", &DelayedEvent::text)
      .Field("radialImage", &DelayedEvent::radialImage)
      .Field("delayedEvents", &DelayedEvent::delayedEvents)
      .Method("InvokeDelayed", &DelayedEvent::InvokeDelayed)
      .Method("TriggerHandlers", &DelayedEvent::TriggerHandlers);
}

void DelayedEvent::InvokeDelayed() {
  if (Host().IsActive()) {
    StartRoutine(Count());
  } else {
    After(delayInSeconds, [this] { TriggerHandlers(); });
  }
}

Task DelayedEvent::Count() {
  // A delay of zero skips the loop and goes straight to the handlers. Show is thus reached only
  // with a delay above zero, which its divisions rely on.
  for (float elapsed = 0; elapsed < delayInSeconds;) {
    elapsed += Time::RealDelta();
    Show(directionToCount == CountDirection::CountUp ? elapsed : delayInSeconds - elapsed);
    co_await NextFrame();
  }
  TriggerHandlers();
}

void DelayedEvent::Show(float seconds) {
  // The last frame can overshoot the delay, so a countdown may end slightly below zero. The text
  // goes blank from there, and already at 0.4, which rounds to 0.
  const int whole = RoundHalfAway(seconds);
  if (text) text->SetText(whole > 0 ? std::to_string(whole) : "");
  if (slider) slider->SetValue(seconds / delayInSeconds);
  if (radialImage) radialImage->SetFillAmount(Clamp01(seconds / delayInSeconds));
}

VORRAK_TYPE(DelayedInteractable);

void DelayedInteractable::Describe(Type<DelayedInteractable>& type) {
  type.Method("DelayInteractable", &DelayedInteractable::DelayInteractable);
}

void DelayedInteractable::DelayInteractable(float seconds) {
  const Handle<Button> button = GetComponent<Button>();
  button->SetInteractable(false);
  // Not a routine, which would end with the page and leave the button off for good.
  button->After(seconds, [button] { button->SetInteractable(true); });
}

}  // namespace vorrak
