/*
 * Runs the match info panel through its controller, which carries the model's gold, wave and clock
 * events to the view. The tests change the player's record or raise model events, step time and
 * read the labels as a player would see them.
 */
#include "client_match/hud/match_info_panel.h"

#include "match_hud.h"

namespace vorrak {
namespace {

class InfoPanel : public MatchHud {
 protected:
  GameObject& panel = Panel("ui/match/match_info");
  // Takes the view from panel, so it must stay declared after it.
  MatchPanelInfoController controller{Logic(), *panel.GetComponent<MatchInfoPanelView>()};
};

TEST_F(InfoPanel, CountsAGainUpWithinHalfASecondAndShowsASpendAtOnce) {
  Record().SetCurrentGold(150);
  world.StepFrames();
  player.Wait(0.15);
  const int halfway = std::stoi(player.TextOf("Gold/Label"));
  EXPECT_GT(halfway, 0);
  // Strictly between the old and new amounts, so the figure is really counting.
  EXPECT_LT(halfway, 150);
  // It keeps up with the server's figure, whatever the pace of the count's steps.
  player.Wait(0.35);
  EXPECT_EQ(player.TextOf("Gold/Label"), "150");
  // A guardian paid for: the tray no longer lets that gold be spent, and the counter agrees at once.
  Record().SetCurrentGold(120);
  player.Frames(2);
  EXPECT_EQ(player.TextOf("Gold/Label"), "120");
}

TEST_F(InfoPanel, ANewGoldAmountTakesOverFromACountUnderWay) {
  Record().SetCurrentGold(150);
  world.StepFrames();
  player.Wait(0.3);
  Record().SetCurrentGold(40);
  std::vector<int> shown;
  // Takes a reading before each frame, so the list starts with the interrupted count.
  for (int frame = 0; frame < 60; ++frame, player.Frames())
    shown.push_back(std::stoi(player.TextOf("Gold/Label")));
  EXPECT_TRUE(std::ranges::is_sorted(shown, std::greater<>())) << "it only counts towards the new amount";
  EXPECT_EQ(shown.back(), 40);
}

TEST_F(InfoPanel, NumbersTheWavesUpToTheLastNumberedOne) {
  player.Frames();
  Logic().WaveChanged.Raise(20);
  EXPECT_EQ(player.TextOf("Wave/Number"), "20");
  // Wave 20 is the last to be numbered, so a later one leaves the label alone.
  Logic().WaveChanged.Raise(21);
  EXPECT_EQ(player.TextOf("Wave/Number"), "20");
}

TEST_F(InfoPanel, RunsTheClockFromTheStartToTheEndOfTheMatch) {
  // Hours are dropped: 3665 s is 1 h 1 min 5 s and reads "1:05".
  for (auto [seconds, text] :
       {std::pair{0, "0:00"}, {5, "0:05"}, {750, "12:30"}, {3665, "1:05"}, {3900, "5:00"}}) {
    EXPECT_EQ(MatchInfoPanelView::ClockText(std::chrono::seconds(seconds)), text) << seconds << " s";
  }
  Logic().MatchStarted.Raise();
  EXPECT_EQ(player.TextOf("Clock/Label"), "0:00");
  player.Wait(2.1);
  EXPECT_EQ(player.TextOf("Clock/Label"), "0:02");
  Logic().MatchEnded.Raise(true);
  // Two more seconds pass after the end without moving the clock.
  player.Wait(2);
  EXPECT_EQ(player.TextOf("Clock/Label"), "0:02");
}

}  // namespace
}  // namespace vorrak
