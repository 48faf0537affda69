/*
 * Draws numbers from a 64-bit counter that Step advances and scrambles. The integer and
 * floating-point draws are each made from one Step, and the points in the disc and sphere from
 * repeated float draws.
 */
#include "engine/random.h"

#include <random>

#include "engine/world.h"

namespace vorrak {
namespace {

struct SharedSource {
  static std::int64_t FreshSeed() {
    std::random_device device;
    return static_cast<std::int64_t>(std::uint64_t{device()} << 32 | device());
  }

  Random random{World::Current().options.seed.value_or(FreshSeed())};
};

}  // namespace

Random::Random(std::int64_t seed) : state(static_cast<std::uint64_t>(seed)) {}

Random& Random::Shared() {
  return PerWorld<SharedSource>().random;
}

// A counter put through a mixing function, so that neighbouring seeds give unrelated draws.
std::uint64_t Random::Step() {
  // The increment is odd, so the counter passes through all 2^64 states before it repeats.
  std::uint64_t bits = state += 0x9E3779B97F4A7C15u;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9u;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EBu;
  return bits ^ bits >> 31;
}

double Random::NextDouble() {
  // Keeps 53 bits, as many as a double holds exactly; the largest result is 1 - 2^-53.
  return static_cast<double>(Step() >> 11) * 0x1p-53;
}

int Random::Next(int below) {
  return Range(0, below);
}

int Random::Range(int min, int below) {
  // In 64 bits because the width from -2'000'000'000 to 2'000'000'000 does not fit an int.
  const auto width = static_cast<std::uint64_t>(std::max<std::int64_t>(std::int64_t{below} - min, 0));
  // Scales the upper 32 bits to the width: for Range(3, 9) the width is 6, and a draw of
  // 0x80000000 gives 3 + 3 = 6.
  return static_cast<int>(min + static_cast<std::int64_t>((Step() >> 32) * width >> 32));
}

float Random::Range(float min, float max) {
  return min + (max - min) * static_cast<float>(NextDouble());
}

Vec2 Random::InUnitDisc() {
  // Points of the square outside the disc are drawn again, so the number of steps taken varies.
  while (true) {
    const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 Random::InUnitSphere() {
  while (true) {
    const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (LengthSquared(point) <= 1) return point;
  }
}

}  // namespace vorrak
