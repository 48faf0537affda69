/*
 * Walks the parts of each bone and writes their triangles into one Geometry. AddParts and AddPart
 * call each other down through nested and named groups, handing on a Setting with the bone, the
 * placements and the style gathered so far, and AddSolid writes the vertices at the end of that
 * path. The bounds grow in `lowest` and `highest` along the way, and Build moves the result out,
 * so a builder serves for one build.
 */
#include "engine/draw/mesh_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/describe.h"

namespace vorrak {
namespace {

using primitives::Face;
using primitives::Solid;

// Also ends the recursion of a group that uses itself.
constexpr int kDeepestGroup = 8;
// The y of the normal from which a face takes the `top` colour.
constexpr float kFacesUp = 0.75f;

// A null value gives the defaults of T.
template <class T>
T Read(const Value& value) {
  T result;
  Reader reader;
  if (!value.IsNull()) ReadValue(result, value, reader);
  return result;
}

// Faces that share a corner move it alike, so the solid stays closed. They are split, since they bend.
Solid Roughened(const Solid& solid, float amount, int seed) {
  const auto stray = [&](Vec3 corner) {
    // Rounding to a grid of 1/97 gives corners that differ only by float error the same seed: 1
    // and 1.00001 both become 97.
    const glm::ivec3 cell = glm::round(corner * 97.0f);
    const std::int64_t place = cell.x * 73856093LL ^ cell.y * 19349663LL ^ cell.z * 83492791LL;
    return corner + Random(seed ^ place).InUnitSphere() * amount;
  };
  Solid triangles;
  for (const Face& face : solid) {
    for (std::size_t i = 2; i < face.size(); ++i)
      triangles.push_back({stray(face[0]), stray(face[i - 1]), stray(face[i])});
  }
  return triangles;
}

// Sums the cross products of the face's triangles, so larger ones weigh more. A face without area
// gets a zero normal, as normalizing would give NaN.
Vec3 NormalOf(const Face& face) {
  Vec3 sum;
  for (std::size_t i = 2; i < face.size(); ++i) sum += glm::cross(face[i - 1] - face[0], face[i] - face[0]);
  return sum == Vec3() ? sum : glm::normalize(sum);
}

std::uint8_t ToByte(float share) {
  return static_cast<std::uint8_t>(Clamp01(share) * 255 + 0.5f);
}

}  // namespace

Geometry MeshBuilder::Build() && {
  const Mat4 right = glm::scale(Mat4(1), Vec3(mesh.scale));
  // Mirrored in x, to match how Mesh places the left bone of a pair.
  const Mat4 left = glm::scale(right, {-1, 1, 1});
  const auto style = Read<PartStyle>(mesh.style);
  for (const auto& [boneName, parts] : mesh.parts.Members()) {
    if (parts.IsNull()) continue;
    if (const auto bone = mesh.FindBone(boneName)) {
      AddParts(parts, {*bone, {right}, style});
    } else if (mesh.FindBone(boneName + "R") && mesh.FindBone(boneName + "L")) {
      AddParts(parts, {*mesh.FindBone(boneName + "R"), {right}, style});
      AddParts(parts, {*mesh.FindBone(boneName + "L"), {left}, style});
    } else {
      parts.Fail("there is no bone " + boneName);
    }
  }
  // Without vertices the extremes are still infinite, and their middle would be NaN.
  if (!geometry.vertices.empty()) geometry.bounds = {(lowest + highest) / 2.0f, highest - lowest};
  return std::move(geometry);
}

void MeshBuilder::AddParts(const Value& parts, const Setting& setting) {
  if (setting.depth > kDeepestGroup) parts.Fail("groups are nested too deeply");
  for (const auto& [name, description] : parts.Members()) {
    if (!description.IsNull()) AddPart(name, description, setting);
  }
}

void MeshBuilder::AddPart(const std::string& name, const Value& description, const Setting& outer) {
  const auto part = Read<MeshPart>(description);
  Setting setting{outer.bone, {}, part.Within(outer.style), outer.depth + 1};
  // Seeded by name, so that changing one part leaves the chance of the others alone.
  Random random(CallHash(name));
  Solid solid;
  try {
    solid = part.MakeSolid(setting.style);
    // Every outer placement takes all of the part's own: 2 outer and 3 own make 6. Placements is
    // called anew for each, so that scattered copies differ between them.
    for (const Mat4& parent : outer.placements) {
      for (const Mat4& own : part.Placements(random)) setting.placements.push_back(parent * own);
    }
  } catch (const DataError& error) {
    description.Fail(fmt::format("{}: {}", name, error.what()));
  }

  if (!solid.empty()) {
    for (const Mat4& placement : setting.placements) AddSolid(solid, placement, setting, part.halo, random);
  }
  if (!part.use.empty()) {
    const Value* group = mesh.groups.Find(part.use);
    if (!group) description.Fail("there is no group " + part.use);
    AddParts(*group, setting);
  }
  // A part may have a shape, `use` and `parts` together; the inner parts then share its placements
  // and style.
  AddParts(part.parts, setting);
}

// Takes the solid by value, since each placement roughens and moves a copy of its own.
void MeshBuilder::AddSolid(Solid solid, const Mat4& placement, const Setting& setting, float halo,
                           Random& random) {
  const PartStyle& style = setting.style;
  // An unset `rough` does not compare as above 0, so it is read only when set.
  if (style.rough > 0) solid = Roughened(solid, *style.rough, random.Next(1 << 30));

  const Mat4& restPose = mesh.bones[setting.bone].restPose;
  const bool isMirrored = glm::determinant(placement) < 0;
  Vec2 heights{kInfinity, -kInfinity};
  for (Face& face : solid) {
    // A mirrored placement turns the winding inside out. Reversing the corners restores it, and
    // must come before NormalOf, which depends on their order.
    if (isMirrored) std::ranges::reverse(face);
    for (Vec3& corner : face) {
      corner = placement * Vec4(corner, 1);
      heights = {std::min(heights.x, corner.y), std::max(heights.y, corner.y)};
      const Vec3 atRest = restPose * Vec4(corner, 1);
      lowest = glm::min(lowest, atRest);
      highest = glm::max(highest, atRest);
    }
  }

  const Vec3 color = ColorOf(style.color);
  // Without `fade` the foot is the colour darkened by `shade`: 0.8 with a shade of 0.25 starts at
  // 0.6 and reaches 0.7 halfway up.
  const Vec3 foot = style.fade.IsNull() ? color * (1 - style.shade.value_or(0)) : ColorOf(style.fade);
  const std::optional<Vec3> top = style.top.IsNull() ? std::nullopt : std::optional(ColorOf(style.top));
  const float vary = style.vary.value_or(0);
  for (const Face& face : solid) {
    const Vec3 normal = NormalOf(face);
    const float tone = 1 + random.Range(-vary, vary);
    // Faces share no vertices, so each keeps its own normal and tone.
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    for (const Vec3& corner : face) {
      // A solid without height would divide by zero here; it takes the full colour instead.
      const float height = heights.y > heights.x ? InverseLerp(heights.x, heights.y, corner.y) : 1;
      const Vec3 paint = (top && normal.y > kFacesUp ? *top : Lerp(foot, color, height)) * tone;
      geometry.vertices.push_back(
          {corner,
           normal,
           {ToByte(paint.r), ToByte(paint.g), ToByte(paint.b), ToByte(style.glow.value_or(0))},
           setting.bone});
    }
    for (std::uint32_t i = 2; i < face.size(); ++i) {
      // A fan from the first corner: four corners from vertex 8 on give 8, 9, 10 and 8, 10, 11.
      geometry.indices.insert(geometry.indices.end(), {first, first + i - 1, first + i});
    }
  }
  if (halo > 0) {
    // Sits at the placement's origin and grows with its scale along x: a halo of 2 on a part
    // scaled by 0.5 gets size 1.
    geometry.halos.push_back(
        {placement[3], halo * glm::length(Vec3(placement[0])), {color.r, color.g, color.b}, setting.bone});
  }
}

Vec3 MeshBuilder::ColorOf(const Value& name) const {
  const Value* color = &name;
  // A slot may name another; the count ends a circle of them.
  for (std::size_t hops = 0; color->IsString() && hops < mesh.colors.Members().size(); ++hops) {
    const Value* slot = mesh.colors.Find(color->AsString());
    if (!slot) break;
    color = slot;
  }
  // A name that matches no slot is itself read as a colour.
  return Read<Color>(*color).ToVec4();
}

}  // namespace vorrak
