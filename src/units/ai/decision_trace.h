#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

namespace vorrak {

class UnitInfo;

// Collects what one combat agent decides, and logs it as one entry when an attack ends.
class DecisionTrace {
 public:
  // Until then nothing is collected, or even formatted.
  void Enable(const UnitInfo& unit);

  // A repeat of the last line only adds a dot to it.
  template <class... Args>
  void Append(fmt::format_string<Args...> format, Args&&... args) {
    if (!header.empty()) AppendLine(fmt::format(format, std::forward<Args>(args)...));
  }
  void Dump(bool isIncomplete = false);

 private:
  void AppendLine(std::string line);

  std::string header;
  std::vector<std::string> lines;
};

}  // namespace vorrak
