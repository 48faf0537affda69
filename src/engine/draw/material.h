#pragma once

#include "engine/assets.h"
#include "engine/data/names.h"
#include "engine/enum_names.h"
#include "engine/math.h"

namespace vorrak {

// `Lit` takes light and fog, `Unlit` only fog. `Additive` and `Hologram` only ever brighten.
enum class Shading { Lit, Unlit, Additive, Hologram };
VORRAK_ENUM(Shading, Lit, Unlit, Additive, Hologram)

// How a surface is drawn.
class Material : public Asset {
 public:
  static void Describe(Type<Material>& type);

  Shading shading = Shading::Lit;
  // The tint of the surface. Its alpha is the opacity.
  Color color;
  // Added to a model's surface, as much as its alpha says.
  Color glowColor{0, 0, 0, 0};
  // A hologram glows all over at 0, and ever more only at its rim above that.
  float fresnelExp = 2;
  // For quads: the picture, and how often it repeats along the width.
  Sprite picture;
  float tiling = 1;
  // For quads: never hidden by what is nearer.
  bool isOnTop = false;
};

}  // namespace vorrak
