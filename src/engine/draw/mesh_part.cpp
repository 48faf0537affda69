/*
 * Turns the description of one part into a solid, its placements and its style. The style is
 * merged first with Within, because MakeSolid needs the inherited bevel. MakeSolid picks a
 * primitive and then tapers and leans it, while Placements works out the copies apart from the
 * shape, drawing from the caller's Random. Bad values throw DataError or fail on the value itself.
 */
#include "engine/draw/mesh_part.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/describe.h"

namespace vorrak {
namespace {

constexpr int kMostSides = 64;
constexpr int kMostCopies = 1000;
// A bevel from a group or the style is left off solids that are thinner than this many times its width.
constexpr float kThinnestBevelled = 6;

// Moves each axis on its own by up to `most` either way. It asks for three numbers even where
// `most` is 0, so that setting one axis does not shift the draws of the others.
Vec3 Stray(Vec3 most, Random& random) {
  for (int axis = 0; axis < 3; ++axis) most[axis] *= random.Range(-1.0f, 1.0f);
  return most;
}

// Scales first, then rotates, then moves.
Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation), scale);
}

}  // namespace

void PartStyle::Describe(Type<PartStyle>& type) {
  type.Field("color", &PartStyle::color)
      .Field("fade", &PartStyle::fade)
      .Field("top", &PartStyle::top)
      .Field("glow", &PartStyle::glow)
      .Field("shade", &PartStyle::shade)
      .Field("vary", &PartStyle::vary)
      .Field("bevel", &PartStyle::bevel)
      .Field("rough", &PartStyle::rough);
}

PartStyle PartStyle::Within(const PartStyle& outer) const {
  PartStyle style = *this;
  // A colour of its own also ends the group's accents.
  if (color.IsNull()) {
    style.color = outer.color;
    if (fade.IsNull()) style.fade = outer.fade;
    if (top.IsNull()) style.top = outer.top;
  }
  for (auto field :
       {&PartStyle::glow, &PartStyle::shade, &PartStyle::vary, &PartStyle::bevel, &PartStyle::rough}) {
    // Only unset fields are inherited, so a part can write 0 to switch off its group's glow.
    if (!(style.*field)) style.*field = outer.*field;
  }
  return style;
}

void MeshPart::Repeat::Describe(Type<Repeat>& type) {
  type.Field("count", &Repeat::count)
      .Field("step", &Repeat::step)
      .Field("turn", &Repeat::turn)
      .Field("scale", &Repeat::scale);
}

void MeshPart::Describe(Type<MeshPart>& type) {
  // The style fields stand directly beside the part's own in data.
  type.Base<PartStyle>()
      .Field("box", &MeshPart::box)
      .Field("tile", &MeshPart::tile)
      .Field("wedge", &MeshPart::wedge)
      .Field("cylinder", &MeshPart::cylinder)
      .Field("cone", &MeshPart::cone)
      .Field("sphere", &MeshPart::sphere)
      .Field("crystal", &MeshPart::crystal)
      .Field("ring", &MeshPart::ring)
      .Field("lathe", &MeshPart::lathe)
      .Field("plate", &MeshPart::plate)
      .Field("sides", &MeshPart::sides)
      .Field("arc", &MeshPart::arc)
      .Field("depth", &MeshPart::depth)
      .Field("taper", &MeshPart::taper)
      .Field("lean", &MeshPart::lean)
      .Field("halo", &MeshPart::halo)
      .Field("at", &MeshPart::at)
      .Field("to", &MeshPart::to)
      .Field("turn", &MeshPart::turn)
      .Field("scale", &MeshPart::scale)
      .Field("repeat", &MeshPart::repeat)
      .Field("scatter", &MeshPart::scatter)
      .Field("tumble", &MeshPart::tumble)
      .Field("resize", &MeshPart::resize)
      .Field("mirror", &MeshPart::mirror)
      .Field("use", &MeshPart::use)
      .Field("parts", &MeshPart::parts);
}

Vec3 MeshPart::ReadSize(const Value& size) const {
  Vec3 result;
  if (size.IsList() && size.Items().size() == 2) {
    const Vec2 pair = FromValue<Vec2>(size);
    // A pair is width and height, with the depth equal to the width. With `to` the second number
    // is the depth, since the length comes from the distance: [0.2, 0.5] reaching 3 units gives
    // 0.2 by 3 by 0.5.
    result = {pair.x, pair.y, to ? pair.y : pair.x};
  } else {
    result = FromValue<Vec3>(size);
  }
  if (to) result.y = glm::distance(at, *to);
  // Also catches a `to` that equals `at`, which would leave the part no length.
  if (std::min({result.x, result.y, result.z}) <= 0) size.Fail("a size must be above 0");
  return result;
}

// The first shape that is set wins, in the order below. `edge` is the merged bevel and `bevel` the
// part's own; only boxes take an inherited one.
primitives::Solid MeshPart::MakePrimitive(float edge) const {
  const auto edgeFor = [&](Vec3 size) {
    // An inherited edge of 0.1 needs a thinnest side of at least 0.6, whereas the part's own bevel
    // is used at any size.
    return bevel || std::min({size.x, size.y, size.z}) >= edge * kThinnestBevelled ? edge : 0;
  };
  if (!box.IsNull()) return primitives::Box(ReadSize(box), edgeFor(ReadSize(box)));
  if (!tile.IsNull()) return primitives::Tile(ReadSize(tile), bevel.value_or(0));
  if (!wedge.IsNull()) return primitives::Wedge(ReadSize(wedge));
  if (!cylinder.IsNull()) return primitives::Cylinder(ReadSize(cylinder), sides, bevel.value_or(0));
  if (!cone.IsNull()) return primitives::Cone(ReadSize(cone), sides);
  if (!sphere.IsNull()) return primitives::Sphere(ReadSize(sphere), sides);
  if (!crystal.IsNull()) return primitives::Crystal(ReadSize(crystal), sides);
  if (!ring.IsNull()) return primitives::Ring(ReadSize(ring), sides, arc);
  if (lathe.size() >= 2) return primitives::Lathe(lathe, sides);
  if (plate.size() >= 3) return primitives::Plate(plate, depth, bevel.value_or(0));
  if (use.empty() && parts.IsNull()) throw DataError("a part needs a shape, `parts` or `use`");
  // A part that only holds other parts has an empty solid, which MeshBuilder skips.
  return {};
}

primitives::Solid MeshPart::MakeSolid(const PartStyle& style) const {
  if (sides < 3 || sides > kMostSides) throw DataError(fmt::format("sides must be 3 to {}", kMostSides));
  primitives::Solid solid = MakePrimitive(style.bevel.value_or(0));
  if (taper == Vec2(1) && lean == Vec2()) return solid;

  // Height is measured over the whole solid, so its extent must be known before any corner moves.
  float lowest = kInfinity;
  float highest = -kInfinity;
  for (const primitives::Face& face : solid) {
    for (const Vec3& corner : face) {
      lowest = std::min(lowest, corner.y);
      highest = std::max(highest, corner.y);
    }
  }
  for (primitives::Face& face : solid) {
    for (Vec3& corner : face) {
      const float height = InverseLerp(lowest, highest, corner.y);
      // The bottom stays put and the top gets the full effect: with a taper of 0.5, an x of 2
      // becomes 1.5 halfway up and 1 at the top.
      const Vec2 ground = Vec2(corner.x, corner.z) * Lerp(Vec2(1), taper, height) + lean * height;
      corner = {ground.x, corner.y, ground.y};
    }
  }
  return solid;
}

// A count of 0 gives no placements, which drops the part and everything inside it.
std::vector<Mat4> MeshPart::Placements(Random& random) const {
  if (repeat.count < 0 || repeat.count > kMostCopies) {
    throw DataError(fmt::format("a repeat count must be 0 to {}", kMostCopies));
  }
  const Vec3 middle = to ? (at + *to) / 2.0f : at;
  // Solids stand along y, so this turns up towards `to`; the part's own turn comes first, about
  // its unaimed axes.
  const Quat aim = to ? FromToRotation(kUp, Normalized(*to - at)) * turn : turn;

  std::vector<Mat4> placements;
  for (int copy = 0; copy < repeat.count; ++copy) {
    const auto steps = static_cast<float>(copy);
    const Vec3 position = middle + Stray(scatter, random);
    const Quat rotation = aim * FromEuler(Stray(tumble, random));
    // With a repeat scale of 0.5 the copies measure 1, 0.5 and 0.25, before `resize` varies each.
    const float size = std::pow(repeat.scale, steps) * (1 + random.Range(-resize, resize));
    // The repeat's pose is applied last, so its turn swings a copy around the group's origin: four
    // copies at (1, 0, 0) turned by 90 degrees about y form a ring.
    placements.push_back(Pose(repeat.step * steps, FromEuler(repeat.turn * steps), Vec3(1)) *
                         Pose(position, rotation, scale * size));
  }
  for (const char axis : mirror) {
    if (axis < 'x' || axis > 'z') throw DataError("mirror takes the axes x, y and z");
    Mat4 flip(1);
    flip[axis - 'x'] *= -1;
    // Each axis doubles what is there, so "xz" makes four of one. The count is taken beforehand,
    // or the loop would chase its own additions.
    for (std::size_t i = 0, count = placements.size(); i < count; ++i)
      placements.push_back(flip * placements[i]);
  }
  return placements;
}

}  // namespace vorrak
