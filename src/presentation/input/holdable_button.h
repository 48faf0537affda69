#pragma once

#include "engine/ui/button.h"

namespace vorrak {

// A button that also reports its press, a hold and its release, interactable or not.
class HoldableButton : public Button {
 public:
  static void Describe(Type<HoldableButton>& type);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  Event<> OnPressed;
  Event<> OnHold;
  Event<> OnReleased;
  float HoldTime = 0;

 protected:
  void OnDisable() override;

 private:
  Task HoldTimer();

  SceneEvent onPressed;
  // Raised only together with OnHold.
  SceneEvent onHold;
  SceneEvent onReleased;
  bool pressed = false;
  Routine timer;
};

}  // namespace vorrak
