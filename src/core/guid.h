#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorrak {

// A random identifier that no one can guess, even in a seeded world.
struct Guid {
  static Guid New();

  // 36 characters: lower-case hex digits in groups of 8-4-4-4-12.
  std::string ToString() const;
  // 24 characters, ending in "==".
  std::string ToBase64() const;
  bool operator==(const Guid&) const = default;

  std::array<std::uint8_t, 16> bytes{};
};

}  // namespace vorrak
