/*
 * Ticks behaviour trees against a scripted agent and compares the exact calls they make. The agent
 * records an init as "+" and a tick as the first two letters of the action, so "+St Ap" means one
 * action started and another resumed. Results, a failing init or a callback are set between ticks.
 */
#include "units/ai/behaviour_tree.h"

namespace vorrak {
namespace {

using enum ActionType;
using enum TreeResult;

// Succeeds unless told otherwise, and spells out what it was asked: a capital for a tick, "+" before it for
// an init.
struct ScriptedAgent : ITreeAgent {
  TreeResult InitAction(ActionType action) override {
    calls += '+';
    // An empty failingInit equals no action, so every init then succeeds. After a failed init the
    // action is not ticked, which leaves a lone "+".
    return action == failingInit ? Failure : Success;
  }
  TreeResult TickAction(ActionType action) override {
    calls += EnumName(action).substr(0, 2) + ' ';
    if (duringTick) duringTick();
    return results.contains(action) ? results[action] : Success;
  }
  void ResetAction(ActionType action) override { resets.push_back(action); }

  // Both records are cleared first, so they cover just this one tick.
  std::string Tick(BehaviourTree& tree, TreeResult expected) {
    calls.clear();
    resets.clear();
    EXPECT_EQ(tree.Tick(), expected);
    return std::string(Trim(calls));
  }

  std::map<ActionType, TreeResult> results;
  std::optional<ActionType> failingInit;
  std::function<void()> duringTick;
  std::string calls;
  std::vector<ActionType> resets;
};

TEST(BehaviourTree, RechecksGuardsAndResumesAfterAStun) {
  ScriptedAgent agent;
  BehaviourTree tree(TreeType::UnitCombatTree, agent);
  agent.results = {{ApproachTargetObject, Running}};
  EXPECT_EQ(agent.Tick(tree, Running), "+St +Ac +Ap");
  agent.results = {{ExecuteSkillAttack, Running}};
  // The guards start afresh with "+", but the approach that was running resumes without one.
  EXPECT_EQ(agent.Tick(tree, Running), "+St +Ac Ap +Co +Ex");
  agent.results[StunCheck] = Running;
  EXPECT_EQ(agent.Tick(tree, Running), "+St");
  agent.results[StunCheck] = Success;
  // The attack was running before the stun and goes on without a new init, while the target is
  // confirmed again first.
  EXPECT_EQ(agent.Tick(tree, Running), "St +Co Ex");

  agent.results[ConfirmValidTarget] = Failure;
  EXPECT_EQ(agent.Tick(tree, Failure), "+St +Co");
  // The failure also resets the attack, although this tick never got to it, because it was still
  // running.
  EXPECT_THAT(agent.resets, testing::ElementsAre(StunCheck, ConfirmValidTarget, ExecuteSkillAttack));
  agent.results = {};
  agent.failingInit = ExecuteSkillAttack;
  EXPECT_EQ(agent.Tick(tree, Failure), "+St +Ac +Ap +Co +");
}

TEST(BehaviourTree, MovesOnInTheSameTickOnlyFromItsFirstChild) {
  ScriptedAgent agent;
  BehaviourTree tree(TreeType::PathAITest_UnitCombatTree, agent);
  // The approach succeeds here, yet the tick ends as Running, and the attack waits for the next
  // one.
  EXPECT_EQ(agent.Tick(tree, Running), "+Ac +Ap");
  EXPECT_EQ(agent.Tick(tree, Success), "+Ex");
}

TEST(BehaviourTree, PutsOffAResetUntilTheTickHasEnded) {
  ScriptedAgent agent;
  BehaviourTree tree(TreeType::UnitCombatTree, agent);
  agent.results = {{ExecuteSkillAttack, Running}};
  agent.duringTick = [&] { tree.Reset(); };
  EXPECT_EQ(agent.Tick(tree, Running), "+St +Ac +Ap +Co +Ex");
  // The reset asked for during the first tick has worked by now: without it the attack would
  // resume as "Ex" with no "+".
  EXPECT_EQ(agent.Tick(tree, Running), "+St +Ac +Ap +Co +Ex");
}

}  // namespace
}  // namespace vorrak
