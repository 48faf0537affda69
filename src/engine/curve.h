#pragma once

#include <vector>

#include "engine/enum_names.h"
#include "engine/math.h"

namespace vorrak {

class Reader;
class Value;

enum class Ease { Smooth, Linear, Step, In, Out, InOut, Back };
VORRAK_ENUM(Ease, Smooth, Linear, Step, In, Out, InOut, Back)

// Keyframes of up to four numbers. Before the first key and after the last it holds their values.
// Authored as a constant or as `{0: 0, 0.5: 1, 1: 0, ease: Linear}`; values may be numbers, flags,
// vectors or colours. `Smooth`, the default, is a spline that never overshoots its keys.
class Curve {
 public:
  struct Key {
    float time = 0;
    Vec4 value;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys, Ease ease = Ease::Smooth);
  static Curve Line(float fromTime, float fromValue, float toTime, float toValue);

  // 0 for a curve without keys.
  float Evaluate(float time) const { return Sample(time).x; }
  Vec4 Sample(float time) const;
  const std::vector<Key>& Keys() const { return keys; }

  void ReadFrom(const Value& value, Reader& reader);

 private:
  Vec4 SlopeAt(std::size_t index) const;

  std::vector<Key> keys;
  Ease ease = Ease::Smooth;
  // For a smooth curve, the slope at each key, worked out once: animations sample curves thousands of times a
  // frame.
  std::vector<Vec4> slopes;
};

}  // namespace vorrak
