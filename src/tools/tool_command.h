#pragma once

#include <boost/config/helper_macros.hpp>
#include <string>
#include <string_view>
#include <vector>

// Adds a command to `vorrak-tools`: VORRAK_TOOL({"name", "[ARGUMENTS]", "What it does", &Run});
#define VORRAK_TOOL(...)                                             \
  [[maybe_unused]] static const bool BOOST_JOIN(kToolAt, __LINE__) = \
      ::vorrak::ToolCommand::Register(__VA_ARGS__)

namespace vorrak {

struct ToolCommand {
  // Only while the program is being loaded.
  static bool Register(const ToolCommand& command);

  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  // Returns the exit code. What it throws is reported in one line, with an exit code of 1.
  int (*run)(const std::vector<std::string>& arguments);
};

// Runs the command that the first argument names.
int RunTool(const std::vector<std::string>& arguments);

}  // namespace vorrak
