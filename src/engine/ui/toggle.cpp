/*
 * Keeps an on/off state, mirrors it onto the linked game objects and tells listeners about
 * changes. A submit flips the state through SetOn, which first switches the rivals off, then
 * stores and shows the new state through SetOnSilently, and raises the events last.
 */
#include "engine/ui/toggle.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Toggle);

void Toggle::Describe(Type<Toggle>& type) {
  type.Base<Control>()
      .Field("isOn", &Toggle::isOn)
      .Field("exclusive", &Toggle::exclusive)
      .Field("onLook", &Toggle::onLook)
      .Field("offLook", &Toggle::offLook)
      .Field("shows", &Toggle::shows)
      .Field("onChanged", &Toggle::onChanged)
      .Field("onTurnedOn", &Toggle::onTurnedOn)
      .Field("onTurnedOff", &Toggle::onTurnedOff)
      .Method("SetOn", &Toggle::SetOn)
      .Method("SetOnSilently", &Toggle::SetOnSilently);
}

void Toggle::SetOn(bool on) {
  if (on == isOn) return;
  if (on) {
    // Rivals go off with their own events before this one goes on. Their handlers can run any
    // code, even destroy a later rival, so each handle is checked again.
    for (const Handle<Toggle>& rival : Rivals()) {
      if (rival) rival->SetOn(false);
    }
  }
  SetOnSilently(on);
  onChanged.Raise(on);
  (on ? onTurnedOn : onTurnedOff).Raise();
}

void Toggle::SetOnSilently(bool on) {
  if (on) {
    for (const Handle<Toggle>& rival : Rivals()) rival->SetOnSilently(false);
  }
  isOn = on;
  Show();
}

void Toggle::OnSubmit() {
  if (!IsInteractable() || (exclusive && isOn)) return;
  PlaySound();
  SetOn(!isOn);
}

void Toggle::Awake() {
  Control::Awake();
  Show();
}

void Toggle::Show() {
  if (onLook) onLook->SetActive(isOn);
  if (offLook) offLook->SetActive(!isOn);
  if (shows) shows->SetActive(isOn);
}

std::vector<Handle<Toggle>> Toggle::Rivals() const {
  std::vector<Handle<Toggle>> rivals;
  if (!exclusive || !Host().Parent()) return rivals;
  for (const Handle<GameObject>& sibling : Host().Parent()->Children()) {
    const Handle<Toggle> other = sibling->GetComponent<Toggle>();
    // Toggles that are already off are left out, so they raise nothing.
    if (other && other != this && other->exclusive && other->isOn) rivals.push_back(other);
  }
  return rivals;
}

}  // namespace vorrak
