/*
 * Turns the tree of game objects into frames on the screen. ArrangeScreen walks down from each
 * canvas and hands frame, clip and look to the children, while FrameOf climbs from one object to
 * its canvas or root and builds the frames on the way back. Both place a child through ChildFrame,
 * and both must run the parent's layout first, because ChildFrame then reads `placed`. Only the
 * walk down applies the scaling that Restyle asks for.
 */
#include "engine/ui/arranger.h"

#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace vorrak {
namespace {

// The object's own pose, as far as it lies in the plane.
Affine PoseOf(const GameObject& object, Vec2 pivot) {
  const Vec3 scale = object.LocalScale();
  const Vec3 position = object.LocalPosition();
  const Quat rotation = object.LocalRotation();
  const Vec2 origin(pivot.x + position.x, pivot.y + position.y);
  // An unrotated object, whose unit quaternion has w = 1, needs no rotating of the axes.
  if (rotation.w == 1) return {{scale.x, 0}, {0, scale.y}, origin};
  // Dropping the depth of the turned axes flattens them: a turn of 60 degrees about the vertical
  // halves the width.
  return {Vec2(rotation * kRight) * scale.x, Vec2(rotation * kUp) * scale.y, origin};
}

}  // namespace

std::vector<PlacedWidget> Arranger::ArrangeScreen() {
  std::vector<PlacedWidget> placed;
  const PlacedWidget screen{.frame = ScreenFrame(), .clip = {{}, Screen::Size()}};
  for (const Canvas* canvas : Canvas::InOrder()) Visit(canvas->Host(), &canvas->GetRect(), screen, placed);
  return placed;
}

Frame2D Arranger::FrameOf(GameObject& object) {
  const RectTransform* rect = RectOn(object);
  if (rect && rect->isCanvas) return ScreenFrame();
  GameObject* parent = object.Parent().Get();
  if (!parent) return ChildFrame(object, rect, ScreenFrame(), false);
  const Frame2D outer = FrameOf(*parent);
  // An inactive object skips the layout and is placed by its anchor.
  return ChildFrame(object, rect, outer, object.IsActiveSelf() && RunLayout(RectOn(*parent), outer));
}

// A size of 0 on an axis asks to fit the content, whatever `fit` says. On a fitted axis the
// authored size is a minimum: 200 stays 200 for content of 150 and becomes 260 for content of 260.
Vec2 Arranger::Measure(const RectTransform& rect, std::optional<float> width) {
  Vec2 size(width.value_or(rect.size.x), rect.size.y);
  const bool fitsWidth = !width && (size.x == 0 || rect.fit == Fit::Width || rect.fit == Fit::Both);
  const bool fitsHeight = size.y == 0 || rect.fit == Fit::Height || rect.fit == Fit::Both;
  if (!fitsWidth && !fitsHeight) return size;

  // Content is told the width once it is settled, so that its height can depend on it.
  const std::optional<float> fixedWidth = fitsWidth ? std::nullopt : std::optional(size.x);
  for (const Widget* widget : rect.widgets) {
    const std::optional<Vec2> content = widget->IsEnabled() ? widget->ContentSize(fixedWidth) : std::nullopt;
    if (content && fitsWidth) size.x = std::max(size.x, content->x);
    if (content && fitsHeight) size.y = std::max(size.y, content->y);
  }
  return size;
}

RectTransform* Arranger::RectOn(const GameObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    // The exact type is compared, which makes the static_cast valid; a derived type would not be
    // found.
    if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(&component);
  }
  return nullptr;
}

Frame2D Arranger::ScreenFrame() {
  const Vec2 half = Canvas::Size() * 0.5f;
  const float scale = Canvas::Scale();
  // The origin is the middle of the screen. At 2560 by 1440 the scale is 4/3, so the corner (960,
  // 540) lands on (1280, 720) + (1280, 720).
  return {{-half, half}, {{scale, 0}, {0, scale}, Screen::Size() * 0.5f}};
}

bool Arranger::RunLayout(const RectTransform* rect, const Frame2D& frame) {
  if (!rect || !rect->layout || !rect->layout->IsEnabled()) return false;
  rect->layout->Arrange(frame.rect);
  return true;
}

Frame2D Arranger::ChildFrame(const GameObject& child, const RectTransform* rect, const Frame2D& parent,
                             bool isLaidOut) {
  Rect area = parent.rect;
  // Without a rectangle of its own, an object passes on its parent's area, with the centre as
  // pivot.
  if (rect) area = isLaidOut && !rect->ignoreLayout ? rect->placed : Anchored(*rect, parent.rect);
  const Vec2 pivot = rect ? area.At(rect->Pivot()) : area.Center();
  // The area is shifted to put the pivot at 0: from 100 to 300 with the pivot at 200 becomes -100
  // to 100.
  return {{area.min - pivot, area.max - pivot}, parent.toScreen * PoseOf(child, pivot)};
}

Rect Arranger::Anchored(const RectTransform& rect, const Rect& parent) {
  const RectAnchor anchor = rect.GetAnchor();
  const Rect span{parent.At(anchor.min), parent.At(anchor.max)};
  Rect area = rect.margin.Shrink(span);
  if (!anchor.Stretches(0) || !anchor.Stretches(1)) {
    // A stretched width is known by now, margin included, and is passed on for the height to
    // follow.
    const Vec2 size = Measure(rect, anchor.Stretches(0) ? std::optional(area.Size().x) : std::nullopt);
    for (int axis : {0, 1}) {
      if (anchor.Stretches(axis)) continue;
      // Replaces what the margin gave, so a margin counts only on axes that stretch. With the span
      // at 960, a size of 200 and a pivot of 1, the area runs from 760 to 960.
      area.min[axis] = span.min[axis] - size[axis] * rect.Pivot()[axis];
      area.max[axis] = area.min[axis] + size[axis];
    }
  }
  return {area.min + rect.offset, area.max + rect.offset};
}

// `state` is a copy, so changes made for one branch never reach its siblings.
void Arranger::Visit(const GameObject& object, const RectTransform* rect, PlacedWidget state,
                     std::vector<PlacedWidget>& placed) {
  if (rect) {
    // Every widget restyles before any is placed, so a group affects the widgets listed ahead of
    // it on the same object.
    for (const Widget* widget : rect->widgets) {
      const float scale = widget->IsEnabled() ? widget->Restyle(state.look) : 1;
      if (scale == 1) continue;
      // Keeps the centre where it is: with a centre at 100 and a scale of 0.9, 100 * 0.9 + 10 is
      // 100 again.
      const Vec2 shift = state.frame.rect.Center() * (1 - scale);
      state.frame.toScreen = state.frame.toScreen * Affine{{scale, 0}, {0, scale}, shift};
    }
    const Rect onScreen = state.frame.toScreen.Apply(state.frame.rect);
    const Rect visible = onScreen.Intersection(state.clip);
    // An empty rectangle stays, for the caret of an empty label.
    const bool isInView = visible.min.x <= visible.max.x && visible.min.y <= visible.max.y;
    for (Widget* widget : rect->widgets) {
      state.widget = widget;
      if (isInView && widget->IsEnabled()) placed.push_back(state);
    }
    // Without `clip` the children are visited even when this rectangle is out of view, as they may
    // reach beyond it.
    if (rect->clip) state.clip = visible;
    if (state.clip.IsEmpty()) return;
  }

  const Frame2D frame = state.frame;
  const bool isLaidOut = RunLayout(rect, frame);
  for (int i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = object.Child(i);
    if (!child.IsActiveSelf()) continue;
    const RectTransform* childRect = RectOn(child);
    // ArrangeScreen visits each active canvas by itself, so following it here would place its
    // widgets twice.
    if (childRect && childRect->isCanvas) continue;
    state.frame = ChildFrame(child, childRect, frame, isLaidOut);
    Visit(child, childRect, state, placed);
  }
}

}  // namespace vorrak
