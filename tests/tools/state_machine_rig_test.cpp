/*
 * Runs the `state-machine-rig` command in-process style through `RunToolCommand` and checks its
 * exit code with what it prints, once for steps it accepts and once for one it refuses.
 */
#include "run_tool.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

// Steps run in argument order and the whole transcript is compared, so each step starts from the
// node the previous one left. Event 7 shows the unanswered case: nothing reports hearing it and
// the node stays `State1`.
TEST(StateMachineRig, EachEventFallsBackToItsOwnNodeUnlessTheCurrentOneAnswers) {
  const ToolRun run = RunToolCommand({"state-machine-rig", "0", "1", "2", "3", "Leave", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output,
            "in State1\n"
            "raise 0\nActionResult heard Handle1() and answers Success\nin State2\n"
            "raise 1\nActionLeftOrRight heard Handle2(10) and answers Right\nin State2\n"
            "raise 2\nState2 heard Handle3(15, Two Params) and answers Stay\nin State2\n"
            "raise 3\nState2 heard Handle4(15, Two Params, true) and answers Stay\nin State2\n"
            "trigger Leave\nin State1\n"
            "raise 7\nin State1\n");
}

TEST(StateMachineRig, RefusesAStepItDoesNotKnow) {
  const ToolRun run = RunToolCommand({"state-machine-rig", "Sideways"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("'Sideways' is neither an event version nor a node result"));
}

}  // namespace
}  // namespace vorrak
