/*
 * Registers by name the colour and pointer blocking that drawn widgets have in common.
 */
#include "engine/ui/graphic.h"

#include "engine/engine.h"

namespace vorrak {

void Graphic::Describe(Type<Graphic>& type) {
  type.Field("color", &Graphic::color)
      .Field("blocks", &Graphic::blocks)
      .Method("SetColor", &Graphic::SetColor);
}

}  // namespace vorrak
