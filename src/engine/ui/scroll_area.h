#pragma once

#include "engine/scene_event.h"
#include "engine/ui/widget.h"

namespace vorrak {

// Moves `content` inside its parent by drag, fling and wheel. The parent clips.
class ScrollArea : public Widget {
 public:
  static void Describe(Type<ScrollArea>& type);

  // From 0 at the left or bottom end to 1 at the right or top end. Content that fits reads as (0, 1).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  // The top or left end, and the other.
  void ScrollToStart() { SetNormalizedPosition({0, 1}); }
  void ScrollToEnd() { SetNormalizedPosition({1, 0}); }

  bool IsSolid() const override { return true; }
  bool WantsPresses() const override { return true; }
  bool WantsDrag(Vec2 travel) const override;
  void OnPointerDown(const PointerEvent&) override { velocity = {}; }
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent&) override { isDragged = false; }
  bool OnWheel(float notches) override;

  Handle<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  SceneEventOf<Vec2> onScrolled;

 private:
  // How far the content reaches beyond the view, and how much of that is off the left or bottom.
  struct Extent {
    Vec2 hidden;
    Vec2 before;
    Vec2 view;
  };

  void OnDisable() override;
  void LateUpdate() override;
  Extent Measure() const;
  void MoveBy(Vec2 distance);
  void ShowThumb(const Extent& extent);

  // Optional: spans the visible share of its parent, and hides when all is visible.
  Handle<RectTransform> thumb;
  // Optional: active while the content has no active child.
  Handle<GameObject> emptyLook;

  // In units a second.
  Vec2 velocity;
  bool isDragged = false;
};

}  // namespace vorrak
