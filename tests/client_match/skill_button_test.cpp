/*
 * Drives the hero skill button through its view and its cooldown. A level has to be set before the
 * button can be made interactable, and a press then reaches the view's event. The cooldown runs on
 * the world's time, so the tests start it, step the world and look at the text, the shade and the
 * number of finish events.
 */
#include "client_match/hud/skill_button.h"

#include <cmath>

#include "engine/ui/widgets.h"
#include "match_hud.h"
#include "presentation/input/holdable_button.h"

namespace vorrak {
namespace {

// The button is built under a canvas of its own, and the view and the cooldown are taken from that
// one object, so a call on the view shows in both.
class SkillButton : public MatchHud {
 protected:
  GameObject& button =
      *world.Build("{name: Canvas, Canvas: {}, children: [{extends: ui/match/hero_skill_button}]}")
           .FindChild("hero_skill_button");
  MatchSkillButtonView& view = *button.GetComponent<MatchSkillButtonView>();
  CooldownView& cooldown = *button.FindChild("Cooldown")->GetComponent<CooldownView>();
  bool IsInteractable() const { return button.GetComponent<HoldableButton>()->IsInteractable(); }
};

TEST_F(SkillButton, StaysLockedUntilTheSkillHasALevel) {
  view.SetInteractability(true);
  EXPECT_FALSE(IsInteractable());
  view.SetUpgradeLevel(2);
  // A lower level after a higher one takes nothing back: the second pip stays lit.
  view.SetUpgradeLevel(1);
  EXPECT_TRUE(button.FindChild("Pips/Lit 1")->IsActive());
  EXPECT_TRUE(button.FindChild("Pips/Lit 2")->IsActive());
  EXPECT_FALSE(button.FindChild("Pips/Lit 3")->IsActive());
  view.SetInteractability(true);
  EXPECT_TRUE(IsInteractable());
  // A level beyond the pips lights them all and goes no further.
  view.SetUpgradeLevel(9);
  for (const char* pip : {"Pips/Lit 1", "Pips/Lit 2", "Pips/Lit 3"})
    EXPECT_TRUE(button.FindChild(pip)->IsActive());
}

TEST_F(SkillButton, ReportsAPressAndCountsItsCooldownDown) {
  int presses = 0;
  // The handler and the availability answer are set before the click, since the press is expected
  // to be counted at once.
  view.SkillBtnPressed.Add(button, [&] { ++presses; });
  view.GetSkillSlotAvailability.Set(button, [](int) { return true; });
  view.SetUpgradeLevel(1);
  view.SetInteractability(true);
  player.Click("hero_skill_button");
  EXPECT_EQ(presses, 1);

  int finished = 0;
  cooldown.Finished.Add(button, [&] { ++finished; });
  view.StartCooldown(3);
  view.SetInteractability(false);
  EXPECT_TRUE(IsInteractable()) << "a cooldown leaves the button alone";
  world.StepFrames();
  EXPECT_EQ(player.TextOf("Cooldown/Shade/Time"), "3");
  // A little under 0.8 of the 3 seconds is left, and the label shows 1, so it rounds up and does
  // not reach 0 while time remains.
  world.StepSeconds(2.2);
  EXPECT_EQ(player.TextOf("Cooldown/Shade/Time"), "1");
  world.StepSeconds(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(cooldown.IsCoolingDown());
  EXPECT_FALSE(button.FindChild("Cooldown/Shade")->IsActive());
}

TEST_F(SkillButton, LetsANewCooldownReplaceTheOneUnderWay) {
  int finished = 0;
  cooldown.Finished.Add(button, [&] { ++finished; });
  cooldown.StartCooldown(5);
  world.StepSeconds(1);
  cooldown.StartCooldown(1);
  world.StepSeconds(1.2);
  EXPECT_EQ(finished, 1);
  // The first cooldown would have ended within these five seconds, so a finish left over from it
  // would raise the count to 2.
  world.StepSeconds(5);
  EXPECT_EQ(finished, 1);
}

TEST_F(SkillButton, ACooldownOfNoTimeShowsAFiniteShareAndEndsAtOnce) {
  std::vector<float> shares;
  // With a length of 0 a plain division for the share would be 0 / 0, which is not a number. The
  // frames and the extra update after SetTime must not report a second share.
  Cooldown none(0, [](const std::string&) {}, [&](float share) { shares.push_back(share); });
  none.SetTime(0);
  world.StepFrames();
  none.UpdateTime();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_TRUE(std::isfinite(shares.front()));

  int finished = 0;
  cooldown.Finished.Add(button, [&] { ++finished; });
  cooldown.StartCooldown(0);
  world.StepFrames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(cooldown.IsCoolingDown());
}

}  // namespace
}  // namespace vorrak
