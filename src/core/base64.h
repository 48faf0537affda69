// Base64 with the standard alphabet, padding and no line breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorrak {

std::string ToBase64(std::span<const std::uint8_t> bytes);
// Nothing for any other text.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

}  // namespace vorrak
