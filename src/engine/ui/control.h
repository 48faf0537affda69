#pragma once

#include "engine/data/names.h"
#include "engine/ui/widget.h"

namespace vorrak {

// A widget that the player operates. Everything on and below its object brightens under the mouse, sinks
// when pressed and dulls when it is not interactable. Presses and releases arrive in any case.
class Control : public Widget {
 public:
  static void Describe(Type<Control>& type);

  // False too inside a group that is not.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }
  bool IsPressed() const { return isPressed; }

  // Takes the keyboard: Return then clicks a button.
  void Focus();
  bool HasFocus() const;

  bool IsSolid() const override { return true; }
  bool WantsPresses() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnHoverChanged(bool isOver) override { isHovered = isOver; }
  float Restyle(Look& look) const override;

  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnSubmit() {}

  bool interactable = true;
  // Off for one whose disabled look is authored, or that must not change at all.
  bool dims = true;
  float pressedScale = 0.96f;
  Sound sound;

 protected:
  // Overrides call this first.
  void OnDisable() override;
  void PlaySound() const;

 private:
  bool isPressed = false;
  bool isHovered = false;
  // In real time, to ease the look.
  double releasedAt = -1;
};

}  // namespace vorrak
