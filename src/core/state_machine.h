#pragma once

#include <functional>
#include <map>

#include "core/state_node.h"
#include "engine/describe.h"
#include "engine/logging.h"

namespace vorrak {

// A state machine whose graph is an animator's. Each value of `NodeId` names a state there, and the Node
// on it. A subclass's Describe begins with `type.Base<StateMachine>()`, and its Awake calls this one.
template <NamedEnum NodeId>
class StateMachine : public Component {
 public:
  static void Describe(Type<StateMachine>& type) { type.Field("animator", &StateMachine::animator); }

  // The node entered last, even after it has been left.
  Handle<Node> CurrentNode() const { return currentNode; }
  // The zero value until a node has been entered.
  NodeId CurrentNodeId() const { return currentId; }

  Handle<Node> GetNode(NodeId nodeId) {
    ConstructNodeMapFromNodeIds();
    const auto found = nodeMap.find(nodeId);
    return found == nodeMap.end() ? nullptr : found->second;
  }

  // Takes effect at the next animator update.
  void TransitionTo(NodeId nodeId) { animator->Play(EnumName(nodeId)); }

  // Offers an event to the current node through the interface `Handler`. When that node lacks the
  // interface or answers Continue, the machine falls back to `toNode`, whose own handler hears the event
  // before the node is entered.
  template <class Handler, class Deliver>
  void Invoke(Deliver deliver, NodeId toNode) {
    if (!currentNode) return;
    if (auto* handler = dynamic_cast<Handler*>(currentNode.Get())) {
      const NodeResult result = deliver(*handler);
      if (result != NodeResult::Continue) return Trigger(result);
    } else if (currentNode->IgnoreNonImplementedEvents) {
      return;
    }
    if (currentId == toNode) return;

    Node& target = *GetNode(toNode);
    currentNode->ForceExit();
    auto* handler = dynamic_cast<Handler*>(&target);
    const NodeResult result = handler ? deliver(*handler) : NodeResult::Stay;
    TransitionTo(toNode);
    Trigger(result);
  }

  // Invoke for a handler's method: `Dispatch(&IStunHandler::OnStunned, HeroState::Stunned, seconds)`.
  template <class Handler, class... Params, class... Args>
  void Dispatch(NodeResult (Handler::*method)(Params...), NodeId toNode, Args&&... args) {
    Invoke<Handler>([&](Handler& handler) { return (handler.*method)(args...); }, toNode);
  }

  // Dispatch as a function, to subscribe to an event with.
  template <class Handler, class... Params>
  auto HandleEvent(NodeResult (Handler::*method)(Params...), NodeId toNode) {
    return [this, method, toNode](Params... args) { Dispatch(method, toNode, args...); };
  }

 protected:
  void Awake() override { ConstructNodeMapFromNodeIds(); }

  Handle<Animator> animator;

 private:
  void ConstructNodeMapFromNodeIds() {
    if (std::exchange(isMapped, true)) return;
    const std::vector<Handle<Node>> nodes = animator->Behaviours<Node>();
    for (const NodeId nodeId : EnumValues<NodeId>()) {
      for (const Handle<Node>& node : nodes) {
        if (node->Id() == EnumName(nodeId)) Map(nodeId, *node);
      }
      if (!nodeMap.contains(nodeId)) LogWarning("No node found for Enum Id {}", nodeId);
    }
  }

  void Map(NodeId nodeId, Node& node) {
    if (!nodeMap.emplace(nodeId, node).second) return LogInfo("Found repeat node id {}", node.Id());
    node.Entered.Add(*this, [this, nodeId](Node& entered) {
      currentNode = entered;
      currentId = nodeId;
    });
  }

  void Trigger(NodeResult result) {
    if (result != NodeResult::Stay && result != NodeResult::Continue) animator->SetTrigger(EnumName(result));
  }

  std::map<NodeId, Handle<Node>> nodeMap;
  Handle<Node> currentNode;
  NodeId currentId{};
  bool isMapped = false;
};

}  // namespace vorrak
