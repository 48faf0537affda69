#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/ui/geometry.h"

namespace vorrak {

class Layout;
class Widget;

// Which sides grow beyond `size` when the text or the layout needs more.
enum class Fit { None, Width, Height, Both };
VORRAK_ENUM(Fit, None, Width, Height, Both)

// An object's rectangle inside its parent's, in canvas units:
//
//   rect: {anchor: bottom-right, offset: [-48, 40], size: [320, 88]}
//   rect: {anchor: stretch-top, size: [0, 120], margin: [48, 0]}
//   rect: {margin: 24}
//
// On an axis where the anchor stretches, `margin` counts and `size` does not. Elsewhere a size of 0 is that
// of the object's text or layout. An object without a rectangle fills its parent. The object's own position,
// rotation and scale apply on top, about the pivot, which leaves them free for clips. Every answer is up to
// date, also for an inactive object.
class RectTransform : public Component {
 public:
  static void Describe(Type<RectTransform>& type);
  // Adds one that fills the parent where there is none.
  static RectTransform& Of(GameObject& object);

  RectAnchor GetAnchor() const;
  Vec2 Pivot() const { return pivot ? *pivot : GetAnchor().Center(); }

  // As laid out, with the pivot at the origin.
  Rect LocalRect();
  Vec2 ActualSize() { return LocalRect().Size(); }

  Affine ToScreen();
  Rect ScreenRect() { return ToScreen().Apply(LocalRect()); }
  Vec2 ScreenPosition() { return ToScreen().origin; }
  // Changes `offset` so that the pivot lands on that pixel.
  void SetScreenPosition(Vec2 point);
  Vec2 ScreenToLocal(Vec2 point) { return ToScreen().Unapply(point); }
  bool ContainsScreenPoint(Vec2 point) { return LocalRect().Contains(ScreenToLocal(point)); }

  // When absent: the centre if there is a size or a fit, and else the whole parent.
  std::optional<RectAnchor> anchor;
  // The anchored position: from the anchor to the pivot, with y up.
  Vec2 offset;
  Vec2 size;
  Insets margin;
  // When absent, the same fraction as the anchor.
  std::optional<Vec2> pivot;
  Fit fit = Fit::None;
  // Hides what reaches outside, from eyes and pointers alike.
  bool clip = false;
  // In a list: this one's share of the length that is left over.
  float grow = 0;
  // Keeps its own anchor although the parent has a layout.
  bool ignoreLayout = false;

 private:
  friend class Arranger;
  friend class Canvas;
  friend class Layout;
  friend class Widget;

  // The widgets on this object that have woken.
  std::vector<Widget*> widgets;
  Handle<Layout> layout;
  bool isCanvas = false;
  // By the parent's layout, in the parent's space.
  Rect placed;
};

}  // namespace vorrak
