#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/value.h"
#include "engine/draw/primitives.h"
#include "engine/random.h"

namespace vorrak {

template <class T>
class Type;

// The finish of a part. What it leaves unsaid comes from its group, and in the end from the mesh's `style`.
struct PartStyle {
  static void Describe(Type<PartStyle>& type);

  PartStyle Within(const PartStyle& outer) const;

  // Each is a slot of the mesh or a plain colour: of the part, of its foot, and of what faces up.
  Value color;
  Value fade;
  Value top;
  std::optional<float> glow;
  // How much darker the foot is, and how much faces differ from each other.
  std::optional<float> shade;
  std::optional<float> vary;
  std::optional<float> bevel;
  // How far corners stray.
  std::optional<float> rough;
};

// One entry of a mesh's `parts`: a solid, a group of further parts, or both.
struct MeshPart : PartStyle {
  struct Repeat {
    static void Describe(Type<Repeat>& type);

    int count = 1;
    Vec3 step;
    Vec3 turn;
    float scale = 1;
  };

  static void Describe(Type<MeshPart>& type);

  // Empty for a mere group. Throws DataError.
  primitives::Solid MakeSolid(const PartStyle& style) const;
  // From the part's space to its parent's, once for each copy.
  std::vector<Mat4> Placements(Random& random) const;

  Value box, tile, wedge, cylinder, cone, sphere, crystal, ring;
  std::vector<Vec2> lathe, plate;
  int sides = 6;
  float arc = 360;
  float depth = 0.1f;
  // The top's size against the foot's, and how far it is shifted, in x and z.
  Vec2 taper{1};
  Vec2 lean;
  float halo = 0;

  Vec3 at;
  // Makes the solid run from `at` to here.
  std::optional<Vec3> to;
  Quat turn;
  Vec3 scale{1};
  Repeat repeat;
  // How far each copy strays in place, in degrees and in size.
  Vec3 scatter;
  Vec3 tumble;
  float resize = 0;
  // The axes to copy it across: "x", "xz".
  std::string mirror;

  std::string use;
  Value parts;

 private:
  primitives::Solid MakePrimitive(float edge) const;
  Vec3 ReadSize(const Value& size) const;
};

}  // namespace vorrak
