#pragma once

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/enum_names.h"

namespace vorrak {

// What a node's hook or handler decided. All but `Stay` name an animator trigger, except that a handler's
// `Continue` means "not handled here".
enum class NodeResult { Stay, Right, Left, Success, Failed, Leave, Continue };
VORRAK_ENUM(NodeResult, Stay, Right, Left, Success, Failed, Leave, Continue)

// The logic of one state of a StateMachine, attached to that state in the animator's graph:
// `behaviours: [{type: Node, id: Idle}]`. A subclass's Describe begins with `type.Base<Node>()`.
class Node : public StateBehaviour {
 public:
  static void Describe(Type<Node>& type);

  // The name of the machine's value for this state.
  const std::string& Id() const { return id; }
  bool IsActive() const { return active; }
  void EnableLogging() { activeLogging = true; }
  // Leaves the node now, ahead of the animator. Does nothing when it has already been left.
  void ForceExit();
  void InvokeResult(NodeResult result);

  // All three are optional.
  std::function<NodeResult()> Enter;
  std::function<NodeResult()> Tick;
  std::function<void()> Exit;
  // Drops the events that this node has no handler for, where the machine would fall back.
  bool IgnoreNonImplementedEvents = false;

  // Before Enter.
  Event<Node&> Entered;
  // After Exit.
  Event<Node&> Exited;

 protected:
  void OnStateEnter(Animator& caller, const AnimatorStateInfo& state) override;
  void OnStateUpdate(Animator& caller, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator&, const AnimatorStateInfo&) override { ForceExit(); }
  void OnAnimatorDisabled(Animator&) override { ForceExit(); }

  // The one that last called this node.
  Handle<Animator> animator;

 private:
  void Run(const std::function<NodeResult()>& hook);
  void Trace(std::string_view what) const;

  std::string id;
  bool active = false;
  bool activeLogging = false;
  bool ticked = false;
};

}  // namespace vorrak
