/*
 * Keeps a number within a range and mirrors it in the anchors of `fill` and `knob`. Presses and
 * drags turn a point on the knob's parent into a value and go through `SetValue`, so they raise
 * the same event as code does.
 */
#include "engine/ui/slider.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Slider);

void Slider::Describe(Type<Slider>& type) {
  type.Base<Control>()
      .Field("value", &Slider::value)
      .Field("min", &Slider::min)
      .Field("max", &Slider::max)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("vertical", &Slider::vertical)
      .Field("fill", &Slider::fill)
      .Field("knob", &Slider::knob)
      .Field("onChanged", &Slider::onChanged)
      .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueSilently(newValue);
  // Compared after limiting: asking for 5 in a range of 0 to 1 that already stands at 1 raises
  // nothing.
  if (value != before) onChanged.Raise(value);
}

void Slider::SetValueSilently(float newValue) {
  if (wholeNumbers) newValue = std::round(newValue);
  // In this order, not-a-number gives `min`.
  value = std::min(max, std::max(min, newValue));
  Show();
}

void Slider::SetRange(float newMin, float newMax) {
  min = newMin;
  max = newMax;
  // Limits the old value to the new range, so 8 becomes 5 when the range shrinks to 0 to 5, and
  // the event is raised.
  SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!IsInteractable()) return;
  RectTransform& track = RectTransform::Of(*knob->Host().Parent());
  const Rect span = track.LocalRect();
  const int axis = vertical ? 1 : 0;
  // On a track from -100 to 100, a point at 50 is 0.75 of the way, which is 7.5 in a range of 0 to
  // 10.
  SetValue(
      Lerp(min, max, InverseLerp(span.min[axis], span.max[axis], track.ScreenToLocal(event.position)[axis])));
}

float Slider::Restyle(Look& look) const {
  // A progress bar skips the look of a control, as it cannot be pressed.
  if (knob) Control::Restyle(look);
  return 1;
}

void Slider::Awake() {
  Control::Awake();
  Show();
}

void Slider::Show() {
  const int axis = vertical ? 1 : 0;
  if (fill) {
    // Never quite a point, which would take its `size` instead.
    constexpr float kLeast = 1e-6f;
    fill->anchor = RectAnchor{Vec2(0), Vec2(1)};
    fill->anchor->max[axis] = std::max(Fraction(), kLeast);
  }
  if (knob) {
    Vec2 point(0.5f);
    point[axis] = Fraction();
    knob->anchor = RectAnchor::Point(point);
    knob->pivot = Vec2(0.5f);
  }
}

}  // namespace vorrak
