// Plane geometry for the interface. As on the screen, y is up.
#pragma once

#include "engine/math.h"

namespace vorrak {

class Reader;
class Value;

struct Rect {
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  // The point at that fraction of the width and height.
  Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool operator==(const Rect&) const = default;

  Vec2 min;
  Vec2 max;
};

// Authored as one number, as `[sides, top and bottom]` or as `[left, top, right, bottom]`.
struct Insets {
  Vec2 Total() const { return {left + right, top + bottom}; }
  Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
  void ReadFrom(const Value& value, Reader& reader);

  float left = 0, top = 0, right = 0, bottom = 0;
};

// A point or a span of a rectangle, as fractions of it. Authored as `[x, y]`, as `[x0, y0, x1, y1]` or by
// name:
//
//   top-left     top     top-right        stretch-top     stretch-left     stretch-x
//   left         center  right            stretch-bottom  stretch-right    stretch-y
//   bottom-left  bottom  bottom-right     stretch
struct RectAnchor {
  static RectAnchor Point(Vec2 point) { return {point, point}; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Stretches(int axis) const { return min[axis] != max[axis]; }
  void ReadFrom(const Value& value, Reader& reader);

  Vec2 min{0.5f};
  Vec2 max{0.5f};
};

// Scales, turns and moves points of the plane.
struct Affine {
  Vec2 Apply(Vec2 point) const {
    return {x.x * point.x + y.x * point.y + origin.x, x.y * point.x + y.y * point.y + origin.y};
  }
  // Not finite when the plane has been scaled to nothing.
  Vec2 Unapply(Vec2 point) const;
  // The smallest upright rectangle around the result.
  Rect Apply(const Rect& rect) const;
  // `inner` first, then this.
  Affine operator*(const Affine& inner) const;
  bool IsUpright() const { return x.y == 0 && y.x == 0; }

  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin;
};

}  // namespace vorrak
