#include "tools/dev/state_machine_rig.h"

#include "engine/describe.h"
#include "engine/logging.h"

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

void FSMTestStateMachine::Trigger(NodeResult result) {
  animator->SetTrigger(EnumName(result));
}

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
