#include "client_match/hud/bonuses.h"

#include "content/player/player.h"
#include "engine/animation/animator.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "match_hud.h"

namespace vorrak {
namespace {

class BonusPopups : public MatchHud {
 protected:
  // What the pop-up says, faded out or not.
  std::string Gold() { return popups.FindChild("Gold Bonus/Amount")->GetComponent<Text>()->GetText(); }
  std::string Plasma() { return popups.FindChild("Plasma Bonus/Amount")->GetComponent<Text>()->GetText(); }

  GameObject& popups = Panel("ui/match/bonus_popups");
  BonusGoldPlasmaView& view = *popups.GetComponent<BonusGoldPlasmaView>();
  BonusesController controller{view, Logic()};
};

TEST_F(BonusPopups, ShowTheGoldAndThePlasmaOfAWaveTogether) {
  Logic().ReceivedEndOfWaveBonus.Raise(
      {.aurumWaveCleared = 30, .plasmaWaveCleared = 2, .guardianSurvived = 10, .zuvodivSurvived = 5});
  EXPECT_EQ(Gold(), "+ 45 gold");
  EXPECT_EQ(Plasma(), "+ 2 plasma");
  EXPECT_TRUE(view.IsPlayingGold());
  EXPECT_TRUE(view.IsPlayingPlasma());
  world.StepSeconds(2.2);
  EXPECT_FALSE(view.IsPlayingGold());
  EXPECT_FALSE(view.IsPlayingPlasma());
}

// The pop-ups name each currency as the rest of the match does, in the player's language. The wave's gold is
// paid whether or not the wave took the lane, so its title names the end of the wave and claims nothing more.
TEST_F(BonusPopups, NameTheCurrencyInThePlayersLanguage) {
  Localization::SetLanguage("Spanish");
  world.StepFrames();
  Logic().ReceivedEndOfWaveBonus.Raise({.aurumWaveCleared = 14, .plasmaWaveCleared = 3});
  EXPECT_EQ(Gold(), "+ 14 oro");
  EXPECT_EQ(Plasma(), "+ 3 plasma");
  EXPECT_EQ(popups.FindChild("Gold Bonus/Title")->GetComponent<Text>()->GetText(), "Fin de la oleada");
}

TEST_F(BonusPopups, ShowNothingForNothing) {
  Logic().ReceivedEndOfWaveBonus.Raise({});
  EXPECT_FALSE(view.IsPlayingGold());
  EXPECT_FALSE(view.IsPlayingPlasma());
}

TEST_F(BonusPopups, QueueTheGoldOfOneWaveBehindAnother) {
  Animator& gold = *popups.FindChild("Gold Bonus")->GetComponent<Animator>();
  Logic().ReceivedCardKillsBonus.Raise(20);
  Logic().ReceievedOpposingLaneDefeatBonus.Raise(35);
  EXPECT_EQ(Gold(), "+ 20 gold");
  world.StepFrames();
  EXPECT_TRUE(gold.CurrentState().IsName("BonusCurrency2"));
  EXPECT_LT(gold.CurrentState().normalizedTime, 0) << "an idle queue starts a little early";
  world.StepSeconds(1);
  EXPECT_EQ(Gold(), "+ 20 gold");
  world.StepSeconds(1.3);
  EXPECT_EQ(Gold(), "+ 35 gold");
  EXPECT_TRUE(gold.CurrentState().IsName("BonusCurrency1")) << "beating a lane is a big bonus";
  EXPECT_LT(gold.CurrentState().normalizedTime, 0.25f) << "a queued one starts from the beginning";
  EXPECT_GE(gold.CurrentState().normalizedTime, 0);
  EXPECT_TRUE(view.IsPlayingGold());
  EXPECT_FALSE(view.IsPlayingPlasma());
}

}  // namespace
}  // namespace vorrak
