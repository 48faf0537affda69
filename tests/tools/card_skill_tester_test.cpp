/*
 * Checks a rig that casts test cards where a tap meets the ground, first through its component and
 * then through the card-tester command. The fixture builds camera, floor and rig and steps two
 * frames before a test begins. A cast needs two steps in order: a slot is chosen, which leaves the
 * rig waiting, and then a tap ends the wait. Results are read from the position of the card's
 * object under the rig.
 */
#include "tools/dev/card_skill_tester.h"

#include "engine/draw/screen.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "presentation/input/gestures.h"
#include "run_tool.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

// The ground of a lane under a camera that looks straight down on its middle, and a tester with two cards.
class CardTester : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string card : {"zap_00", "pop_00"}) {
      Assets::Provide(
          "cards/test/" + card,
          "{type: CardSkill, info: {picture: cards/card_meteor}, effects: {A: {damage: {amount: 1}}}}");
    }
    world.Build(
        "{name: Camera, tag: MainCamera, position: [0, 60, -40], rotation: [90, 0, 0], "
        "Camera: {fieldOfView: 60}}");
    // The box is 1 high around y -0.5, so its top lies at y 0 and a ray through the middle of the
    // screen meets it at (0, 0, -40).
    world.Build(
        "{name: Floor, layer: RelicValidationZone, position: [0, 0, -40], "
        "BoxCollider: {center: [0, -0.5, 0], size: [22, 1, 114], isTrigger: true}}");
    // Slots count from 0 in the component, so card1 is slot 0 and card2 is slot 1. No card is
    // given for slot 3, which leaves Picture 3 nothing to show.
    GameObject& rig = world.Build(R"(
name: Rig
CardSkillTester: {card1: cards/test/zap_00, card2: cards/test/pop_00, tapGesture: Taps}
children:
  - {name: Taps, TapGesture: {}}
  - {name: Picture 1, Image: {}, GetCardImage: {slot: 1, cardTester: ..}}
  - {name: Picture 3, Image: {}, GetCardImage: {slot: 3, cardTester: ..}}
)");
    tester = rig.GetComponent<CardSkillTester>();
    taps = rig.FindChild("Taps")->GetComponent<TapGesture>();
    world.StepFrames(2);
  }

  // Raises the tap event directly, with the mouse at the same point, then steps two frames so that
  // the cast has happened before a test reads positions.
  void TapAt(Vec2 point) {
    InputFeed::MoveMouse(point);
    taps->TapReceived.Raise(point, 0);
    world.StepFrames(2);
  }

  Vec3 PositionOf(std::string_view card) const { return tester->Host().FindChild(card)->Position(); }

  TestWorld world;
  Handle<CardSkillTester> tester;
  Handle<TapGesture> taps;
};

TEST_F(CardTester, CastsTheFirstChosenSlotWhereTheTapMeetsTheGround) {
  tester->UseCard(1);
  tester->UseCard(0);
  TapAt(Screen::Size() / 2.0f);
  EXPECT_THAT(PositionOf("pop_00"), IsNear(Vec3(0, 0, -40), 0.5f));
  EXPECT_THAT(PositionOf("zap_00"), IsNear(Vec3(0), 0.01f))
      << "the second choice came while the first waited";
  EXPECT_FALSE(tester->IsWaitingForTap());
}

TEST_F(CardTester, ATapOffTheGroundCastsNothingAndLeavesTheRigReady) {
  tester->UseCard(0);
  // The missed tap still uses up the choice, so the slot has to be chosen again below before the
  // next tap can cast.
  TapAt({Screen::Size().x / 2, -5000});
  EXPECT_FALSE(tester->LastCastPoint());
  EXPECT_FALSE(tester->IsWaitingForTap());

  tester->UseCard(0);
  TapAt(Screen::Size() / 2.0f);
  EXPECT_THAT(PositionOf("zap_00"), IsNear(Vec3(0, 0, -40), 0.5f));
}

TEST_F(CardTester, ReportsOnlyItsSixSlotsAndShowsTheArtOfSetOnes) {
  // Slots -1 and 6 lie just outside the valid 0 to 5, while slot 2 is valid but empty; all three
  // must report no card and no picture.
  for (const auto [slot, isSet] : {std::pair{-1, false}, {0, true}, {1, true}, {2, false}, {6, false}}) {
    EXPECT_EQ(tester->IsSlotAvailable(slot), isSet) << "slot " << slot;
    EXPECT_EQ(tester->GetCardImage(slot).has_value(), isSet) << "slot " << slot;
  }
  EXPECT_EQ(tester->GetCardSkills().size(), 2u);
  EXPECT_TRUE(tester->Host().FindChild("Picture 1")->IsActiveSelf());
  EXPECT_EQ(tester->Host().FindChild("Picture 1")->GetComponent<Image>()->sprite.name, "cards/card_meteor");
  EXPECT_FALSE(tester->Host().FindChild("Picture 3")->IsActiveSelf());
}

// Reads the number after the six characters of "Grub: ", so "Grub: 40" gives 40, and gives -1 when
// the output has no such text.
int GrubHealth(const std::string& output) {
  const std::size_t at = output.find("Grub: ");
  return at == std::string::npos ? -1 : std::stoi(output.substr(at + 6));
}

TEST(CardTesterCommand, PlaysARealCardOnTheTappedGroundOnly) {
  const ToolRun hit = RunToolCommand({"card-tester", "1"});
  ASSERT_EQ(hit.exitCode, 0) << hit.errors;
  EXPECT_THAT(hit.output, HasSubstr("card_meteor_00 cast at ("));
  // Far to the left of the screen the camera sees no ground.
  const ToolRun missed = RunToolCommand({"card-tester", "1", "-5000", "300"});
  ASSERT_EQ(missed.exitCode, 0) << missed.errors;
  EXPECT_THAT(missed.output, HasSubstr("no ground at"));
  EXPECT_LT(GrubHealth(hit.output), GrubHealth(missed.output)) << hit.output;

  // The command counts slots from 1, so 7 is out of range, while 6 is in range but empty and gets
  // a different message.
  EXPECT_THAT(RunToolCommand({"card-tester", "7"}).errors, HasSubstr("from 1 to 6"));
  EXPECT_THAT(RunToolCommand({"card-tester", "6"}).errors, HasSubstr("has no card"));
}

}  // namespace
}  // namespace vorrak
