#pragma once

#include <string>
#include <string_view>

namespace vorrak {

// Reads the current world's arguments. Values are logged, so a secret has no place among them.
class CommandLineArgsParser {
 public:
  // The value of the first `key=value` argument, up to any further delimiter; empty without one.
  static std::string Parse(std::string_view key, char delimiter = '=');
  static bool HasArg(std::string_view arg);
};

}  // namespace vorrak
