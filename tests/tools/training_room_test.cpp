/*
 * Builds a training room from a packaged document and checks that its units, lane, camera and
 * sounds come up as a match would need them. The fixture installs the document transport first,
 * and a test then calls `Open`, which fills `room` and waits for the room's logic to report ready.
 * Lookups through `room` are valid only after that call. The last test takes the other way in,
 * running the same room through the command line tool.
 */
#include "tools/dev/training_room.h"

#include <gmock/gmock.h>

#include "engine/audio/audio.h"

#include "content/player/player.h"
#include "engine/temp_folder.h"
#include "match/lanes/player_lane_identity.h"
#include "match/protocol/player_data_synchronizer.h"
#include "net/http/http.h"
#include "net/network_view.h"
#include "presentation/camera/camera_fsm.h"
#include "run_tool.h"
#include "support/common/test_world.h"
#include "tools/dev/packaged_documents.h"
#include "units/ai/unit_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

using testing::HasSubstr;
using testing::Not;

// `world` is declared before `room`, so the handle is destroyed before the world that built its
// object.
class TrainingRoom : public testing::Test {
 protected:
  void SetUp() override { Http::UseTransport(std::make_unique<PackagedDocuments>()); }

  // The results of both lookups are dereferenced unchecked, so the name must belong to a placed
  // object that carries a `UnitInfo`.
  UnitInfo& Unit(std::string_view name) { return *room->FindDescendant(name)->GetComponent<UnitInfo>(); }

  // A test can pass its own document to change values, as long as it still extends one that holds
  // the room logic. Readiness comes over several frames, so the world is stepped for up to 30
  // seconds.
  void Open(std::string_view yaml = "extends: tools/training_room") {
    room = world.Build(yaml);
    ASSERT_TRUE(world.StepUntil(
        [&] { return room->GetComponentInChildren<UnitTestTrainingRoomLogic>()->IsReady(); }, 30));
  }

  TestWorld world{{.isEditor = true}};
  Handle<GameObject> room;
};

TEST_F(TrainingRoom, BringsThePlacedUnitsToLifeOnLaneZeroWithTheDocumentsValues) {
  Open();
  EXPECT_TRUE(MatchContext::Current().isTrainingRoom);
  EXPECT_EQ(MatchContext::Current().phase, MatchPhase::Combat);
  EXPECT_EQ(LaneUtility::Count(), 1);
  ASSERT_TRUE(PlayerDataSynchronizer::PlayerMatchData());
  EXPECT_EQ(PlayerDataSynchronizer::PlayerMatchData()->CurrentHeroLane, 0);
  // The balance document gives this guardian 300 health.
  EXPECT_EQ(Unit("Guardian").Stats().CurrentHp(), 300);
  // The three units share every expectation but one: the hero must have no `UnitAI`, while the
  // other two must have it.
  for (const std::string_view name : {"Hero", "Guardian", "Grub"}) {
    UnitInfo& unit = Unit(name);
    EXPECT_EQ(unit.GetLaneID(), 0) << name;
    EXPECT_TRUE(unit.IsEnabled()) << name;
    EXPECT_TRUE(unit.GetComponent<PlayerLaneQuery>()) << name;
    EXPECT_EQ(static_cast<bool>(unit.GetComponent<UnitAI>()), name != "Hero") << name;
    EXPECT_TRUE(unit.View().Id().IsAssigned()) << name;
  }
  // The loop below would pass without checking anything if no component were found, so one is
  // required first. Inactive objects are included in both searches.
  EXPECT_FALSE(FindComponent<AnimationEvents>(Inactive::Include).Get() == nullptr);
  for (const Handle<AnimationEvents>& events : FindComponents<AnimationEvents>(Inactive::Include)) {
    EXPECT_TRUE(dynamic_cast<UnitTestAnimationEventTest*>(events.Get())) << events->Host().Name();
  }
  // The sounds of the card tester's cards are ready before any card is played.
  EXPECT_THAT(Audio::CreatedGroups(), testing::Contains("cards/meteor"));
  // The attacker walks up the lane and falls to the guardian and the hero.
  const Handle<UnitInfo> grub = Unit("Grub");
  // A fallen unit may be flagged dead or already be gone. The handle is tested first, so `isDead`
  // is not read through an empty one.
  EXPECT_TRUE(world.StepUntil([&] { return !grub || grub->isDead; }, 30));
}

// The order of the calls is the test. The card hook is pressed twice between the first and second
// press of the lane-lost hook, and the latter still continues its own sequence. A toggle shared by
// both hooks would give other states.
TEST_F(TrainingRoom, EachCameraHookAlternatesOnItsOwn) {
  Open();
  UnitTestTrainingRoomLogic& logic = *room->GetComponentInChildren<UnitTestTrainingRoomLogic>();
  const CameraFSM& camera = *room->GetComponentInChildren<CameraFSM>();
  // Presses one hook, gives the camera half a second to act on it, then reports the node it has
  // reached.
  auto after = [&](void (UnitTestTrainingRoomLogic::*hook)()) {
    (logic.*hook)();
    world.StepSeconds(0.5);
    return camera.CurrentNodeId();
  };
  EXPECT_EQ(after(&UnitTestTrainingRoomLogic::TestLaneLost), CameraState::LaneLost);
  EXPECT_EQ(after(&UnitTestTrainingRoomLogic::TestCardView), CameraState::CardPlacement);
  EXPECT_EQ(after(&UnitTestTrainingRoomLogic::TestCardView), CameraState::HeroCombat);
  // The lane-lost hook's second press shows the hero again, and its third the lost lane.
  EXPECT_EQ(after(&UnitTestTrainingRoomLogic::TestLaneLost), CameraState::HeroCombat);
  EXPECT_EQ(after(&UnitTestTrainingRoomLogic::TestLaneLost), CameraState::LaneLost);
}

TEST_F(TrainingRoom, AddsNoAIWhenToldNot) {
  // The key `Room/UnitTestTrainingRoomLogic` reaches a component on a child of the extended
  // document, so one flag changes and the rest of the room stays as in the other tests.
  Open("{extends: tools/training_room, Room/UnitTestTrainingRoomLogic: {globalDisableAI: true}}");
  EXPECT_FALSE(FindComponent<UnitAI>(Inactive::Include));
  // The flag also leaves the hero without a `PlayerLaneQuery`, which it does get in the default
  // room.
  EXPECT_FALSE(Unit("Hero").GetComponent<PlayerLaneQuery>());
}

TEST(TrainingRoomCommand, RunsTheRoomAndListsItsUnits) {
  TempFolder folder;
  const std::filesystem::path picture = folder / "room.png";
  const ToolRun run =
      RunToolCommand({"training-room", "tools/training_room", "1", "--picture", picture.string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.output, HasSubstr("ready\n"));
  EXPECT_THAT(run.output, HasSubstr("Guardian: 300 hp\n"));
  // This form of `file_size` throws when the file is absent, so a picture that was not written
  // fails the test as well as an empty one.
  EXPECT_GT(std::filesystem::file_size(picture), 0);
  // The second document can be opened but lacks the room logic, which must end in a named error
  // and exit code 1.
  const ToolRun wrong = RunToolCommand({"training-room", "tools/state_machine_rig"});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_THAT(wrong.errors, HasSubstr("has no UnitTestTrainingRoomLogic"));
}

}  // namespace
}  // namespace vorrak
