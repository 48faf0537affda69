/*
 * Parses, formats, splits and recodes text. The number parsers share one template that trims the
 * text and then insists on using up all that is left. Changes of case go through one routine that
 * works byte by byte, and Replace is a Split followed by a Join. Only the UTF-8 pair at the end
 * deals in whole characters.
 */
#include "engine/text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace vorrak {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr unsigned char kLatin1Lead = 0xC3;

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus but no plus, so one plus is dropped first. "+5" gives 5, while "+-5"
  // keeps its plus and is refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars is content with a valid start: for "12px" it reads 12 and stops at the p, hence the
  // check of `end`.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars also accepts "inf" and "nan" for floating-point types.
  if (!std::isfinite(static_cast<double>(number))) return std::nullopt;
  return number;
}

// Both ASCII and the second byte of a Latin-1 letter have their two cases 32 apart.
std::string ShiftCase(std::string_view text, bool toLower) {
  const int from = toLower ? 0 : 32;
  std::string shifted(text);
  for (std::size_t i = 0; i < shifted.size(); ++i) {
    // Going down, 'A' is 65 and becomes 65 + 32 = 97. Going up, 'a' is 97, so `upper` is 65, and
    // 65 + 32 - 32 is written.
    const int upper = static_cast<unsigned char>(text[i]) - from;
    const bool isLatin1 = i > 0 && static_cast<unsigned char>(text[i - 1]) == kLatin1Lead;
    // After the lead byte, 0x80 to 0x9E are capitals except 0x97, the multiplication sign. Its
    // partner 32 higher is the division sign, so neither may change.
    const bool isLetter =
        isLatin1 ? upper >= 0x80 && upper <= 0x9E && upper != 0x97 : upper >= 'A' && upper <= 'Z';
    if (isLetter) shifted[i] = static_cast<char>(upper + 32 - from);
  }
  return shifted;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

std::string_view BoolText(bool flag) {
  return flag ? "True" : "False";
}

std::string FloatText(float number) {
  // Negative zero also equals 0, and would otherwise print as "-0".
  return number == 0 ? "0" : fmt::format("{:.7g}", number);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // For a text of blanks alone `first` is npos, and substr would throw.
  if (first == std::string_view::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) {
  return ShiftCase(text, true);
}

std::string ToUpper(std::string_view text) {
  return ShiftCase(text, false);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Folding never changes the number of bytes, so texts of different sizes cannot match and need
  // no copies.
  return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 for ever without shortening the text, so the whole text
  // becomes one piece.
  while (!separator.empty()) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::format("{}", fmt::join(pieces, separator));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values) {
  std::string filled;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool isBraced = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}';
    // The index is a single character. One below '0' gives a negative number that wraps to a huge
    // index, so it fails the test below and the brace is copied as it stands.
    const auto index = isBraced ? static_cast<std::size_t>(pattern[i + 1] - '0') : values.size();
    if (index < values.size()) {
      filled += values[index];
      i += 2;
    } else {
      filled += pattern[i];
    }
  }
  return filled;
}

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  std::u32string characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. For 0xC3 0xA9 it leaves 3, and 3 << 6 | 0x29 is 0xE9.
    char32_t character = following == 0 ? lead : lead & (0x3F >> following);
    int read = 0;
    // A byte that does not continue the sequence is left unread, so a good character after a
    // cut-off one survives.
    for (; read < following && i < text.size() && (text[i] & 0xC0) == 0x80; ++read) {
      character = character << 6 | (text[i++] & 0x3F);
    }
    // `kSmallest` refuses overlong forms: 0xC0 0x80 decodes to 0, which is below 0x80. Stray
    // continuation bytes, surrogates and values past the end of Unicode are refused too.
    const bool isSound = read == following && (following > 0 || lead < 0x80) && lead < 0xF8 &&
                         character >= kSmallest[following] && character <= 0x10FFFF &&
                         (character < 0xD800 || character > 0xDFFF);
    characters += isSound ? character : kReplacementCharacter;
  }
  return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
  constexpr unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (char32_t character : characters) {
    int following = character >= 0x10000 ? 3 : character >= 0x800 ? 2 : character >= 0x80 ? 1 : 0;
    // 0xE9 has one following byte: 0xC0 | 3 gives 0xC3, then 0x80 | 0x29 gives 0xA9.
    text += static_cast<char>(kLeads[following] | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
  }
  return text;
}

}  // namespace vorrak
