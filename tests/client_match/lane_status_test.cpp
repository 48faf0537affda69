/*
 * Builds one lane slot of the match interface on a canvas and checks what its view shows after
 * each call: the tap callback, hero markers, own-hero mark and life bar. Calls go straight to the
 * view, and results are read back from the slot's child objects by name.
 */
#include "client_match/hud/lane_status_view.h"

#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {
namespace {

class LaneStatus : public testing::Test {
 protected:
  // One character per marker, allies first and then enemies, 'o' for shown and '.' for hidden.
  // Three allies and one enemy read "oooo..".
  std::string Heroes() {
    std::string shown;
    for (const char* marker : {"Ally 1", "Ally 2", "Ally 3", "Enemy 1", "Enemy 2", "Enemy 3"}) {
      shown += lane.FindChild(fmt::format("Heroes/{}", marker))->IsActive() ? 'o' : '.';
    }
    return shown;
  }

  TestWorld world;
  PlayerDriver player{world};
  GameObject& lane =
      *world.Build("{Canvas: {}, children: [{extends: ui/match/lane_slot}]}").FindChild("Lane Slot");
  PlayerLaneStatusView& view = *lane.GetComponent<PlayerLaneStatusView>();
};

TEST_F(LaneStatus, ReportsItsLaneWhenTapped) {
  std::vector<LaneId> asked;
  view.ButtonClicked.Add(lane, [&](LaneId id) { asked.push_back(id); });
  view.Init(3, "Ada", false);
  player.Click("Lane Slot");
  EXPECT_EQ(asked, std::vector<LaneId>{3});
  EXPECT_EQ(view.PlayerID(), "Ada");
}

TEST_F(LaneStatus, ShowsExactlyAsManyHeroMarkersAsItIsTold) {
  view.SetHeroCount(3, 1);
  EXPECT_EQ(Heroes(), "oooo..");
  view.SetHeroCount(2, 0);
  EXPECT_EQ(Heroes(), "oo....");
  // More heroes than markers, or a count below none, shows what there is and no more.
  view.SetHeroCount(5, 4);
  EXPECT_EQ(Heroes(), "oooooo");
  // A negative count hides that side's markers without touching the other side's.
  view.SetHeroCount(-1, 1);
  EXPECT_EQ(Heroes(), "...o..");
}

TEST_F(LaneStatus, UsesTheAlternateHeroMarkerOnceToldTo) {
  // The last argument of Init picks the alternate marker; from then on the toggle acts on its
  // mark, while the ordinary one stays hidden.
  view.Init(1, "Ada", true);
  EXPECT_FALSE(lane.FindChild("Own Hero")->IsActive());
  view.ToggleHeroInLane(false);
  EXPECT_FALSE(lane.FindChild("Own Hero Alternate/Mark")->IsActive());
  view.ToggleHeroInLane(true);
  EXPECT_TRUE(lane.FindChild("Own Hero Alternate/Mark")->IsActive());
}

TEST_F(LaneStatus, EasesItsLifeBarToTheNewLife) {
  view.SetHealth(0.4f);
  // The bar moves over time, so the value is read only after half a second.
  world.StepSeconds(0.5);
  EXPECT_NEAR(lane.FindChild("Life")->GetComponent<Slider>()->GetValue(), 0.4f, 0.01f);
}

}  // namespace
}  // namespace vorrak
