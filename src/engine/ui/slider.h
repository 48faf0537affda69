#pragma once

#include "engine/scene_event.h"
#include "engine/ui/control.h"

namespace vorrak {

// A value shown as the length of `fill` inside its parent. With a `knob` the player can set it;
// without one it is a progress bar, which pointers ignore.
class Slider : public Control {
 public:
  static void Describe(Type<Slider>& type);

  float GetValue() const { return value; }
  // Limits it to the range. Raises `onChanged`, but only on a real change.
  void SetValue(float newValue);
  void SetValueSilently(float newValue);
  float Fraction() const { return InverseLerp(min, max, value); }

  float Min() const { return min; }
  float Max() const { return max; }
  void SetRange(float newMin, float newMax);

  bool IsSolid() const override { return static_cast<bool>(knob); }
  bool WantsPresses() const override { return IsSolid(); }
  bool WantsDrag(Vec2) const override { return IsSolid(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  float Restyle(Look& look) const override;

  Handle<RectTransform> fill;
  Handle<RectTransform> knob;
  SceneEventOf<float> onChanged;

 private:
  void Awake() override;
  void OnAnimated() override { Show(); }
  void Show();

  float value = 0;
  float min = 0;
  float max = 1;
  bool wholeNumbers = false;
  bool vertical = false;
};

}  // namespace vorrak
