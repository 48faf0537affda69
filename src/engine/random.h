#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/math.h"

namespace vorrak {

// A seeded generator that gives the same draws in every program and on every machine.
// Each scalar draw takes exactly one step, whatever its range.
class Random {
 public:
  explicit Random(std::int64_t seed = 0);

  // The world's own source, for draws that no other program has to repeat.
  static Random& Shared();

  // In [0, 1).
  double NextDouble();
  // In [0, below); 0 when `below` is not positive.
  int Next(int below);
  // In [min, below); `min` when that range is empty.
  int Range(int min, int below);
  // In [min, max].
  float Range(float min, float max);
  Vec2 InUnitDisc();
  Vec3 InUnitSphere();

  template <class List>
  void Shuffle(List& list) {
    for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) {
      using std::swap;
      swap(list[last], list[Next(last + 1)]);
    }
  }

 private:
  std::uint64_t Step();

  std::uint64_t state;
};

}  // namespace vorrak
