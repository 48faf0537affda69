#pragma once

#include "engine/math.h"

namespace vorrak {

// Something that the match camera follows. With several, it looks at their weighted average.
class IWeightedTarget {
 public:
  virtual ~IWeightedTarget() = default;

  virtual float Weight() const = 0;
  virtual Vec3 CurrentPosition() const = 0;
};

}  // namespace vorrak
