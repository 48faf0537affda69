#include "client_match/hud/tug_of_war.h"

#include "engine/ui/widgets.h"
#include "match_hud.h"

namespace vorrak {
namespace {

class TopBar : public MatchHud {
 protected:
  float Slider(std::string_view path) {
    return bar.FindChild(path)->GetComponent<vorrak::Slider>()->GetValue();
  }

  GameObject& bar = Panel("ui/match/tug_of_war");
  TugOfWarController controller{Logic(), *bar.GetComponent<TugOfWarView>()};
};

TEST_F(TopBar, ShowsTheTierOfEachWave) {
  for (auto [wave, tier] : {std::pair{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 4}, {40, 4}}) {
    EXPECT_EQ(TugOfWarController::WaveTier(wave), tier) << "wave " << wave;
  }
  Logic().WaveChanged.Raise(6);
  EXPECT_FALSE(bar.FindChild("Bar/Tiers/Tier 1")->IsActive());
  EXPECT_TRUE(bar.FindChild("Bar/Tiers/Tier 2")->IsActive());
}

TEST_F(TopBar, PutsTheOwnTeamFirstAndShowsWhatTheOtherLost) {
  Record().AssignTeamAndLaneID(1, TEAM_ID::TeamB);
  Logic().MatchStarted.Raise();
  Logic().TugOfWarValueChanged.Raise(185, 200, 0, false);
  player.Wait(0.6);
  EXPECT_EQ(player.TextOf("Bar/Enemies/Loss"), "15");
  EXPECT_FLOAT_EQ(Slider("Bar/Allies/Bar"), 1);
  EXPECT_NEAR(Slider("Bar/Enemies/Bar"), 0.925f, 0.01f);
  EXPECT_EQ(player.TextOf("Bar/Enemies/Percent"), "92");
  EXPECT_EQ(player.TextOf("Bar/Allies/Percent"), "100");
  EXPECT_TRUE(bar.FindChild("Bar/Enemies/Loss")->IsActive());
  EXPECT_FALSE(bar.FindChild("Bar/Allies/Loss")->IsActive());
  player.Wait(0.6);
  EXPECT_FALSE(bar.FindChild("Bar/Enemies/Loss")->IsActive());
}

TEST_F(TopBar, ShowsNoPercentBelowNothing) {
  Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA);
  Logic().MatchStarted.Raise();
  Logic().TugOfWarValueChanged.Raise(-10, 200, 0, true);
  player.Wait(0.7);
  EXPECT_EQ(player.TextOf("Bar/Allies/Percent"), "0");
}

}  // namespace
}  // namespace vorrak
