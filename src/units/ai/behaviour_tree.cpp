/*
 * Builds a fixed tree for one unit and walks it from the root at each tick, asking the agent to
 * carry out the leaves. Progress lives in the nodes themselves, so a running action or a half-done
 * sequence is picked up again by the next tick. Resetting clears that progress and tells the agent
 * about each action it had ticked.
 */
#include "units/ai/behaviour_tree.h"

#include <stdexcept>
#include <utility>

#include "engine/logging.h"

namespace vorrak {

BehaviourTree::BehaviourTree(TreeType type, ITreeAgent& agent) : agent(agent), root(Build(type)) {}

BehaviourTree::TreeNode BehaviourTree::Build(TreeType type) {
  using enum ActionType;
  using enum TreeNode::Kind;
  const auto act = [](ActionType action) { return TreeNode{.action = action}; };
  const auto of = [](TreeNode::Kind kind, auto... children) {
    return TreeNode{.kind = kind, .children = {children...}};
  };

  switch (type) {
    case TreeType::PathAITest_UnitCombatTree:
      return of(MemorySequence, act(AcquireTargetObject), act(ApproachTargetObject), act(ExecuteSkillAttack));
    case TreeType::UnitCombatTree:
      // The outer sequence repeats the stun check at every tick, while the inner one remembers
      // whether the unit is still approaching or already attacking.
      return of(Sequence, act(StunCheck),
                of(MemorySequence, of(Sequence, act(AcquireTargetObject), act(ApproachTargetObject)),
                   of(Sequence, act(ConfirmValidTarget), act(ExecuteSkillAttack))));
    case TreeType::UnitMovementTree:
      return of(MemorySelector, of(Sequence, act(MovementAllowed), act(Move)),
                of(Sequence, act(CheckIsMoving), act(StopMoving)));
  }
  throw std::invalid_argument("unknown behaviour tree");
}

TreeResult BehaviourTree::Tick() {
  TreeResult result = TreeResult::Failure;
  isTicking = true;
  Guarded("A behaviour tree's tick", [&] { result = Tick(root); });
  isTicking = false;
  if (isResetRequested) Reset();
  return result;
}

void BehaviourTree::Reset() {
  // Clearing nodes in mid-tick would change positions still in use up the call stack, so the
  // request is only noted; Tick repeats it once isTicking is false.
  isResetRequested = isTicking;
  if (!isTicking) Reset(root);
}

TreeResult BehaviourTree::Tick(TreeNode& node) {
  node.wasTicked = true;
  switch (node.kind) {
    case TreeNode::Kind::Action:
      return TickAction(node);
    case TreeNode::Kind::Sequence:
      return TickSequence(node);
    case TreeNode::Kind::MemorySequence:
      return TickWithMemory(node, TreeResult::Success);
    case TreeNode::Kind::MemorySelector:
      return TickWithMemory(node, TreeResult::Failure);
  }
  return TreeResult::Failure;
}

TreeResult BehaviourTree::TickAction(TreeNode& node) {
  const bool mayTick = node.isRunning || agent.InitAction(node.action) != TreeResult::Failure;
  const TreeResult result = mayTick ? agent.TickAction(node.action) : TreeResult::Failure;
  node.isRunning = result == TreeResult::Running;
  // Finishing clears wasTicked, so a later reset of the parent does not reach the agent a second
  // time.
  if (!node.isRunning) Reset(node);
  return result;
}

TreeResult BehaviourTree::TickSequence(TreeNode& node) {
  for (TreeNode& child : node.children) {
    const TreeResult result = Tick(child);
    // A failing early child also abandons a later one left running by a previous tick.
    if (result == TreeResult::Failure) Reset(node);
    if (result != TreeResult::Success) return result;
  }
  return TreeResult::Success;
}

// `goesOn` is the result that moves on to the next child: in the same tick only from the first.
TreeResult BehaviourTree::TickWithMemory(TreeNode& node, TreeResult goesOn) {
  const TreeResult result = Tick(node.children[node.resumeAt]);
  if (result == TreeResult::Running) return result;
  if (result != goesOn || ++node.resumeAt == node.children.size()) {
    Reset(node);
    return result;
  }
  // With three children that succeed at once, the first tick runs two and returns Running, and the
  // second tick runs the third.
  return node.resumeAt == 1 ? TickWithMemory(node, goesOn) : TreeResult::Running;
}

void BehaviourTree::Reset(TreeNode& node) {
  // Skips branches not ticked since their last reset.
  if (!std::exchange(node.wasTicked, false)) return;
  node.isRunning = false;
  node.resumeAt = 0;
  if (node.kind == TreeNode::Kind::Action) {
    agent.ResetAction(node.action);
  } else if (node.kind == TreeNode::Kind::Sequence) {
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) Reset(*child);
  } else {
    for (TreeNode& child : node.children) Reset(child);
  }
}

}  // namespace vorrak
