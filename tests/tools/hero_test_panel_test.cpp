/*
 * Checks two training aids: a panel whose buttons level and cast a hero's skills, and a component
 * that walks a unit to a tapped point. The fixtures set up a combat in the training room with one
 * lane, put units in it and then raise gestures or press buttons directly. A press either casts at
 * once or switches the gesture tracker into a state that waits for a drag. The final tests go
 * through the commands and judge them by their printed output.
 */
#include "tools/dev/hero_test_panel.h"

#include "engine/ui/text.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "presentation/input/gestures.h"
#include "presentation/input/match_gesture_tracker.h"
#include "run_tool.h"
#include "support/common/test_world.h"
#include "support/units/sparring_content.h"
#include "units/ai/unit_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/movement/unit_movement_behavior.h"
#include "units/unit_info.h"
#include "units/unit_network_callbacks.h"

namespace vorrak {
namespace {

// Match state, roster and hero levels are in place before the lane is built and registered as lane
// 0, and units come last because they look that lane up.
class Sparring : public testing::Test {
 protected:
  void SetUp() override {
    MatchContext::Current().isTrainingRoom = true;
    MatchContext::Current().phase = MatchPhase::Combat;
    ProvideSparringRoster();
    LoadSparringHeroLevels();
    world.Build("extends: sparring/lane").GetComponent<PlayerLaneIdentity>()->RegisterAs(0);
  }

  // Gives the unit its lane through parent, creator ID and unit collection before the network
  // build runs, so the build works on a unit that already has a lane. The YAML must yield both a
  // UnitInfo and a UnitNetworkInstantiateFactory, since both are used without a check.
  UnitInfo& Place(std::string_view yaml) {
    UnitInfo& unit = *world.Build(yaml).GetComponent<UnitInfo>();
    unit.Host().SetParent(LaneUtility::GetUnitCollection(0));
    unit.SetCreatorLaneID(0);
    LaneUtility::Get(0)->UnitCollection.Add(unit);
    unit.GetComponent<UnitNetworkInstantiateFactory>()->BuildNetworkUnitBasedOnNetworkRole();
    return unit;
  }

  TestWorld world{{.isEditor = true}};
};

class HeroPanel : public Sparring {
 protected:
  void SetUp() override {
    Sparring::SetUp();
    // The hero is placed first, so that the panel has one to find when it starts.
    Place("extends: sparring/champion");
    panel = world
                .Build(R"(
HeroTestController: {gestureTracker: Tracker, skillButton1: Skill 1, skillButton2: Skill 2,
                     upgradeSkillButton1: Upgrade 1, upgradeSkillButton2: Upgrade 2}
children:
  - {name: Tracker, MatchGestureTracker: {tap: ., drag: .}, TapGesture: {}, DragGesture: {}}
  - {name: Skill 1, Button: {}, Image: {}}
  - {name: Skill 2, Button: {}, Image: {}}
  - {name: Upgrade 1, Button: {}, children: [{name: Label, Text: {text: Upgrade}}]}
  - {name: Upgrade 2, Button: {}, children: [{name: Label, Text: {text: Upgrade}}]}
)")
                .GetComponent<HeroTestController>();
    tracker = panel->Host().FindChild("Tracker")->GetComponent<MatchGestureTracker>();
    world.StepFrames(2);
  }

  // Buttons count from 0 but the children are named from 1, so Label(0) reads "Upgrade 1/Label".
  std::string Label(int button) {
    return panel->Host()
        .FindChild(fmt::format("Upgrade {}/Label", button + 1))
        ->GetComponent<Text>()
        ->GetText();
  }

  Handle<HeroTestController> panel;
  Handle<MatchGestureTracker> tracker;
};

TEST_F(HeroPanel, LevelsATreeUntilItIsExhaustedAndLabelsTheLevel) {
  EXPECT_EQ(tracker->CurrentState(), InputState::HeroMovement);
  panel->OnUpgradeSkillPressed(0);
  EXPECT_EQ(Label(0), "Level 1");
  panel->OnUpgradeSkillPressed(0);
  EXPECT_EQ(Label(0), "Level 2");
  // The first tree has two skills.
  panel->OnUpgradeSkillPressed(0);
  EXPECT_EQ(Label(0), "Level 2");
  // Levelling the first tree leaves the second label at the text it was built with.
  EXPECT_EQ(Label(1), "Upgrade");
}

TEST_F(HeroPanel, AnAimedSkillWaitsForADragAndADragOffTheLaneCastsNothing) {
  panel->OnUpgradeSkillPressed(0);
  int casts = 0;
  FindComponent<HeroicUnitController>()->SkillActivated.Add(*panel, [&] { ++casts; });
  panel->OnSkillButtonPressed(0);
  // The press casts nothing yet; it only moves the tracker from HeroMovement to HeroDragSkill, and
  // the end of the drag decides what follows.
  EXPECT_EQ(tracker->CurrentState(), InputState::HeroDragSkill);
  auto& drag = *tracker->GetComponent<DragGesture>();
  drag.DragStarted.Raise(DragGestureArgs({10, 10}, {20, 20}));
  // The drag ends near the corner of the screen, off the lane. The tracker must go back to
  // HeroMovement even though nothing is cast, or the hero could not be moved afterwards.
  drag.DragEnded.Raise({20, 20});
  world.StepFrames(2);
  EXPECT_EQ(tracker->CurrentState(), InputState::HeroMovement);
  EXPECT_EQ(casts, 0);
}

TEST_F(HeroPanel, ASkillButtonWithoutASkillLeavesTheLastOneActive) {
  panel->OnUpgradeSkillPressed(0);
  panel->OnSkillButtonPressed(0);
  // Only the first tree has been levelled, so button 1 has no skill and its press must not replace
  // button 0 as the active one.
  panel->OnSkillButtonPressed(1);
  EXPECT_EQ(panel->ActiveButtonId(), 0);
  // The second tree's skill is instant, and is cast at once on the hero.
  int casts = 0;
  // Counting starts after the first skill's button was pressed, so the single cast expected below
  // is that of the second tree.
  FindComponent<HeroicUnitController>()->SkillActivated.Add(*panel, [&] { ++casts; });
  panel->OnUpgradeSkillPressed(1);
  panel->OnSkillButtonPressed(1);
  world.StepFrames(2);
  EXPECT_EQ(panel->ActiveButtonId(), 1);
  EXPECT_EQ(casts, 1);
}

using MovementTesterTest = Sparring;

TEST_F(MovementTesterTest, SwitchesTheUnitsAIOffASecondAfterItStarts) {
  UnitInfo& unit = Place("{extends: sparring/grub, MovementTester: {}, UnitMovementBehavior: {}}");
  const Handle<UnitAI> ai = unit.GetComponent<UnitAI>();
  ASSERT_TRUE(ai);
  // The two steps fall on either side of one second: the AI is still on at 0.9 s and off at 1.1 s.
  world.StepSeconds(0.9);
  EXPECT_TRUE(ai->IsEnabled());
  world.StepSeconds(0.2);
  EXPECT_FALSE(ai->IsEnabled());
}

TEST_F(MovementTesterTest, ATapOffTheGroundLeavesTheUnitWithoutATarget) {
  // DisableUnitAI is false here, so the AI has to stay on, in contrast to the default that the
  // test above relies on.
  UnitInfo& unit = Place(
      "{extends: sparring/grub, MovementTester: {tapGesture: Taps, DisableUnitAI: false}, "
      "UnitMovementBehavior: {}, children: [{name: Taps, TapGesture: {}}]}");
  world.StepFrames(2);
  // The event is raised directly and the target is read without another frame, so this checks what
  // the tap handler itself does.
  unit.Host().FindChild("Taps")->GetComponent<TapGesture>()->TapReceived.Raise({5, 5}, 0);
  EXPECT_FALSE(unit.GetComponent<MovementTester>()->MoveTarget());
  EXPECT_TRUE(unit.GetComponent<UnitAI>()->IsEnabled());
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

using testing::HasSubstr;

TEST(HeroPanelCommand, PressesThePanelsButtonsInTheTrainingRoom) {
  // Only upgrade1 is pressed before the skill buttons. The command counts buttons from 1, so
  // "active skill button 1" is the one the panel calls 0.
  const ToolRun run = RunToolCommand({"hero-panel", "upgrade1", "skill1", "skill2", "build", "combat"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The second tree has no skill until it is upgraded, so its button leaves the first one active.
  EXPECT_THAT(run.output, HasSubstr("skill1: active skill button 1\nskill2: active skill button 1\n"));
  EXPECT_THAT(RunToolCommand({"hero-panel", "skill3"}).errors, HasSubstr("'skill3' is none of"));
}

TEST(MovementTesterCommand, WalksTheUnitTowardsTheTappedGroundOnly) {
  const ToolRun run = RunToolCommand({"movement-tester", "640", "200"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.output, HasSubstr("walker at (0.0, -20.0)\nwalking to (0.0, -"));
  // It walks at its own speed and gets there within the tool's time.
  float targetZ = 0;
  float endZ = 0;
  // Other output may come before the walker's lines, so the scan begins at the first of them.
  const std::size_t first = run.output.find("walker at");
  ASSERT_NE(first, std::string::npos) << run.output;
  // The literal text has to match up to each number, so a result of 2 means that both the target
  // and the final position were read.
  ASSERT_EQ(std::sscanf(run.output.c_str() + first,
                        "walker at (0.0, -20.0)\nwalking to (0.0, %f)\nwalker at (0.0, %f)", &targetZ, &endZ),
            2)
      << run.output;
  // The walker starts at z -20, so a target beyond -30 needs a walk of more than 10 units. Without
  // this, a walker that never moved could pass the next check.
  EXPECT_LT(targetZ, -30.0f) << "the point is well away from where the walker starts";
  EXPECT_NEAR(endZ, targetZ, 1.0f) << "the walker stops short";
  // Above the top of the screen the camera sees no ground.
  const ToolRun off = RunToolCommand({"movement-tester", "640", "-5000"});
  EXPECT_THAT(off.output, HasSubstr("no ground at"));
}

}  // namespace
}  // namespace vorrak
