/*
 * Runs the environment-picker command with different numbers of names and checks the environment
 * and region it confirms, each with its index, and that an unknown name fails.
 */
#include <gmock/gmock.h>

#include "run_tool.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

TEST(EnvironmentPickerCommand, ConfirmsTheNamedTogglesOrTheFirstOfEachGroup) {
  struct Case {
    std::vector<std::string> arguments;
    std::string printed;
  };
  // A name left out falls back to index 0 of its group, so "Release2" alone still gives region
  // Local (0).
  for (const Case& c :
       {Case{{"environment-picker"}, "environment Staging (0), region Local (0)\n"},
        Case{{"environment-picker", "Release1", "Seoul"}, "environment Release1 (1), region Seoul (6)\n"},
        Case{{"environment-picker", "Release2"}, "environment Release2 (2), region Local (0)\n"}}) {
    const ToolRun run = RunToolCommand(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, c.printed);
  }
  const ToolRun unknown = RunToolCommand({"environment-picker", "Staging", "Atlantis"});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_THAT(unknown.errors, HasSubstr("'Atlantis' is not one of the Regions"));
}

}  // namespace
}  // namespace vorrak
