#pragma once

#include <memory>
#include <string_view>

namespace vorrak {

// A regular expression in PCRE2 syntax over UTF-8. `\w` and `\d` take in every script, and `$` matches
// only at the very end.
class Pattern {
 public:
  // Throws std::invalid_argument for a malformed expression.
  explicit Pattern(std::string_view expression);

  // Whether it matches anywhere. Malformed text, or text that takes too long to try, does not match.
  bool IsMatch(std::string_view text) const;

 private:
  std::shared_ptr<void> code;
};

}  // namespace vorrak
