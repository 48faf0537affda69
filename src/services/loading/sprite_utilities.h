#pragma once

#include <string_view>

#include "engine/data/names.h"

namespace vorrak {

class SpriteUtilities {
 public:
  // The whole of the drawn picture at `path` (below `pictures/`, without extension), or nothing, with a
  // warning, when there is none. The caller owns what it gets.
  static Sprite CreateSpriteFromResources(std::string_view path);
};

}  // namespace vorrak
