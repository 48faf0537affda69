/*
 * Keeps a table of named commands, filled by Register, and runs the one that the first argument
 * names, turning its outcome into an exit code.
 */
#include "tools/tool_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace vorrak {
namespace {

constexpr int kBadUsage = 2;

// Built on first use, so that registrations made during static initialisation in other source
// files find it ready whatever their order.
std::map<std::string_view, ToolCommand>& Commands() {
  static std::map<std::string_view, ToolCommand> commands;
  return commands;
}

void PrintUsage(const ToolCommand& command) {
  fmt::print("  {} {}\n      {}\n", command.name, command.usage, command.summary);
}

}  // namespace

bool ToolCommand::Register(const ToolCommand& command) {
  // A duplicate name keeps the first command and returns false.
  return Commands().emplace(command.name, command).second;
}

int RunTool(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] == "--help") {
    fmt::print("Usage: vorrak-tools COMMAND [ARGUMENTS]\n\n");
    for (const auto& [name, command] : Commands()) PrintUsage(command);
    return arguments.empty() ? kBadUsage : 0;
  }
  const auto found = Commands().find(arguments[0]);
  if (found == Commands().end()) {
    fmt::print(stderr, "vorrak-tools: there is no command {}; see --help\n", arguments[0]);
    return kBadUsage;
  }
  // Found anywhere after the name, --help prints the usage and the command does not run.
  if (std::ranges::find(arguments, "--help") != arguments.end()) {
    PrintUsage(found->second);
    return 0;
  }
  try {
    return found->second.run({arguments.begin() + 1, arguments.end()});
  } catch (const std::exception& error) {
    fmt::print(stderr, "vorrak-tools {}: {}\n", arguments[0], error.what());
    return 1;
  }
}

}  // namespace vorrak
