/*
 * Adds press, hold and release events to Button, whose own pointer handling runs first. A press
 * starts HoldTimer, and a release or a disable stops it, so a hold is reported only if the press
 * outlasts HoldTime.
 */
#include "presentation/input/holdable_button.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(HoldableButton);

void HoldableButton::Describe(Type<HoldableButton>& type) {
  type.Base<Button>()
      .Field("HoldTime", &HoldableButton::HoldTime)
      .Field("onPressed", &HoldableButton::onPressed)
      .Field("onHold", &HoldableButton::onHold)
      .Field("onReleased", &HoldableButton::onReleased);
}

void HoldableButton::OnPointerDown(const PointerEvent& event) {
  Button::OnPointerDown(event);
  // A second finger on a pressed button neither repeats the press nor restarts the timer.
  if (std::exchange(pressed, true)) return;
  timer = StartRoutine(HoldTimer());
  OnPressed.Raise();
  onPressed.Raise();
}

Task HoldableButton::HoldTimer() {
  co_await Seconds(HoldTime);
  // Asked after the wait, so a subscriber added during the press still counts.
  if (!OnHold.HasSubscribers()) co_return;
  OnHold.Raise();
  onHold.Raise();
}

void HoldableButton::OnPointerUp(const PointerEvent& event) {
  Button::OnPointerUp(event);
  pressed = false;
  timer.Stop();
  OnReleased.Raise();
  onReleased.Raise();
}

void HoldableButton::OnDisable() {
  Button::OnDisable();
  // Its timer would outlive the press, since a routine survives a disabled component.
  pressed = false;
  timer.Stop();
}

}  // namespace vorrak
