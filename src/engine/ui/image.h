#pragma once

#include <optional>

#include "engine/data/names.h"
#include "engine/ui/graphic.h"

namespace vorrak {

// How a picture of another shape takes the rectangle. One with `data-slice` is always nine-sliced.
enum class ImageScaling { Fit, Cover, Stretch };
VORRAK_ENUM(ImageScaling, Fit, Cover, Stretch)

// The way in which the shown part grows with `fillAmount`. The round ones start at the top.
enum class ImageFill { Right, Left, Up, Down, Clockwise, CounterClockwise };
VORRAK_ENUM(ImageFill, Right, Left, Up, Down, Clockwise, CounterClockwise)

// A tinted picture. Without a sprite it is a plain rectangle, or nothing at all while its colour is white.
class Image : public Graphic {
 public:
  static void Describe(Type<Image>& type);

  void SetSprite(Sprite newSprite) { sprite = std::move(newSprite); }
  void SetFillAmount(float amount) { fillAmount = amount; }

  Sprite sprite;
  ImageScaling scaling = ImageScaling::Fit;
  ImageFill fill = ImageFill::Right;
  float fillAmount = 1;
  // The tint at the bottom edge, where it differs from `color`.
  std::optional<Color> bottomColor;
  // 0 is grey.
  float saturation = 1;
  bool additive = false;
};

}  // namespace vorrak
