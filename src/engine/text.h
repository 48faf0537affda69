// Text helpers. None depends on the locale, and all text is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorrak {

// Blanks around the number are allowed; anything else, an overflow or a non-finite value gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// "True" or "False".
std::string_view BoolText(bool flag);
// At most seven significant digits and no trailing zeros: "250", "12.5".
std::string FloatText(float number);

std::string_view Trim(std::string_view text);
// These three fold the case of ASCII and Latin-1 letters.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Keeps empty pieces, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Replaces "{0}", "{1}" and so on, in one pass.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values);

// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace vorrak
