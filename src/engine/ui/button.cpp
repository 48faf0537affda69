/*
 * Registers buttons and event triggers with their events, and decides whether a tap on a button
 * counts or is refused.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Button);

void Button::Describe(Type<Button>& type) {
  type.Base<Control>()
      .Field("onClick", &Button::onClick)
      .Field("onRefusedClick", &Button::onRefusedClick)
      .Method("Click", &Button::Click);
}

void Button::OnClick(const PointerEvent&) {
  // An inactive or disabled button falls through to Click, which does nothing, so a refusal is
  // raised only for one that is shown.
  if (IsActiveAndEnabled() && !IsInteractable()) return onRefusedClick.Raise();
  Click();
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  PlaySound();
  onClick.Raise();
}

VORRAK_TYPE(EventTrigger);

void EventTrigger::Describe(Type<EventTrigger>& type) {
  type.Field("onDown", &EventTrigger::onDown)
      .Field("onUp", &EventTrigger::onUp)
      .Field("onClick", &EventTrigger::onClick)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onDragEnd", &EventTrigger::onDragEnd);
}

}  // namespace vorrak
