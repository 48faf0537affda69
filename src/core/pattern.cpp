/*
 * Compiles an expression once with PCRE2 and tries it against byte strings read as UTF-8.
 */
#include "core/pattern.h"

// The library's header needs this before it is included, to map its generic names to the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <stdexcept>
#include <string>

namespace vorrak {
namespace {

PCRE2_SPTR Units(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

}  // namespace

Pattern::Pattern(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* compiled =
      pcre2_compile(Units(expression), expression.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY,
                    &error, &offset, nullptr);
  if (!compiled) throw std::invalid_argument(fmt::format("Bad pattern at {}: {}", offset, expression));
  code.reset(compiled, pcre2_code_free);
}

bool Pattern::IsMatch(std::string_view text) const {
  const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
  // Zero is a match too: there is room for one pair of offsets, so "(a)(b)" on "ab" returns 0 for
  // want of space. No match and errors are negative.
  return pcre2_match(static_cast<pcre2_code*>(code.get()), Units(text), text.size(), 0, 0, match.get(),
                     nullptr) >= 0;
}

}  // namespace vorrak
