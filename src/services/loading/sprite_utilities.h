#pragma once

#include <string>
#include <string_view>

#include "engine/data/names.h"

namespace vorrak {

class SpriteUtilities {
 public:
  // The whole of the drawn picture at `path` (below `pictures/`, without extension), or nothing, with a
  // warning, when there is none. The caller owns what it gets.
  static Sprite CreateSpriteFromResources(std::string_view path);
  // The picture at `path`, drawn or rendered from a model, or nothing, without a word, when there is none.
  static Sprite PictureIfThere(const std::string& path);
};

}  // namespace vorrak
