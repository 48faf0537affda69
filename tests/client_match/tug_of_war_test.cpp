/*
 * Tests the bar at the top of the match screen in two ways. TopBar raises events of the match
 * logic and lets the controller carry them to the view, so it covers teams, tiers and percentages.
 * BuildCountdown leaves the controller out and starts the view's wave timer directly on the
 * server's clock. Both read the panel's children after letting time pass, because the bars and the
 * countdown move over several frames.
 */
#include "client_match/hud/tug_of_war.h"

#include "engine/ui/widgets.h"
#include "match_hud.h"
#include "net/network.h"

namespace vorrak {
namespace {

class TopBar : public MatchHud {
 protected:
  float Slider(std::string_view path) {
    // The method has the same name as the widget type and hides it here, so the type needs its
    // namespace.
    return bar.FindChild(path)->GetComponent<vorrak::Slider>()->GetValue();
  }

  GameObject& bar = Panel("ui/match/tug_of_war");
  TugOfWarController controller{Logic(), *bar.GetComponent<TugOfWarView>()};
};

TEST_F(TopBar, ShowsTheTierOfEachWave) {
  // A tier lasts five waves, with 5 the last of tier 1 and 6 the first of tier 2. It stops rising
  // at 4, which wave 40 still gets.
  for (auto [wave, tier] : {std::pair{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 4}, {40, 4}}) {
    EXPECT_EQ(TugOfWarController::WaveTier(wave), tier) << "wave " << wave;
  }
  Logic().WaveChanged.Raise(6);
  EXPECT_FALSE(bar.FindChild("Bar/Tiers/Tier 1")->IsActive());
  EXPECT_TRUE(bar.FindChild("Bar/Tiers/Tier 2")->IsActive());
}

TEST_F(TopBar, PutsTheOwnTeamFirstAndShowsWhatTheOtherLost) {
  // The team is assigned before the match starts. With the player on TeamB, the change raised
  // below has to land on the enemies' side.
  Record().AssignTeamAndLaneID(1, TEAM_ID::TeamB);
  Logic().MatchStarted.Raise();
  // 185 of 200 is a loss of 15 and a fill of 0.925. The percentage of 92.5 is shown as 92, without
  // its fraction.
  Logic().TugOfWarValueChanged.Raise(185, 200, 0, false);
  player.Wait(0.6);
  EXPECT_EQ(player.TextOf("Bar/Enemies/Loss"), "15");
  EXPECT_FLOAT_EQ(Slider("Bar/Allies/Bar"), 1);
  EXPECT_FLOAT_EQ(Slider("Bar/Enemies/Bar"), 0.925f) << "it ends on the target";
  EXPECT_EQ(player.TextOf("Bar/Enemies/Percent"), "92");
  EXPECT_EQ(player.TextOf("Bar/Allies/Percent"), "100");
  EXPECT_TRUE(bar.FindChild("Bar/Enemies/Loss")->IsActive());
  EXPECT_FALSE(bar.FindChild("Bar/Allies/Loss")->IsActive());
  // The loss label outlasts the bar's movement: it is still there after 0.6 seconds and gone after
  // 1.2.
  player.Wait(0.6);
  EXPECT_FALSE(bar.FindChild("Bar/Enemies/Loss")->IsActive());
}

TEST_F(TopBar, ShowsNoPercentBelowNothing) {
  Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA);
  Logic().MatchStarted.Raise();
  // -10 of 200 would be -5 percent, and the label has to stop at 0.
  Logic().TugOfWarValueChanged.Raise(-10, 200, 0, true);
  player.Wait(0.7);
  EXPECT_EQ(player.TextOf("Bar/Allies/Percent"), "0");
}

TEST_F(TopBar, EndsOnTheNewValueFromTheWholeBarDownToNothing) {
  Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA);
  Logic().MatchStarted.Raise();
  Logic().TugOfWarValueChanged.Raise(0, 200, 0, true);
  player.Wait(0.7);
  EXPECT_EQ(player.TextOf("Bar/Allies/Percent"), "0");
  // The comparison leaves next to no tolerance around 0, so a bar that stops just short of its
  // target fails here.
  EXPECT_FLOAT_EQ(Slider("Bar/Allies/Bar"), 0);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

class BuildCountdown : public MatchHud {
 protected:
  // Starts a build phase of that many seconds now, on the server's clock.
  void Start(float seconds) {
    // Start and end are both points on the server's clock, not lengths, so the phase is added to
    // the present time.
    const auto now = static_cast<float>(Network::ServerTime());
    view.StartWaveTimer(now, now + seconds);
  }
  std::string Number() { return player.TextOf("Countdown/Number"); }
  float Ring() { return bar.FindChild("Bar/Countdown/Ring")->GetComponent<Image>()->fillAmount; }

  GameObject& bar = Panel("ui/match/tug_of_war");
  TugOfWarView& view = *bar.GetComponent<TugOfWarView>();
};

TEST_F(BuildCountdown, CountsTheWholeSecondsDownAndDrainsTheRing) {
  std::vector<int> reported;
  view.BuildPhaseTimeRemaningChanged.Add(bar, [&](int before) { reported.push_back(before); });
  // 12.3 seconds count as 12 whole ones, and the ring is measured against those 12.
  Start(12.3f);
  EXPECT_EQ(Number(), "12");
  world.StepSeconds(5.6);
  EXPECT_EQ(Number(), "6");
  // After 5.6 seconds the ring has 1 - 5.6 / 12, about 0.53, left.
  EXPECT_NEAR(Ring(), 1 - 5.6f / 12, 0.02f);
  world.StepSeconds(7);
  EXPECT_FLOAT_EQ(Ring(), 0);
  EXPECT_EQ(Number(), "0");
  // Stops the test on an empty list, on which back() would be undefined.
  ASSERT_GE(reported.size(), 3);
  EXPECT_EQ(reported.back(), 1) << "the last report is of the count that ran out";
}

TEST_F(BuildCountdown, EmptiesTheRingOfAPhaseShorterThanASecond) {
  Start(0.5f);
  // The first look comes before any step, so the ring has to be empty from the start. Half a
  // second holds no whole second, and a share of 0 would have nothing to divide by.
  for (int frame = 0; frame < 4; ++frame, world.StepFrames()) EXPECT_FLOAT_EQ(Ring(), 0) << "frame " << frame;
}

TEST_F(BuildCountdown, CountsALongPhaseDownWholeWithoutJumping) {
  Start(120);
  world.StepSeconds(1);
  EXPECT_EQ(Number(), "119") << "a phase held for the tutorial's reader";
  // 61.5 of the 120 seconds are gone and 58.5 are left, shown as 58.
  world.StepSeconds(60.5);
  EXPECT_EQ(Number(), "58");
  Start(30);
  world.StepSeconds(1);
  EXPECT_EQ(Number(), "29") << "the tutorial's long build phases";
}

TEST_F(BuildCountdown, RunsAnAdjustedLengthFromNowOn) {
  Start(30);
  world.StepSeconds(1);
  // The 8 seconds run from this call and not from the phase's start, so the ring is empty 8.2
  // seconds later although 30 were asked for.
  view.SetTimeAdjustment(8);
  world.StepSeconds(8.2);
  EXPECT_FLOAT_EQ(Ring(), 0);
  Start(30);
  world.StepSeconds(8.2);
  EXPECT_FLOAT_EQ(Ring(), 0) << "every later countdown is as long";
  // The tutorial holds a phase again at the same length as each step begins, and the server starts over.
  Start(30);
  world.StepSeconds(5.5);
  // 5.5 of the 8 seconds are gone here. Starting again leaves 8 - 2.5 = 5.5 after the next step,
  // shown as 5, whereas a countdown left running would be at 0.
  view.SetTimeAdjustment(8);
  world.StepSeconds(2.5);
  EXPECT_EQ(Number(), "5") << "an adjustment to the length already running starts it again from now";
}

}  // namespace
}  // namespace vorrak
