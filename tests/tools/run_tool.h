#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tool_command.h"

namespace vorrak {

struct ToolRun {
  int exitCode = 0;
  std::string output;
  std::string errors;
};

// Runs a command of the developer tools as `vorrak-tools` would, and keeps what it printed.
inline ToolRun RunToolCommand(const std::vector<std::string>& arguments) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ToolRun run;
  run.exitCode = RunTool(arguments);
  run.output = testing::internal::GetCapturedStdout();
  run.errors = testing::internal::GetCapturedStderr();
  return run;
}

}  // namespace vorrak
