/*
 * Scrolls by changing the `offset` of the content. Drag, wheel, fling and the setter all end in
 * `MoveBy`, which measures afresh, limits the move, places the thumb and raises the event. A drag
 * also feeds `velocity`, which `LateUpdate` spends once `isDragged` is false again.
 */
#include "engine/ui/scroll_area.h"

#include "engine/engine.h"
#include "engine/ui/arranger.h"
#include "engine/ui/canvas.h"

namespace vorrak {
namespace {

constexpr float kUnitsPerNotch = 140;
// A fling loses all but 1/e of its speed in this time.
constexpr float kGlideSeconds = 0.35f;
constexpr float kRestingSpeed = 10;
// How quickly the speed of a fling follows the finger.
constexpr float kFollowSeconds = 0.06f;
constexpr float kShortestThumb = 0.08f;
constexpr float kNegligible = 0.01f;

bool HasActiveChild(const GameObject& object) {
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (object.Child(i).IsActiveSelf()) return true;
  }
  return false;
}

}  // namespace

VORRAK_TYPE(ScrollArea);

void ScrollArea::Describe(Type<ScrollArea>& type) {
  type.Field("content", &ScrollArea::content)
      .Field("horizontal", &ScrollArea::horizontal)
      .Field("vertical", &ScrollArea::vertical)
      .Field("thumb", &ScrollArea::thumb)
      .Field("emptyLook", &ScrollArea::emptyLook)
      .Field("onScrolled", &ScrollArea::onScrolled)
      .Method("ScrollToStart", &ScrollArea::ScrollToStart)
      .Method("ScrollToEnd", &ScrollArea::ScrollToEnd);
}

Vec2 ScrollArea::NormalizedPosition() const {
  const Extent extent = Measure();
  Vec2 position(0, 1);
  for (int axis : {0, 1}) {
    if (extent.hidden[axis] > 0) position[axis] = Clamp01(extent.before[axis] / extent.hidden[axis]);
  }
  return position;
}

void ScrollArea::SetNormalizedPosition(Vec2 position) {
  const Extent extent = Measure();
  velocity = {};
  // `MoveBy` subtracts its distance from `before`, so this leaves `hidden * position` there. With
  // 400 hidden, 300 of it below and a wanted 0.25, the distance is 200 and 100 stays below.
  MoveBy(extent.before - extent.hidden * position);
}

bool ScrollArea::WantsDrag(Vec2 travel) const {
  const int axis = std::abs(travel.x) > std::abs(travel.y) ? 0 : 1;
  return (axis == 0 ? horizontal : vertical) && Measure().hidden[axis] > 0;
}

void ScrollArea::OnDrag(const PointerEvent& event) {
  // Pixels become canvas units, and a direction that is switched off counts as 0.
  const Vec2 distance = event.delta / Canvas::Scale() * Vec2(horizontal, vertical);
  isDragged = true;
  MoveBy(distance);
  // A frame that took no time would divide by zero.
  if (const float seconds = Time::RealDelta(); seconds > 0) {
    velocity = Lerp(velocity, distance / seconds, seconds / kFollowSeconds);
  }
}

bool ScrollArea::OnWheel(float notches) {
  // The wheel drives one axis only, and vertical wins when both are on.
  const Vec2 direction = vertical ? Vec2(0, -1) : Vec2(horizontal, 0);
  // With nothing hidden on that axis the wheel is refused, and a running fling keeps its speed.
  if (Measure().hidden * direction == Vec2()) return false;
  velocity = {};
  MoveBy(direction * notches * kUnitsPerNotch);
  return true;
}

void ScrollArea::OnDisable() {
  velocity = {};
  isDragged = false;
}

void ScrollArea::LateUpdate() {
  // During a drag `OnDrag` does the moving, and the speed it gathers must not decay or be applied
  // twice.
  if (!content || isDragged) return;
  const float seconds = Time::RealDelta();
  velocity = glm::length(velocity) < kRestingSpeed ? Vec2() : velocity * std::exp(-seconds / kGlideSeconds);
  // Also at rest, since the content may have changed.
  MoveBy(velocity * seconds);
  if (emptyLook) emptyLook->SetActive(!HasActiveChild(content->Host()));
}

ScrollArea::Extent ScrollArea::Measure() const {
  if (!content) return {};
  const Frame2D view = Arranger::FrameOf(*content->Host().Parent());
  const Rect inner = Arranger::Anchored(*content, view.rect);
  Vec2 hidden = inner.Size() - view.rect.Size();
  for (int axis : {0, 1}) {
    // Content smaller than the view gives a negative length here, and rounding a tiny one. Both
    // count as fitting.
    if (hidden[axis] < kNegligible) hidden[axis] = 0;
  }
  // A view from 0 to 600 with content from -300 to 700 gives 400 hidden, 300 of it before.
  return {hidden, view.rect.min - inner.min, view.rect.Size()};
}

void ScrollArea::MoveBy(Vec2 distance) {
  if (!content) return;
  Extent extent = Measure();
  const Vec2 from = content->offset;
  for (int axis : {0, 1}) {
    // Moving the content up or right uncovers what lies before the view, hence the minus. With 300
    // before, a distance of 500 stops at 0 and the offset grows by 300.
    const float before = std::clamp(extent.before[axis] - distance[axis], 0.0f, extent.hidden[axis]);
    if (extent.hidden[axis] == 0) {
      // Content that fits goes back to its anchored place, whatever was scrolled earlier.
      content->offset[axis] = 0;
    } else if (std::abs(extent.before[axis] - before) > kNegligible) {
      content->offset[axis] += extent.before[axis] - before;
    }
    extent.before[axis] = before;
  }
  ShowThumb(extent);
  // Compared with the offset at the start, so the call made in each frame at rest raises nothing.
  if (content->offset != from) onScrolled.Raise(NormalizedPosition());
}

void ScrollArea::ShowThumb(const Extent& extent) {
  if (!thumb) return;
  const int axis = vertical ? 1 : 0;
  thumb->Host().SetActive(extent.hidden[axis] > 0);
  // Must come before the division by `hidden` below.
  if (extent.hidden[axis] == 0) return;
  const float length =
      std::max(kShortestThumb, extent.view[axis] / (extent.view[axis] + extent.hidden[axis]));
  RectAnchor& anchor = thumb->anchor.emplace(RectAnchor{Vec2(0), Vec2(1)});
  // A view of 600 with 400 hidden gives a length of 0.6. With 300 before, the thumb spans 0.3 to
  // 0.9.
  anchor.min[axis] = (1 - length) * extent.before[axis] / extent.hidden[axis];
  anchor.max[axis] = anchor.min[axis] + length;
}

}  // namespace vorrak
