#pragma once

#include <optional>
#include <vector>

#include "engine/ui/widget.h"

namespace vorrak {

// An object's own space: its rectangle about its pivot, and the way from there to the screen.
struct Frame2D {
  Rect rect;
  Affine toScreen;
};

struct PlacedWidget {
  bool Covers(Vec2 point) const {
    return clip.Contains(point) && frame.rect.Contains(frame.toScreen.Unapply(point));
  }

  Widget* widget = nullptr;
  Frame2D frame;
  // In screen pixels.
  Rect clip;
  Look look;
};

// Works out where rectangles are. It keeps nothing between calls, so no change has to be announced.
class Arranger {
 public:
  // Every enabled widget that reaches into view, from back to front. Good until the scene changes.
  static std::vector<PlacedWidget> ArrangeScreen();
  static Frame2D FrameOf(GameObject& object);
  // The size that a rectangle asks for, at that width if its parent fixes one.
  static Vec2 Measure(const RectTransform& rect, std::optional<float> width);
  // Where its anchor puts it, in the parent's space.
  static Rect Anchored(const RectTransform& rect, const Rect& parent);
  // Null for an object without one.
  static RectTransform* RectOn(const GameObject& object);

 private:
  static Frame2D ScreenFrame();
  // False when there is no layout.
  static bool RunLayout(const RectTransform* rect, const Frame2D& frame);
  static Frame2D ChildFrame(const GameObject& child, const RectTransform* rect, const Frame2D& parent,
                            bool isLaidOut);
  static void Visit(const GameObject& object, const RectTransform* rect, PlacedWidget state,
                    std::vector<PlacedWidget>& placed);
};

}  // namespace vorrak
