/*
 * Turns the animator's callbacks into a node's hooks and events, and sends a hook's result back as
 * a trigger on the animator that called last.
 */
#include "core/state_node.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Node);

void Node::Describe(Type<Node>& type) {
  type.Field("id", &Node::id);
}

void Node::ForceExit() {
  if (active && Exit) Exit();
  if (active) Exited.Raise(*this);
  if (active) Trace("Exit from Disable");
  active = false;
  ticked = false;
}

void Node::InvokeResult(NodeResult result) {
  animator->SetTrigger(EnumName(result));
}

void Node::OnStateEnter(Animator& caller, const AnimatorStateInfo&) {
  animator = caller;
  Entered.Raise(*this);
  Run(Enter);
  active = true;
  Trace("Entered");
  ticked = false;
}

void Node::OnStateUpdate(Animator& caller, const AnimatorStateInfo&) {
  animator = caller;
  Run(Tick);
  // The exchange is reached only while logging, so one tick is traced for each entry, and logging
  // turned on midway still traces the next tick.
  if (activeLogging && !std::exchange(ticked, true)) Trace("Ticked");
}

void Node::Run(const std::function<NodeResult()>& hook) {
  const NodeResult result = hook ? hook() : NodeResult::Stay;
  if (result != NodeResult::Stay) InvokeResult(result);
}

void Node::Trace(std::string_view what) const {
  if (activeLogging && animator) LogWarning("{} {} {}", what, TypeName(*this), animator->Host().Name());
}

}  // namespace vorrak
