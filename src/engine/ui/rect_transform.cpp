/*
 * Answers where an object's rectangle lies by asking `Arranger` for its frame on each call, so
 * these methods keep no copy that could go stale. Moving the object to a pixel works backwards
 * from the same frames and changes only `offset`.
 */
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/ui/arranger.h"

namespace vorrak {

VORRAK_TYPE(RectTransform);

void RectTransform::Describe(Type<RectTransform>& type) {
  type.Field("anchor", &RectTransform::anchor)
      .Field("offset", &RectTransform::offset)
      .Field("size", &RectTransform::size)
      .Field("margin", &RectTransform::margin)
      .Field("pivot", &RectTransform::pivot)
      .Field("fit", &RectTransform::fit)
      .Field("clip", &RectTransform::clip)
      .Field("grow", &RectTransform::grow)
      .Field("ignoreLayout", &RectTransform::ignoreLayout);
}

RectTransform& RectTransform::Of(GameObject& object) {
  return object.GetOrAddComponent<RectTransform>();
}

RectAnchor RectTransform::GetAnchor() const {
  if (anchor) return *anchor;
  const bool isSized = size.x != 0 || size.y != 0 || fit != Fit::None;
  return isSized ? RectAnchor() : RectAnchor{Vec2(0), Vec2(1)};
}

Rect RectTransform::LocalRect() {
  return Arranger::FrameOf(Host()).rect;
}

Affine RectTransform::ToScreen() {
  return Arranger::FrameOf(Host()).toScreen;
}

void RectTransform::SetScreenPosition(Vec2 point) {
  const Affine parent = Arranger::FrameOf(*Host().Parent()).toScreen;
  // Both points go into the parent's space first, because `offset` counts in its units and not in
  // pixels.
  const Vec2 move = parent.Unapply(point) - parent.Unapply(ScreenPosition());
  // A move that comes out infinite or not-a-number is dropped, since adding it would spoil
  // `offset` for good.
  if (IsFinite(Vec3(move, 0))) offset += move;
}

}  // namespace vorrak
