/*
 * Seats a match of two to six players, feeds the lane map and banners with phases, lane data and
 * loss reports, and checks which lanes the slots show and how they are marked. Seat must run
 * before a test looks at the map, because it fills the match settings, gives the player a lane and
 * only then builds the controller that connects the model to the views. Phases and reports travel
 * through events on the model, while the check for remaining attackers needs frames to pass. The
 * last test covers the number keys through a separate match view.
 */
#include "client_match/hud/lane_switching.h"

#include "client_match/hud/hud_test.h"
#include "client_match/hud/lane_status_view.h"
#include "client_match/hud/match_ui.h"
#include "client_match/model/hero_unit_tracker.h"
#include "content/match_settings.h"
#include "engine/input/input.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "match/lanes/player_lane_identity.h"
#include "services/match/match_statistics.h"
#include "services/service.h"
#include "support/services/test_account.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {
namespace {

class LaneSwitchingTest : public HudTest {
 protected:
  // The account becomes "ada", the same ID that Seat gives to the player's own seat.
  LaneSwitchingTest() {
    GameObject& services = world.Build("name: Services");
    TestAccount& account = services.AddComponent<TestAccount>();
    account.Become("ada", "Ada");
    Service::Account() = account;
    Service::MatchSettings() = services.AddComponent<MatchSettings>();
  }

  // Ada plays `ownLane`; the others are named after their lanes.
  void Seat(int players, LaneId ownLane) {
    // Seats are appended to the shared settings, so a test that seats a second match must clear
    // the list first.
    std::vector<PlayerLoadoutData>& seats = Service::MatchSettings()->PlayersInMatch;
    for (LaneId lane = 0; lane < players; ++lane) {
      PlayerLoadoutData seat;
      seat.laneID = lane;
      seat.team = LaneUtility::GetTeamForLane(lane);
      seat.AccountID = lane == ownLane ? "ada" : "p" + std::to_string(lane);
      seat.DisplayName = lane == ownLane ? "Ada" : "Player " + std::to_string(lane);
      seats.push_back(seat);
    }
    // The player's lane is assigned before the controller is built, and the frame stepped at the
    // end lets the model poll the record.
    Own().AssignTeamAndLaneID(ownLane, LaneUtility::GetTeamForLane(ownLane));
    // On a repeated call the new controller is constructed before the assignment destroys the old
    // one, so for a moment both are attached to the same views.
    controller = std::make_unique<LaneSwitchingController>(syncer, map, heroes, logic, statistics);
    world.StepFrames();
  }

  // The lanes that the slots show, in slot order, with -9 for a hidden slot.
  std::vector<int> Layout() {
    std::vector<int> lanes;
    for (int slot = 0; slot < LaneSwitchingView::kSlots; ++slot) {
      const PlayerLaneStatusView& view = Slot(slot);
      lanes.push_back(view.Host().IsActiveSelf() ? view.LaneID() : -9);
    }
    return lanes;
  }

  PlayerLaneStatusView& Slot(int slot) {
    // Slot numbers run on across the two groups: 0 to 2 are under "Allies" and 3 onwards under
    // "Enemies", so the first enemy is "Enemies/Slot 3", not "Slot 0".
    const std::string path = (slot < 3 ? "Allies/Slot " : "Enemies/Slot ") + std::to_string(slot);
    return *map.Host().FindChild(path)->GetComponent<PlayerLaneStatusView>();
  }

  bool Marked(int slot, std::string_view marker) {
    return Slot(slot).Host().FindChild(marker)->IsActiveSelf();
  }

  // Stores the data on the syncer before raising the event, so a listener that reads the syncer
  // and one that uses the argument see the same lanes.
  void SendLaneData(std::vector<LaneSwitchingData> data) {
    syncer.SetLaneData(data);
    syncer.OnLaneDataUpdated.Raise(data);
  }

  // Registers a lane whose unit collection is empty. Such a lane has no attackers, so in combat it
  // counts as defended as soon as it is looked at.
  GameObject& Lane(LaneId id) {
    GameObject& lane = world.Build("PlayerLaneIdentity: {unitCollection: Units}\nchildren: [{name: Units}]");
    lane.GetComponent<PlayerLaneIdentity>()->RegisterAs(id);
    return lane;
  }

  GameObject& canvas = world.Build(R"(
Canvas: {}
children:
  - extends: ui/match/lane_banners
  - extends: ui/match/lane_map
)");
  GameObject& banners = *canvas.FindChild("Lane Banners");
  LaneSwitchingView& map = *canvas.FindChild("Lane Map")->GetComponent<LaneSwitchingView>();
  LaneSwitchingDataSyncer& syncer =
      *world.Build("NetworkView: {}\nLaneSwitchingDataSyncer: {}").GetComponent<LaneSwitchingDataSyncer>();
  HeroUnitTracker& heroes = *world.Build("HeroUnitTracker: {}").GetComponent<HeroUnitTracker>();
  MatchStatistics statistics;
  // Declared last so that it is destroyed first, while the statistics and the views it was given
  // still exist.
  std::unique_ptr<LaneSwitchingController> controller;
};

TEST_F(LaneSwitchingTest, LaysOutTheLanesByMatchSizeWithThePlayersTeamFirst) {
  // Even lanes form one team and odd lanes the other. Within a team the lanes stay in ascending
  // order, so the own lane is not moved to the front: with six players and own lane 2 the allies
  // read 0, 2, 4 and Ada sits in slot 1.
  const struct {
    int players;
    LaneId own;
    std::vector<int> layout;
  } cases[] = {
      {2, 0, {0, -9, -9, 1, -9, -9}},
      {2, 1, {1, -9, -9, 0, -9, -9}},
      {4, 1, {1, 3, -9, 0, 2, -9}},
      {6, 2, {0, 2, 4, 1, 3, 5}},
  };
  for (const auto& [players, own, layout] : cases) {
    Service::MatchSettings()->PlayersInMatch.clear();
    Seat(players, own);
    EXPECT_EQ(Layout(), layout) << players << " players, Ada on lane " << int{own};
    // The layout has one entry per slot, so the position of the own lane in it is also its slot
    // number.
    const int ownSlot = static_cast<int>(std::find(layout.begin(), layout.end(), own) - layout.begin());
    EXPECT_TRUE(Marked(ownSlot, "Home"));
    EXPECT_TRUE(Marked(ownSlot, "Watched"));
    EXPECT_EQ(player.TextOf("Slot " + std::to_string(ownSlot) + "/Name"), "Ada");
  }
}

TEST_F(LaneSwitchingTest, ThePlayersLaneIsKnownByItsLaneNotByANameThatAnotherPlayerShares) {
  Seat(2, 1);
  // Both entries carry the same user name, which leaves the lane ID as the only way to tell the
  // player's lane from the other.
  SendLaneData({{.username = "Ada", .laneID = 0, .teamID = TEAM_ID::TeamA},
                {.username = "Ada", .laneID = 1, .teamID = TEAM_ID::TeamB}});
  EXPECT_EQ(Layout(), (std::vector<int>{1, -9, -9, 0, -9, -9})) << "the own team first";
  EXPECT_TRUE(Marked(0, "Home"));
  EXPECT_FALSE(Marked(3, "Home")) << "the namesake's lane is not the own one";
}

TEST_F(LaneSwitchingTest, ASlotAsksForItsLaneOnlyDuringCombat) {
  Seat(4, 0);
  std::vector<int> asked;
  map.ButtonClicked.Add(world, [&](LaneId lane) { asked.push_back(lane); });
  Enter(MatchPhase::Build);
  world.StepFrames();
  // The click is refused in the build phase although the slot is shown, so `asked` is still empty
  // when combat starts.
  EXPECT_FALSE(player.CanClick("Slot 3"));
  Enter(MatchPhase::Combat);
  world.StepFrames();
  player.Click("Slot 3");
  player.Click("Slot 1");
  // With four players and own lane 0 the slots hold 0, 2, hidden, 1, 3, hidden. Slot 3 therefore
  // asks for lane 1 and slot 1 for lane 2.
  EXPECT_THAT(asked, testing::ElementsAre(1, 2));
}

TEST_F(LaneSwitchingTest, RefreshesLaneHealthOnEveryFourthUpdateOfACombatPhase) {
  Seat(2, 0);
  Enter(MatchPhase::Combat);
  const std::vector<LaneSwitchingData> data = {{.username = "Ada", .laneID = 0, .laneLife = 0.5f},
                                               {.username = "Player 1", .laneID = 1, .laneLife = 0.25f}};
  const Slider& enemyLife = *Slot(3).Host().FindChild("Life")->GetComponent<Slider>();
  // Three updates must leave the slider at 1, even with half a second for it to move. The fourth
  // one carries the same data and brings it to 0.25.
  for (int update = 1; update <= 3; ++update) SendLaneData(data);
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(enemyLife.GetValue(), 1);
  SendLaneData(data);
  world.StepSeconds(0.5);
  EXPECT_NEAR(enemyLife.GetValue(), 0.25f, 1e-3f);
}

// The build phase stands every lane's defence up again, and the server sends no life until the next combat.
TEST_F(LaneSwitchingTest, ALaneLostInCombatReadsFullAgainThroughTheBuildPhase) {
  Seat(2, 0);
  Enter(MatchPhase::Combat);
  const Slider& ownLife = *Slot(0).Host().FindChild("Life")->GetComponent<Slider>();
  // Four updates are sent because the first three of a combat phase do not reach the slider.
  for (int update = 1; update <= 4; ++update)
    SendLaneData({{.username = "Ada", .laneID = 0, .laneLife = 0}, {.username = "Player 1", .laneID = 1}});
  world.StepSeconds(0.5);
  ASSERT_NEAR(ownLife.GetValue(), 0, 1e-3f);
  // No lane data follows the phase change, so the bar has to refill from the phase alone.
  Enter(MatchPhase::Build);
  world.StepSeconds(0.5);
  EXPECT_NEAR(ownLife.GetValue(), 1, 1e-3f);
}

TEST_F(LaneSwitchingTest, MarksACombatLaneDefendedOnceItsAttackersAreGoneAndLostWhenItsWaveGetsThrough) {
  Lane(0);
  Lane(1);
  Seat(2, 0);
  EXPECT_FALSE(Marked(0, "Won"));
  Enter(MatchPhase::Combat);
  // Both registered lanes are empty, so a couple of frames of combat are enough to mark them
  // defended.
  world.StepFrames(2);
  EXPECT_TRUE(Marked(0, "Won"));
  EXPECT_TRUE(Marked(3, "Won"));
  // The fallback is the wrong answer in both places, false here and true at the end of the test,
  // so a question that nobody answers fails the check.
  EXPECT_TRUE(logic.IsLaneShownLocked.Ask(1).value_or(false));
  EXPECT_EQ(banners.FindChild("Enemy Defended/Username")->GetComponent<Text>()->GetText(), "Player 1");

  logic.TugOfWarValueChanged.Raise(180, 200, 0, false);
  // The third argument is the lane and the last one tells whether the wave's final unit is
  // through; only with true is the lane marked lost. The marks are checked without stepping a
  // frame, so they must change within the event itself.
  logic.TugOfWarValueChanged.Raise(160, 200, 0, true);
  EXPECT_TRUE(Marked(0, "Lost"));
  EXPECT_FALSE(Marked(0, "Won")) << "a lane that the wave got through was not held";
  EXPECT_TRUE(banners.FindChild("Ally Lost")->IsActiveSelf());
  EXPECT_FALSE(banners.FindChild("Ally Defended")->IsActiveSelf());
  // The lane is still empty of attackers, so these frames would bring the defended mark back if
  // the loss were not remembered.
  world.StepFrames(2);
  EXPECT_FALSE(Marked(0, "Won"));
  // Two reports came for the own lane but only one marked it lost, so this figure is not a count
  // of lost lanes.
  EXPECT_EQ(statistics.OwnBasesDestroyed(), 2);

  Enter(MatchPhase::Build);
  world.StepFrames(2);
  EXPECT_FALSE(Marked(0, "Won"));
  EXPECT_FALSE(Marked(0, "Lost"));
  EXPECT_FALSE(logic.IsLaneShownLocked.Ask(1).value_or(true));
}

// The server takes a unit that reaches the bastion away before it reports the loss, so the lane is clear of
// attackers for a moment before the news comes, or the news comes for units short of the wave's last.
TEST_F(LaneSwitchingTest, ALaneThatTheWaveGotThroughIsNeverShownAsHeld) {
  Lane(0);
  Lane(1);
  Seat(2, 0);
  Enter(MatchPhase::Combat);
  // Raised before any frame of combat has passed, so the report is known by the time the lane is
  // first looked at. Lane 1 is slot 3 here.
  logic.TugOfWarValueChanged.Raise(200, 180, 1, false);
  world.StepFrames(3);
  EXPECT_TRUE(Marked(0, "Won"));
  EXPECT_FALSE(Marked(3, "Won")) << "reported before the look at the lane";
  EXPECT_FALSE(banners.FindChild("Enemy Defended")->IsActiveSelf());

  // This time the lane already shows as defended, and a report that is not the wave's last must
  // still take the mark and the banner back, without marking the lane lost.
  logic.TugOfWarValueChanged.Raise(180, 180, 0, false);
  world.StepFrames(3);
  EXPECT_FALSE(Marked(0, "Won")) << "reported after it";
  EXPECT_FALSE(Marked(0, "Lost")) << "the wave's last unit has not come through yet";
  EXPECT_FALSE(banners.FindChild("Ally Defended")->IsActiveSelf());

  // No frame passes between the two phases, so what was remembered about the last wave has to be
  // dropped by the phase events and not by a per-frame check.
  Enter(MatchPhase::Build);
  Enter(MatchPhase::Combat);
  world.StepFrames(3);
  EXPECT_TRUE(Marked(0, "Won")) << "the next wave starts afresh";
  EXPECT_TRUE(Marked(3, "Won"));
}

// In a match lost on resistance the last wave may still have taken the other side's lane: once the match is
// decided, the end dialog alone speaks of the outcome.
TEST_F(LaneSwitchingTest, TheLastWavesBannersGoWhenTheMatchEnds) {
  Lane(0);
  Lane(1);
  Seat(2, 0);
  Enter(MatchPhase::Combat);
  logic.TugOfWarValueChanged.Raise(200, 180, 1, true);
  world.StepFrames(2);
  ASSERT_TRUE(banners.FindChild("Enemy Lost")->IsActiveSelf());
  ASSERT_TRUE(banners.FindChild("Ally Defended")->IsActiveSelf());

  logic.MatchHasEnded(false);
  // Lane 0 is still clear of attackers, so the extra frames show that its banner is not raised
  // again after the end.
  world.StepFrames(3);
  for (const char* banner : {"Ally Defended", "Ally Lost", "Enemy Defended", "Enemy Lost"}) {
    EXPECT_FALSE(banners.FindChild(banner)->IsActiveSelf()) << banner;
  }
}

// The void comes down every lane alike: an opponent's banner tells of their lane and their bastion, and
// claims no wave as the player's.
TEST_F(LaneSwitchingTest, AnOpponentsBannersClaimNoWaveAsOurs) {
  // These are substring checks: "our" also rules out "your", and the space after "su" keeps it
  // from matching the start of a longer word.
  for (const auto& [language, ours, theirs] :
       {std::tuple{"English", "our", "their"}, std::tuple{"Spanish", "nuestra", "su "}}) {
    SCOPED_TRACE(language);
    Localization::SetLanguage(language);
    for (const char* banner : {"Enemy Defended", "Enemy Lost"}) {
      const std::string words =
          banners.FindChild(std::string(banner) + "/What")->GetComponent<Text>()->GetText();
      EXPECT_THAT(words, testing::Not(testing::HasSubstr(ours))) << banner;
      EXPECT_THAT(words, testing::HasSubstr(theirs)) << banner;
    }
  }
  // The language is set through a static call and not held by the fixture, so it is put back by
  // hand.
  Localization::SetLanguage("English");
}

TEST_F(LaneSwitchingTest, NumberKeysAskForALaneAndTheSameKeyAgainForTheOwnLane) {
  Seat(4, 0);
  GameObject& root =
      world.Build("CanvasGroup: {}\nMatchUIView: {canvas: .}\nMatchUIViewLaneChangeKeyboardListener: {}");
  std::vector<int> asked;
  root.GetComponent<MatchUIView>()->SwitchViewToLaneRequested.Add(
      world, [&](LaneId lane) { asked.push_back(lane); });
  world.StepFrames();
  // Lanes count from zero, so Digit3 means lane 2. Three presses give four requests, with two in a
  // row for own lane 0 between the two for lane 2, so a listener has to cope with being asked for
  // the same lane twice.
  for (int press = 0; press < 3; ++press) player.PressKey(Key::Digit3);
  EXPECT_THAT(asked, testing::ElementsAre(2, 0, 0, 2));
}

}  // namespace
}  // namespace vorrak
