#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/ui/rect_transform.h"

namespace vorrak {

// What a widget passes down to everything on and below its object.
struct Look {
  float alpha = 1;
  float brightness = 1;
  float saturation = 1;
  bool takesPointers = true;
  bool isInteractable = true;
};

struct PointerEvent {
  // A finger's id, or kMousePointer.
  int pointerId = 0;
  // In screen pixels.
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;
};

// A component of the interface. A press goes to the topmost widget that is solid at that point, and from
// there up to the nearest object with a widget that wants it. The release goes to the same one, wherever it
// is.
class Widget : public Component {
 public:
  ~Widget() override;

  RectTransform& GetRect() const;

  // Whether pointers stop at this rectangle.
  virtual bool IsSolid() const { return false; }
  virtual bool WantsPresses() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // After the release, if it was on this widget and no other has taken the drag.
  virtual void OnClick(const PointerEvent&) {}
  virtual void OnHoverChanged(bool /*isOver*/) {}

  // Asked once the pointer has travelled a little, from the pressed widget upwards.
  virtual bool WantsDrag(Vec2 /*travel*/) const { return false; }
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnDragEnd(const PointerEvent&) {}
  // Whether it used the turn.
  virtual bool OnWheel(float /*notches*/) { return false; }

  // Also returns a factor for the object's scale.
  virtual float Restyle(Look&) const { return 1; }
  // What a fitted rectangle takes, given its width if that is fixed.
  virtual std::optional<Vec2> ContentSize(std::optional<float> /*width*/) const { return std::nullopt; }

 protected:
  // Overrides call this first.
  void Awake() override;

 private:
  mutable Handle<RectTransform> rect;
};

}  // namespace vorrak
