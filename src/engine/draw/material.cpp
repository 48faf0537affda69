/*
 * Binds the fields of a material to their names in data; a field added to the class needs a line
 * here too.
 */
#include "engine/draw/material.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(Material);

void Material::Describe(Type<Material>& type) {
  type.Field("shading", &Material::shading)
      .Field("color", &Material::color)
      .Field("glowColor", &Material::glowColor)
      .Field("fresnelExp", &Material::fresnelExp)
      .Field("picture", &Material::picture)
      .Field("tiling", &Material::tiling)
      .Field("isOnTop", &Material::isOnTop);
}

}  // namespace vorrak
