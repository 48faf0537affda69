#pragma once

#include <memory>
#include <string>

#include "core/state_machine.h"
#include "engine/event.h"
#include "engine/object.h"

namespace vorrak::fsm_test {

// The rig machine's nodes: one animator state of each name.
enum class TestNode { State1, State2, ActionResult, ActionLeftOrRight };
VORRAK_ENUM(TestNode, State1, State2, ActionResult, ActionLeftOrRight)

class IHandler1 {
 public:
  virtual ~IHandler1() = default;
  virtual NodeResult Handle1() = 0;
};

class IHandler2 {
 public:
  virtual ~IHandler2() = default;
  virtual NodeResult Handle2(int i) = 0;
};

class IHandler3 {
 public:
  virtual ~IHandler3() = default;
  virtual NodeResult Handle3(int i, std::string s) = 0;
};

class IHandler4 {
 public:
  virtual ~IHandler4() = default;
  virtual NodeResult Handle4(int i, std::string s, bool b) = 0;
};

// Stand-ins for game events of zero to three arguments.
class DummyGameEvents : public Object {
 public:
  // Raises the event of that many arguments, with fixed values; any other version raises nothing.
  void Raise(int version);

  Event<> SomeGameEvent0;
  Event<int> SomeGameEvent1;
  Event<int, std::string> SomeGameEvent2;
  Event<int, std::string, bool> SomeGameEvent3;
};

// Feeds the dummy events to the machine, each with the node that it falls back to.
class FSMTestStateMachine : public StateMachine<TestNode> {
 public:
  static void Describe(Type<FSMTestStateMachine>& type);

  // Fires the animator trigger named after `result`.
  void Trigger(NodeResult result);
  void Raise(int version) { dummyEvents->Raise(version); }

 private:
  void Start() override;

  std::unique_ptr<DummyGameEvents> dummyEvents;
};

// The rig's nodes. Each logs what it hears and answers with its authored result.
class PlainTestNode : public Node {
 public:
  static void Describe(Type<PlainTestNode>& type);

 protected:
  NodeResult Answer(std::string_view heard);

  NodeResult answer = NodeResult::Stay;
};

class ActionResultNode : public PlainTestNode, public IHandler1 {
 public:
  static void Describe(Type<ActionResultNode>& type);
  NodeResult Handle1() override { return Answer("Handle1()"); }
};

class LeftOrRightNode : public PlainTestNode, public IHandler2 {
 public:
  static void Describe(Type<LeftOrRightNode>& type);
  NodeResult Handle2(int i) override;
};

class ArgumentsNode : public PlainTestNode, public IHandler3, public IHandler4 {
 public:
  static void Describe(Type<ArgumentsNode>& type);
  NodeResult Handle3(int i, std::string s) override;
  NodeResult Handle4(int i, std::string s, bool b) override;
};

}  // namespace vorrak::fsm_test
