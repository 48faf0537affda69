#pragma once

#include "engine/scene_event.h"
#include "engine/ui/control.h"

namespace vorrak {

class Button : public Control {
 public:
  static void Describe(Type<Button>& type);

  // As a tap does: nothing unless it is active and interactable.
  void Click();

  void OnClick(const PointerEvent&) override;
  void OnSubmit() override { Click(); }

  // `Add` and `Clear` concern the handlers in code; the wires stay.
  SceneEvent onClick;
  // A tap on it while it is shown but not interactable, so that the screen can say why.
  SceneEvent onRefusedClick;
};

// Reports what pointers do on its rectangle, and has no look of its own.
class EventTrigger : public Widget {
 public:
  static void Describe(Type<EventTrigger>& type);

  bool IsSolid() const override { return true; }
  bool WantsPresses() const override { return true; }
  // Only if someone listens, so that a list around it still scrolls.
  bool WantsDrag(Vec2) const override { return onDrag.IsWired() || onDrag.HasSubscribers(); }
  void OnPointerDown(const PointerEvent& event) override { onDown.Raise(event); }
  void OnPointerUp(const PointerEvent& event) override { onUp.Raise(event); }
  void OnClick(const PointerEvent& event) override { onClick.Raise(event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Raise(event); }
  void OnDragEnd(const PointerEvent& event) override { onDragEnd.Raise(event); }

  SceneEventOf<PointerEvent> onDown;
  SceneEventOf<PointerEvent> onUp;
  SceneEventOf<PointerEvent> onClick;
  SceneEventOf<PointerEvent> onDrag;
  SceneEventOf<PointerEvent> onDragEnd;
};

}  // namespace vorrak
