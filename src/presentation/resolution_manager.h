#pragma once

#include "engine/enum_names.h"

namespace vorrak {

// The names are also read as text, by those who keep a picture or a count for each shape of screen.
enum class AspectRatio { _185x9, _16x9, _5x3, _16x10, _3x2, _4x3 };
VORRAK_ENUM(AspectRatio, _185x9, _16x9, _5x3, _16x10, _3x2, _4x3)

class ResolutionManager {
 public:
  // The widest class that the screen reaches.
  static AspectRatio CurrentAspectRatio();
  // Fills the screen of a phone or tablet. A desktop keeps its window.
  static void SetRecommendedRes();
};

}  // namespace vorrak
