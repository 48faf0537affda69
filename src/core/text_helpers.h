#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorrak {

// The first `maxLength` characters, not bytes.
std::string Truncate(std::string_view text, std::size_t maxLength);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

}  // namespace vorrak
