/*
 * Steps a small state machine from the command line, so that its answers to events and triggers
 * can be watched. RunStateMachineRig turns each argument into a raised event or an animator
 * trigger, lets a few frames pass and prints the node that the machine is then in. The events
 * reach the nodes through the subscriptions made in Start, and every handler ends in
 * PlainTestNode::Answer, which logs the call and returns the authored result.
 */
#include "tools/dev/state_machine_rig.h"

#include <fmt/format.h>

#include "engine/describe.h"
#include "engine/engine.h"
#include "engine/logging.h"
#include "engine/text.h"
#include "tools/dev/tool_world.h"
#include "tools/tool_command.h"

namespace vorrak::fsm_test {

VORRAK_TYPE(FSMTestStateMachine);
VORRAK_TYPE(PlainTestNode);
VORRAK_TYPE(ActionResultNode);
VORRAK_TYPE(LeftOrRightNode);
VORRAK_TYPE(ArgumentsNode);

void DummyGameEvents::Raise(int version) {
  switch (version) {
    case 0:
      return SomeGameEvent0.Raise();
    case 1:
      return SomeGameEvent1.Raise(10);
    case 2:
      return SomeGameEvent2.Raise(15, "Two Params");
    case 3:
      return SomeGameEvent3.Raise(15, "Two Params", true);
    default:
      return;
  }
}

void FSMTestStateMachine::Describe(Type<FSMTestStateMachine>& type) {
  type.Base<StateMachine>()
      .Method("Trigger", &FSMTestStateMachine::Trigger)
      .Method("Raise", &FSMTestStateMachine::Raise);
}

// The enum value's own name is the trigger's name, so the step "Leave" sets the trigger "Leave"
// and the animator needs one spelled the same.
void FSMTestStateMachine::Trigger(NodeResult result) {
  animator->SetTrigger(EnumName(result));
}

// Raise dereferences dummyEvents, which is null until this has run, so no event may be raised
// before the machine has started.
void FSMTestStateMachine::Start() {
  dummyEvents = std::make_unique<DummyGameEvents>();
  dummyEvents->SomeGameEvent0.Add(*this, HandleEvent(&IHandler1::Handle1, TestNode::ActionResult));
  dummyEvents->SomeGameEvent1.Add(*this, HandleEvent(&IHandler2::Handle2, TestNode::ActionLeftOrRight));
  dummyEvents->SomeGameEvent2.Add(*this, HandleEvent(&IHandler3::Handle3, TestNode::State2));
  dummyEvents->SomeGameEvent3.Add(*this, HandleEvent(&IHandler4::Handle4, TestNode::State2));
}

void PlainTestNode::Describe(Type<PlainTestNode>& type) {
  type.Base<Node>().Field("answer", &PlainTestNode::answer);
}

// The result doesn't depend on what was heard; that only goes to the log. Step "1", for example,
// raises 10, which a listening LeftOrRightNode logs as Handle2(10).
NodeResult PlainTestNode::Answer(std::string_view heard) {
  LogInfo("{} heard {} and answers {}", Id(), heard, answer);
  return answer;
}

void ActionResultNode::Describe(Type<ActionResultNode>& type) {
  type.Base<PlainTestNode>();
}

void LeftOrRightNode::Describe(Type<LeftOrRightNode>& type) {
  type.Base<PlainTestNode>();
}

NodeResult LeftOrRightNode::Handle2(int i) {
  return Answer(fmt::format("Handle2({})", i));
}

void ArgumentsNode::Describe(Type<ArgumentsNode>& type) {
  type.Base<PlainTestNode>();
}

NodeResult ArgumentsNode::Handle3(int i, std::string s) {
  return Answer(fmt::format("Handle3({}, {})", i, s));
}

NodeResult ArgumentsNode::Handle4(int i, std::string s, bool b) {
  return Answer(fmt::format("Handle4({}, {}, {})", i, s, b));
}

}  // namespace vorrak::fsm_test

namespace vorrak {
namespace {

int RunStateMachineRig(const std::vector<std::string>& arguments) {
  const std::vector<std::string> steps =
      arguments.empty() ? std::vector<std::string>{"0", "1", "2", "3", "Leave"} : arguments;
  ToolWorld world;
  auto& machine =
      *Instantiate(Template("tools/state_machine_rig")).GetComponent<fsm_test::FSMTestStateMachine>();
  // The machine gets its first frames before any step, so that it has started by the time Raise
  // needs its events.
  world.StepFrames(ToolWorld::kSettleFrames);
  fmt::print("in {}\n", machine.CurrentNodeId());
  for (const std::string& step : steps) {
    // A number is tried first, so it is never read as a node result. A number outside 0 to 3 is
    // accepted too and raises nothing, while a word that is no result throws after the earlier
    // steps have already run.
    if (const std::optional<int> version = ParseInt(step)) {
      fmt::print("raise {}\n", *version);
      machine.Raise(*version);
    } else if (const std::optional<NodeResult> result = ParseEnum<NodeResult>(step)) {
      fmt::print("trigger {}\n", step);
      machine.Trigger(*result);
    } else {
      throw std::invalid_argument(fmt::format("'{}' is neither an event version nor a node result", step));
    }
    world.StepFrames(ToolWorld::kSettleFrames);
    fmt::print("in {}\n", machine.CurrentNodeId());
  }
  return 0;
}

VORRAK_TOOL({"state-machine-rig", "[EVENT|RESULT...]",
             "Steps the test state machine: 0 to 3 raise a dummy event, a node result fires its trigger",
             &RunStateMachineRig});

}  // namespace
}  // namespace vorrak
