#include "client_match/hud/match_info_panel.h"

#include "match_hud.h"

namespace vorrak {
namespace {

class InfoPanel : public MatchHud {
 protected:
  GameObject& panel = Panel("ui/match/match_info");
  MatchPanelInfoController controller{Logic(), *panel.GetComponent<MatchInfoPanelView>()};
};

TEST_F(InfoPanel, CountsTheGoldUpToEachNewAmount) {
  Record().SetCurrentGold(150);
  world.StepFrames();
  player.Wait(0.3);
  const int halfway = std::stoi(player.TextOf("Gold/Label"));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 150);
  player.WaitUntil("the count to end", [&] { return player.TextOf("Gold/Label") == "150"; }, 3);
  Record().SetCurrentGold(120);
  player.WaitUntil("the count down", [&] { return player.TextOf("Gold/Label") == "120"; }, 3);
}

TEST_F(InfoPanel, ANewGoldAmountTakesOverFromACountUnderWay) {
  Record().SetCurrentGold(150);
  world.StepFrames();
  player.Wait(0.3);
  Record().SetCurrentGold(40);
  std::vector<int> shown;
  for (int frame = 0; frame < 60; ++frame, player.Frames())
    shown.push_back(std::stoi(player.TextOf("Gold/Label")));
  EXPECT_TRUE(std::ranges::is_sorted(shown, std::greater<>())) << "it only counts towards the new amount";
  EXPECT_EQ(shown.back(), 40);
}

TEST_F(InfoPanel, NumbersTheWavesUpToTheLastNumberedOne) {
  player.Frames();
  Logic().WaveChanged.Raise(20);
  EXPECT_EQ(player.TextOf("Wave/Number"), "20");
  Logic().WaveChanged.Raise(21);
  EXPECT_EQ(player.TextOf("Wave/Number"), "20");
}

TEST_F(InfoPanel, RunsTheClockFromTheStartToTheEndOfTheMatch) {
  for (auto [seconds, text] :
       {std::pair{0, "0:00"}, {5, "0:05"}, {750, "12:30"}, {3665, "1:05"}, {3900, "5:00"}}) {
    EXPECT_EQ(MatchInfoPanelView::ClockText(std::chrono::seconds(seconds)), text) << seconds << " s";
  }
  Logic().MatchStarted.Raise();
  EXPECT_EQ(player.TextOf("Clock/Label"), "0:00");
  player.Wait(2.1);
  EXPECT_EQ(player.TextOf("Clock/Label"), "0:02");
  Logic().MatchEnded.Raise(true);
  player.Wait(2);
  EXPECT_EQ(player.TextOf("Clock/Label"), "0:02");
}

}  // namespace
}  // namespace vorrak
