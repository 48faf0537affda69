/*
 * Sends noise events to a state machine built over an animator graph and checks which nodes hear
 * them, exit and enter. The nodes append a line per call to a journal kept per world, so its order
 * is the order of the calls. Behaviours in the graph carry the id of an enum value, which is how
 * the machine pairs values with nodes.
 */
#include "core/state_machine.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

// No value is zero, so Guard{} can stand for no state. Lost has no behaviour in the graph below,
// which makes it the id without a node.
enum class Guard { Asleep = 1, Alert = 2, Chasing = 4, Lost = 8 };
VORRAK_ENUM(Guard, Asleep, Alert, Chasing, Lost)

class INoiseHandler {
 public:
  virtual ~INoiseHandler() = default;
  virtual NodeResult OnNoise(NodeResult answer) = 0;
};

class JournalNode : public Node {
 public:
  static void Describe(Type<JournalNode>& type) { type.Base<Node>(); }

  JournalNode() {
    Enter = [this] { return Note("enter", NodeResult::Stay); };
    Exit = [this] { Note("exit", NodeResult::Stay); };
  }

 protected:
  NodeResult Note(std::string_view what, NodeResult result) {
    PerWorld<Journal>().push_back(fmt::format("{} {}", what, Id()));
    return result;
  }
};

class ListeningNode : public JournalNode, public INoiseHandler {
 public:
  static void Describe(Type<ListeningNode>& type) { type.Base<Node>(); }
  NodeResult OnNoise(NodeResult answer) override { return Note("hear", answer); }
};

class GuardMachine : public StateMachine<Guard> {
 public:
  static void Describe(Type<GuardMachine>& type) { type.Base<StateMachine>(); }
};

VORRAK_TYPE(JournalNode);
VORRAK_TYPE(ListeningNode);
VORRAK_TYPE(GuardMachine);

class StateMachineTest : public testing::Test {
 protected:
  // What the nodes did about a noise whose handlers give `answer`, once the animator has settled.
  Journal Hear(NodeResult answer, Guard fallback) {
    // Frames run before the clear so that entries still pending, such as the first "enter Asleep",
    // are dropped instead of mixing with the answer.
    world.StepFrames(3);
    PerWorld<Journal>().clear();
    machine.HandleEvent(&INoiseHandler::OnNoise, fallback)(answer);
    world.StepFrames(3);
    return PerWorld<Journal>();
  }

  TestWorld world;
  GuardMachine& machine = *world
                               .Build(R"(
GuardMachine: {animator: .}
Animator:
  graph:
    parameters: {Success: trigger}
    states:
      Asleep: {behaviours: [{type: JournalNode, id: Asleep}]}
      Alert:
        behaviours: [{type: ListeningNode, id: Alert}]
        transitions: [{to: Chasing, when: [Success]}]
      Chasing: {behaviours: [{type: JournalNode, id: Chasing}, {type: Node, id: Chasing}]}
)")
                               .GetComponent<GuardMachine>();
};

TEST_F(StateMachineTest, MapsTheFirstNodeOfEachIdAndStartsInNoState) {
  EXPECT_EQ(machine.CurrentNodeId(), Guard{});
  EXPECT_TRUE(world.HasLogged("Found repeat node id Chasing"));
  EXPECT_TRUE(world.HasLogged("No node found for Enum Id Lost"));
  EXPECT_EQ(TypeName(*machine.GetNode(Guard::Chasing)), "JournalNode");
  EXPECT_FALSE(machine.GetNode(Guard::Lost));
}

TEST_F(StateMachineTest, FallbackLeavesOnceAndItsTriggerSurvivesIntoTheNewState) {
  // The current node, Asleep, is no INoiseHandler, so the event goes to the fallback: Asleep
  // exits, and Alert hears the noise before it is entered. The Success trigger set by that answer
  // must outlast the change of state, since it is what then carries Alert on to Chasing.
  EXPECT_THAT(Hear(NodeResult::Success, Guard::Alert),
              ElementsAre("exit Asleep", "hear Alert", "enter Alert", "exit Alert", "enter Chasing"));
  EXPECT_EQ(machine.CurrentNodeId(), Guard::Chasing);
}

TEST_F(StateMachineTest, TheCurrentHandlerDecides) {
  machine.TransitionTo(Guard::Alert);
  EXPECT_THAT(Hear(NodeResult::Stay, Guard::Asleep), ElementsAre("hear Alert"));
  // Continue asks for the fallback, but Alert is already current, so it neither exits nor enters
  // again. With Asleep as the fallback the same answer does move the machine.
  EXPECT_THAT(Hear(NodeResult::Continue, Guard::Alert), ElementsAre("hear Alert"));
  EXPECT_THAT(Hear(NodeResult::Continue, Guard::Asleep),
              ElementsAre("hear Alert", "exit Alert", "enter Asleep"));
}

TEST_F(StateMachineTest, NothingChangesForAnIgnoredEventOrAMissingFallback) {
  EXPECT_ANY_THROW(Hear(NodeResult::Stay, Guard::Lost));
  // The throw must come before the current node is left, or the machine would stand in no active
  // state.
  EXPECT_TRUE(machine.CurrentNode()->IsActive());

  machine.CurrentNode()->IgnoreNonImplementedEvents = true;
  EXPECT_THAT(Hear(NodeResult::Stay, Guard::Alert), IsEmpty());
}

}  // namespace
}  // namespace vorrak
