#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/math.h"
#include "engine/random.h"

namespace vorrak {

// `pos` is taken modulo 32.
constexpr bool IsBitInUse(std::uint32_t bitMask, int pos) {
  return (bitMask >> (pos & 31) & 1u) != 0;
}

// The nearest value that 16 bits can hold.
constexpr std::int16_t SaturateToInt16(std::int64_t value) {
  using Limits = std::numeric_limits<std::int16_t>;
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

// A point in a ball about the centre, a quarter of the diagonal in radius; it may lie outside a flat box.
inline Vec3 GetRandomPointInBounds(const Bounds& bounds) {
  return bounds.center + Random::Shared().InUnitSphere() * (glm::length(bounds.size) / 4);
}

}  // namespace vorrak
