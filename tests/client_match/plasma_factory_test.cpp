/*
 * Puts a plasma factory under a lane, raises upgrades for that lane and for another, and checks
 * which of them reach its speed and its label.
 */
#include "client_match/visuals/plasma_factory.h"

#include "match/lanes/player_lane_identity.h"
#include "presentation/text_display.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(PlasmaFactory, SpeedsUpAndShowsTheMultiplierOnlyForItsOwnLane) {
  TestWorld world;
  GameObject& lane = world.Build(R"(
PlayerLaneIdentity: {}
children:
  - name: Factory
    PlayerLaneQuery: {}
    PlasmaFactory: {textDisplayObject: Label}
    children: [{name: Label, WorldText: {}, WorldTextWrapper: {}}]
)");
  lane.GetComponent<PlayerLaneIdentity>()->SetID(2);
  world.StepFrames();
  PlasmaFactory& factory = *lane.FindChild("Factory")->GetComponent<PlasmaFactory>();
  TextDisplay& label = *lane.FindChild("Factory/Label")->GetComponent<TextDisplay>();
  EXPECT_FALSE(label.IsVisible());

  Event<LaneId, float> upgraded;
  factory.RegisterUpgradeEvent(upgraded);
  factory.EnableTextDisplay(true);
  EXPECT_EQ(label.GetText(), "x1.00");
  // The lane was given ID 2, so a raise for lane 3 must leave the speed at 1.
  upgraded.Raise(3, 1.6f);
  EXPECT_EQ(factory.SpeedMultiplier(), 1);
  upgraded.Raise(2, 1.6f);
  upgraded.Raise(2, 2.2f);
  // The speed is not the number raised: two upgrades bring it to 4, while the label shows the last
  // value, 2.2, with two decimals.
  EXPECT_EQ(factory.SpeedMultiplier(), 4);
  EXPECT_EQ(label.GetText(), "x2.20");
}

}  // namespace
}  // namespace vorrak
