/*
 * Checks input fields and throws a Refusal naming the field at the first rule broken, so callers
 * go on without testing a result.
 */
#include "backend/refusal.h"

#include <fmt/format.h>

#include <boost/locale/utf.hpp>

namespace vorrak::backend {

Refusal Refusal::InvalidField(const std::string& field, std::string problem) {
  Refusal refusal(ErrorCode::InvalidParameters, "Invalid input parameters");
  refusal.error.details.emplace()[field].push_back(std::move(problem));
  return refusal;
}

void RequireText(const std::string& field, std::string_view text, size_t shortest, size_t longest) {
  namespace utf = boost::locale::utf;
  size_t length = 0;
  // decode moves `at` past a whole character, so length counts code points: "é" is two bytes but
  // one character.
  for (auto at = text.begin(); at != text.end(); ++length) {
    const utf::code_point point = utf::utf_traits<char>::decode(at, text.end());
    // Tabs and line breaks lie below 0x20 and are refused too; the second range is DEL and the C1
    // controls, 0x7f to 0x9f.
    if (!utf::is_valid_codepoint(point) || point < 0x20 || (point >= 0x7f && point < 0xa0)) {
      throw Refusal::InvalidField(field, fmt::format("{} holds a character that is not allowed", field));
    }
  }
  if (length < shortest || length > longest) {
    throw Refusal::InvalidField(field,
                                fmt::format("{} must have {} to {} characters", field, shortest, longest));
  }
}

void RequireName(const std::string& field, std::string_view name) {
  constexpr size_t kLongestName = 100;
  RequireText(field, name, 1, kLongestName);
}

void RequireRange(const std::string& field, int value, int lowest, int highest) {
  if (value < lowest || value > highest) {
    throw Refusal::InvalidField(field, fmt::format("{} must be from {} to {}", field, lowest, highest));
  }
}

}  // namespace vorrak::backend
