/*
 * Registers the picture component with the fields and methods that are reachable by name, on top
 * of what `Graphic` describes. Its setters merely store the new value.
 */
#include "engine/ui/image.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Image);

void Image::Describe(Type<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("scaling", &Image::scaling)
      .Field("fill", &Image::fill)
      .Field("fillAmount", &Image::fillAmount)
      .Field("bottomColor", &Image::bottomColor)
      .Field("saturation", &Image::saturation)
      .Field("additive", &Image::additive)
      .Method("SetSprite", &Image::SetSprite)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace vorrak
