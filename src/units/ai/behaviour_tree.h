#pragma once

#include <vector>

#include "engine/enum_names.h"

namespace vorrak {

enum class TreeResult { Running, Success, Failure };
VORRAK_ENUM(TreeResult, Running, Success, Failure)

enum class TreeType {
  // Choose, walk, attack.
  PathAITest_UnitCombatTree = 1,
  // While not stunned: choose a skill and a target and walk into range, then confirm it and attack.
  UnitCombatTree,
  // Move if allowed to, or else stop.
  UnitMovementTree,
};

enum class ActionType {
  AcquireTargetObject = 10,
  ApproachTargetObject,
  CheckIsMoving,
  ConfirmValidTarget,
  ExecuteSkillAttack,
  Move,
  MovementAllowed,
  StopMoving,
  StunCheck,
};
VORRAK_ENUM(ActionType, AcquireTargetObject, ApproachTargetObject, CheckIsMoving, ConfirmValidTarget,
            ExecuteSkillAttack, Move, MovementAllowed, StopMoving, StunCheck)

// Carries out the actions of a tree.
class ITreeAgent {
 public:
  virtual ~ITreeAgent() = default;

  // Before the first tick of an action that is not already running. After a failure there is no tick.
  virtual TreeResult InitAction(ActionType) { return TreeResult::Success; }
  virtual TreeResult TickAction(ActionType action) = 0;
  // When an action that has run ends or is abandoned.
  virtual void ResetAction(ActionType) {}
};

// One agent's run through one of the unit trees.
class BehaviourTree {
 public:
  BehaviourTree(TreeType type, ITreeAgent& agent);

  TreeResult Tick();
  // Asked for during a tick, it waits for the end of that tick.
  void Reset();

 private:
  struct TreeNode {
    // A sequence checks its earlier children again at every tick; the other two resume where they were.
    enum class Kind { Action, Sequence, MemorySequence, MemorySelector };

    Kind kind = Kind::Action;
    ActionType action{};
    std::vector<TreeNode> children;
    bool wasTicked = false;
    bool isRunning = false;
    std::size_t resumeAt = 0;
  };

  static TreeNode Build(TreeType type);
  TreeResult Tick(TreeNode& node);
  TreeResult TickAction(TreeNode& node);
  TreeResult TickSequence(TreeNode& node);
  TreeResult TickWithMemory(TreeNode& node, TreeResult goesOn);
  void Reset(TreeNode& node);

  ITreeAgent& agent;
  TreeNode root;
  bool isTicking = false;
  bool isResetRequested = false;
};

}  // namespace vorrak
