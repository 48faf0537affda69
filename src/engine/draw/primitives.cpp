/*
 * Builds solids from loops, closed rows of corners set one after another. Sides joins neighbouring
 * loops with quads, Capped also closes the two ends, and the shapes choose the loops, by hand or
 * through a profile that Lathe turns. AddFace drops faces that have collapsed, so a shape may
 * pinch a loop to a line or a point. Loops that are joined need the same number of corners, whose
 * order decides which way a face looks.
 */
#include "engine/draw/primitives.h"

#include <numbers>
#include <numeric>

namespace vorrak::primitives {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Goes round from x towards z.
using Loop = std::vector<Vec3>;

// Corners that fall together are merged, so a pinched side becomes a triangle or nothing.
void AddFace(Solid& solid, Face face) {
  const auto same = [](Vec3 a, Vec3 b) { return Approximately(a, b); };
  face.erase(std::unique(face.begin(), face.end(), same), face.end());
  if (face.size() > 1 && same(face.front(), face.back())) face.pop_back();
  if (face.size() >= 3) solid.push_back(std::move(face));
}

Face Reversed(Face face) {
  std::ranges::reverse(face);
  return face;
}

Solid Sides(const std::vector<Loop>& loops) {
  Solid solid;
  for (std::size_t level = 1; level < loops.size(); ++level) {
    const Loop& lower = loops[level - 1];
    const Loop& upper = loops[level];
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const std::size_t next = (i + 1) % lower.size();
      AddFace(solid, {lower[i], upper[i], upper[next], lower[next]});
    }
  }
  return solid;
}

Solid Capped(const std::vector<Loop>& loops) {
  Solid solid = Sides(loops);
  AddFace(solid, loops.front());
  AddFace(solid, Reversed(loops.back()));
  return solid;
}

Loop Rectangle(float x, float y, float z, float cut = 0) {
  // Eight corners even without a cut, so loops with and without one can be joined. With a cut of 0
  // they coincide in pairs, and AddFace leaves four.
  return {{x, y, cut - z},  {x, y, z - cut},  {x - cut, y, z},  {cut - x, y, z},
          {-x, y, z - cut}, {-x, y, cut - z}, {cut - x, y, -z}, {x - cut, y, -z}};
}

// `profile` is for a solid of size 1.
Solid Turned(std::span<const Vec2> profile, Vec3 size, int sides) {
  Solid solid = Lathe(profile, sides);
  // Scaled last, so AddFace judges corners at size 1 and does not merge those of a tiny solid.
  for (Face& face : solid) {
    for (Vec3& corner : face) corner *= size;
  }
  return solid;
}

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Clips ears off an anticlockwise outline.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<std::size_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  std::vector<std::array<std::size_t, 3>> triangles;
  // Each clip takes one corner away, so six corners give four triangles. `misses` counts the
  // failed tries since the last clip, which lets the loop end on any outline.
  for (std::size_t i = 0, misses = 0; left.size() >= 3; i = (i + 1) % left.size()) {
    const std::array ear{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
    const bool holdsCorner = std::ranges::any_of(left, [&](std::size_t other) {
      const Vec2 p = outline[other];
      return std::ranges::count(ear, other) == 0 && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
             Cross(a - c, p - c) >= 0;
    });
    // An outline that crosses itself has no ear left at some point, and is cut regardless.
    if ((Cross(b - a, c - b) <= 0 || holdsCorner) && ++misses <= left.size()) continue;
    triangles.push_back(ear);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    misses = 0;
  }
  return triangles;
}

std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float distance) {
  constexpr float kShortestMitre = 0.3f;
  std::vector<Vec2> inset;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 in = Normalized(outline[i] - outline[(i + outline.size() - 1) % outline.size()]);
    const Vec2 out = Normalized(outline[(i + 1) % outline.size()] - outline[i]);
    const Vec2 along = Normalized(in + out);
    // Moves the corner to the left of its path, which is inwards on an anticlockwise outline. The
    // division keeps whole edges `distance` away: at a right angle the corner moves 1.41 times as
    // far. The floor holds sharp points to 3.3 times.
    inset.push_back(outline[i] +
                    Vec2(-along.y, along.x) * distance / std::max(glm::dot(along, in), kShortestMitre));
  }
  return inset;
}

}  // namespace

Solid Box(Vec3 size, float bevel) {
  const Vec3 half = size / 2.0f;
  // The first and last loops have sharp corners and the middle two have cut ones, which makes a
  // triangle at each corner of the box. With a bevel of 0 those bands collapse and six faces
  // remain.
  return Capped(
      {Rectangle(half.x - bevel, -half.y, half.z - bevel), Rectangle(half.x, bevel - half.y, half.z, bevel),
       Rectangle(half.x, half.y - bevel, half.z, bevel), Rectangle(half.x - bevel, half.y, half.z - bevel)});
}

Solid Tile(Vec3 size, float bevel) {
  const Vec3 half = size / 2.0f;
  const Loop top = Rectangle(half.x - bevel, half.y, half.z - bevel);
  Solid solid = bevel > 0 ? Sides({Rectangle(half.x, -half.y, half.z), top}) : Solid();
  AddFace(solid, Reversed(top));
  return solid;
}

Solid Wedge(Vec3 size) {
  const Vec3 half = size / 2.0f;
  const Loop foot = Rectangle(half.x, -half.y, half.z);
  Loop ridge = foot;
  // The whole upper loop falls onto the top back edge, so the front becomes the slope, the flanks
  // become triangles, and no top is left to cap.
  for (Vec3& corner : ridge) corner = {corner.x, half.y, -half.z};
  Solid solid = Sides({foot, ridge});
  AddFace(solid, foot);
  return solid;
}

Solid Cylinder(Vec3 size, int sides, float bevel) {
  // The bevel in units of the profile: 0.1 on a width of 2 is 0.05 here, and 0.1 again once
  // scaled.
  const Vec2 inner = 0.5f - bevel / Vec2(size);
  return Turned(std::array<Vec2, 4>{{{inner.x, -0.5f}, {0.5f, -inner.y}, {0.5f, inner.y}, {inner.x, 0.5f}}},
                size, sides);
}

Solid Cone(Vec3 size, int sides) {
  return Turned(std::array<Vec2, 2>{{{0.5f, -0.5f}, {0, 0.5f}}}, size, sides);
}

Solid Sphere(Vec3 size, int sides) {
  const int bands = std::max(sides * 2 / 3, 2);
  std::vector<Vec2> profile;
  for (int band = 0; band <= bands; ++band) {
    const float angle = kPi * static_cast<float>(band) / static_cast<float>(bands);
    profile.emplace_back(std::sin(angle) / 2, -std::cos(angle) / 2);
  }
  return Turned(profile, size, sides);
}

Solid Crystal(Vec3 size, int sides) {
  return Turned(std::array<Vec2, 4>{{{0, -0.5f}, {0.4f, -0.28f}, {0.5f, 0.16f}, {0, 0.5f}}}, size, sides);
}

Solid Ring(Vec3 size, int sides, float arc) {
  const float outer = size.x / 2;
  const float inner = outer - size.z;
  const float top = size.y / 2;
  std::vector<Loop> sections;
  // Holds one section more than `sides`: a full ring's last falls on its first and closes it,
  // while 90 degrees in 2 sides gives -45, 0 and 45.
  for (int side = 0; side <= sides; ++side) {
    const float angle = glm::radians(arc) * (static_cast<float>(side) / static_cast<float>(sides) - 0.5f);
    const Vec3 out{std::sin(angle), 0, std::cos(angle)};
    sections.push_back(
        {out * outer - kUp * top, out * outer + kUp * top, out * inner + kUp * top, out * inner - kUp * top});
  }
  return arc < 360 ? Capped(sections) : Sides(sections);
}

Solid Lathe(std::span<const Vec2> profile, int sides) {
  std::vector<Loop> loops;
  for (const Vec2& point : profile) {
    Loop& loop = loops.emplace_back();
    for (int side = 0; side < sides; ++side) {
      // Half a step past forward, so that a flat side faces that way.
      const float angle = kPi / 2 + 2 * kPi * (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
      // The radius reaches to the corners, so flat sides lie closer in: at 0.87 of it with six
      // sides.
      loop.emplace_back(point.x * std::cos(angle), point.y, point.x * std::sin(angle));
    }
  }
  return Capped(loops);
}

Solid Plate(std::span<const Vec2> outline, float depth, float bevel) {
  std::vector<Vec2> rim(outline.begin(), outline.end());
  float area = 0;
  // Adds up to twice the signed area, below 0 for a clockwise outline. That one is turned round,
  // as Inset and Triangulate expect anticlockwise.
  for (std::size_t i = 0; i < rim.size(); ++i) area += Cross(rim[i], rim[(i + 1) % rim.size()]);
  if (area < 0) std::ranges::reverse(rim);
  const std::vector<Vec2> flat = Inset(rim, bevel);

  const auto at = [](const std::vector<Vec2>& points, float z) {
    Loop loop;
    for (const Vec2& point : points) loop.emplace_back(point, z);
    return loop;
  };
  const Loop front = at(flat, depth / 2);
  const Loop back = at(flat, -depth / 2);
  Solid solid = bevel > 0 ? Sides({front, at(rim, 0), back}) : Sides({front, back});
  // Inset keeps the number and order of corners, so triangles of the rim fit the inset faces too.
  for (const auto [a, b, c] : Triangulate(rim)) {
    AddFace(solid, {front[a], front[b], front[c]});
    AddFace(solid, {back[c], back[b], back[a]});
  }
  return solid;
}

}  // namespace vorrak::primitives
