#pragma once

#include "engine/scene_event.h"
#include "engine/ui/control.h"

namespace vorrak {

// A switch, a check box or a tab.
class Toggle : public Control {
 public:
  static void Describe(Type<Toggle>& type);

  bool IsOn() const { return isOn; }
  // Raises the events, but only on a real change.
  void SetOn(bool on);
  void SetOnSilently(bool on);

  void OnClick(const PointerEvent&) override { OnSubmit(); }
  void OnSubmit() override;

  SceneEventOf<bool> onChanged;
  SceneEvent onTurnedOn;
  SceneEvent onTurnedOff;

 private:
  void Awake() override;
  void Show();
  // Those that go off when this one goes on.
  std::vector<Handle<Toggle>> Rivals() const;

  bool isOn = false;
  // Turning it on turns off the exclusive toggles beside it, and a tap never turns it off.
  bool exclusive = false;
  // Its two looks, and something elsewhere that is active while it is on.
  Handle<GameObject> onLook;
  Handle<GameObject> offLook;
  Handle<GameObject> shows;
};

}  // namespace vorrak
