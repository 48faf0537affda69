/*
 * Reads insets and anchors from authored values and does the arithmetic of affine maps. Both
 * readers take lists through one helper that turns two or four numbers into four, and report a
 * wrong form through the value itself. A map holds the images of the two unit axes and of the zero
 * point, which is what its inverse, bounds and product work from.
 */
#include "engine/ui/geometry.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

struct NamedAnchor {
  std::string_view name;
  float x0, y0, x1, y1;
};

constexpr NamedAnchor kAnchors[] = {
    {"top-left", 0, 1, 0, 1},      {"top", 0.5f, 1, 0.5f, 1},          {"top-right", 1, 1, 1, 1},
    {"left", 0, 0.5f, 0, 0.5f},    {"center", 0.5f, 0.5f, 0.5f, 0.5f}, {"right", 1, 0.5f, 1, 0.5f},
    {"bottom-left", 0, 0, 0, 0},   {"bottom", 0.5f, 0, 0.5f, 0},       {"bottom-right", 1, 0, 1, 0},
    {"stretch", 0, 0, 1, 1},       {"stretch-x", 0, 0.5f, 1, 0.5f},    {"stretch-y", 0.5f, 0, 0.5f, 1},
    {"stretch-top", 0, 1, 1, 1},   {"stretch-bottom", 0, 0, 1, 0},     {"stretch-left", 0, 0, 0, 1},
    {"stretch-right", 1, 0, 1, 1},
};

// A pair counts twice.
Vec4 ReadTwoOrFour(const Value& value) {
  const std::vector<Value>& items = value.Items();
  if (items.size() != 2 && items.size() != 4) value.Fail("expected two or four numbers");
  Vec4 numbers;
  // For a pair the index wraps: `[8, 4]` becomes 8, 4, 8, 4, so insets get 8 left and right and 4
  // at the top and bottom.
  for (int i = 0; i < 4; ++i) numbers[i] = items[i % items.size()].AsFloat();
  return numbers;
}

}  // namespace

void Insets::ReadFrom(const Value& value, Reader&) {
  const Vec4 sides = value.IsList() ? ReadTwoOrFour(value) : Vec4(value.AsFloat());
  *this = {sides[0], sides[1], sides[2], sides[3]};
}

void RectAnchor::ReadFrom(const Value& value, Reader&) {
  if (value.IsList()) {
    const Vec4 corners = ReadTwoOrFour(value);
    *this = {{corners[0], corners[1]}, {corners[2], corners[3]}};
    return;
  }
  const auto* named = std::ranges::find(kAnchors, value.AsString(), &NamedAnchor::name);
  if (named == std::end(kAnchors)) value.Fail(fmt::format("unknown anchor '{}'", value.AsString()));
  *this = {{named->x0, named->y0}, {named->x1, named->y1}};
}

Vec2 Affine::Unapply(Vec2 point) const {
  const Vec2 away = point - origin;
  // Cramer's rule, with the determinant of the axes as divisor. For x = (2, 0), y = (0, 4) and
  // away = (6, 8) it gives (24, 16) / 8 = (3, 2).
  return Vec2(away.x * y.y - away.y * y.x, away.y * x.x - away.x * x.y) / (x.x * y.y - x.y * y.x);
}

Rect Affine::Apply(const Rect& rect) const {
  const Vec2 center = Apply(rect.Center());
  const Vec2 half = rect.Size() * 0.5f;
  // Absolute values pick the farthest corner on each axis without mapping all four. After a
  // quarter turn a 4 by 2 rectangle has a reach of (1, 2).
  const Vec2 reach(std::abs(x.x * half.x) + std::abs(y.x * half.y),
                   std::abs(x.y * half.x) + std::abs(y.y * half.y));
  return {center - reach, center + reach};
}

Affine Affine::operator*(const Affine& inner) const {
  // The inner axes are directions, so the outer origin must not be added to them.
  const Affine turn{x, y, {}};
  return {turn.Apply(inner.x), turn.Apply(inner.y), Apply(inner.origin)};
}

}  // namespace vorrak
