/*
 * Builds the hero panel from its template on a test canvas, drives it through its public calls and
 * simulated input, and checks what a player would see or be able to click. State goes in through
 * the panel's setters, time moves only when the world is stepped, and results come back from the
 * screen or from listeners on the panel's events. Slots count from zero in calls and events but
 * from one in object names, so slot 0 is "Skill 1". Two tests at the end of that chain leave the
 * panel aside, one for level events and one for the build phase badges.
 */
#include "client_match/hud/hero_system_view.h"

#include "client_match/hud/build_phase_indicators.h"
#include "client_match/hud/hud_test.h"
#include "client_match/hud/skill_button.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "presentation/input/holdable_button.h"

namespace vorrak {
namespace {

class HeroPanelTest : public HudTest {
 protected:
  MatchSkillButtonView& Skill(int slot) { return *panel.GetButtonAt(slot); }
  // Both numbers in the path count from one, while `slot` counts from zero: Lit(1, 2) looks up
  // "Skill 2/Pips/Lit 2". The result is dereferenced at once, so a renamed pip in the template
  // breaks every test that calls this.
  bool Lit(int slot, int pip) {
    return panel.Host()
        .FindChild("Skill " + std::to_string(slot + 1) + "/Pips/Lit " + std::to_string(pip))
        ->IsActiveSelf();
  }

  HeroSystemView& panel = *Panel("ui/match/hero_panel").GetComponent<HeroSystemView>();
};

TEST_F(HeroPanelTest, ALockedSkillStaysDisabledAndAnUnlockedOneFollowsItsAvailability) {
  // Interactability alone must not open a skill that has no level yet. The level set below is what
  // unlocks it, and from then on SetButtonState decides.
  Skill(0).SetInteractability(true);
  EXPECT_FALSE(player.CanClick("Skill 1"));
  panel.SetSkillUpgradeLevel(0, 1);
  panel.SetButtonState(0, true);
  EXPECT_TRUE(player.CanClick("Skill 1"));
  panel.SetButtonState(0, false);
  EXPECT_FALSE(player.CanClick("Skill 1"));
}

TEST_F(HeroPanelTest, LightsOnePipPerLevelAndKeepsThemLit) {
  panel.SetSkillUpgradeLevel(1, 2);
  // The lower level comes second on purpose: pip 2 has to stay lit after the level goes from 2 to
  // 1.
  panel.SetSkillUpgradeLevel(1, 1);
  EXPECT_TRUE(Lit(1, 1));
  EXPECT_TRUE(Lit(1, 2));
  EXPECT_FALSE(Lit(1, 3));
  EXPECT_FALSE(Lit(0, 1));
}

TEST_F(HeroPanelTest, CountsACooldownDownInWholeSecondsAndThenAsksWhetherTheSkillIsReady) {
  int asked = 0;
  // The answer is true on every call, because the counter is raised before it is compared. The
  // lambda thus counts the questions and reports the skill as ready.
  panel.GetSkillSlotAvailability.Set(world, [&](int) { return ++asked > 0; });
  panel.SetSkillUpgradeLevel(0, 1);
  panel.SetButtonState(0, true);
  panel.StartCooldown(0, 3);
  world.StepFrames();
  EXPECT_EQ(player.TextOf("Skill 1/Cooldown/Shade/Time"), "3");
  // Setting the state again in mid-cooldown must neither end the countdown nor ask for
  // availability, which the next checks confirm.
  panel.SetButtonState(0, true);
  // With 2.5 of 3 seconds gone, 0.5 remain and the text reads "1", so the remainder is rounded up.
  // The later 0.6 seconds bring the total to 3.1, just past the end.
  world.StepSeconds(2.5);
  EXPECT_EQ(player.TextOf("Skill 1/Cooldown/Shade/Time"), "1");
  EXPECT_EQ(asked, 0);
  world.StepSeconds(0.6);
  EXPECT_FALSE(player.Sees("Skill 1/Cooldown/Shade"));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(player.CanClick("Skill 1"));
}

TEST_F(HeroPanelTest, ReportsPressHoldAndReleaseOfEachSkillWithItsSlot) {
  std::vector<std::string> heard;
  panel.SkillButtonPressed.Add(world, [&](int slot) { heard.push_back("press " + std::to_string(slot)); });
  panel.SkillButtonHold.Add(world, [&](int slot) { heard.push_back("hold " + std::to_string(slot)); });
  panel.SkillButtonReleased.Add(world, [&](int slot) { heard.push_back("release " + std::to_string(slot)); });
  panel.SetSkillUpgradeLevel(1, 1);
  panel.SetButtonState(1, true);
  // The object called "Skill 2" is slot 1, which is why the events below carry a 1.
  const Vec2 at = player.PointOf("Skill 2");
  player.Press(kMousePointer, at);
  // Half a second is long enough to count as a hold, and the hold must be reported once, not on
  // each frame.
  player.Wait(0.5);
  player.Release(kMousePointer);
  player.Frames();
  EXPECT_THAT(heard, testing::ElementsAre("press 1", "hold 1", "release 1"));
}

TEST_F(HeroPanelTest, ShowsTheTeleportCooldownForItsLengthThenHidesIt) {
  panel.ShowTeleportCooldown(3);
  world.StepFrames();
  EXPECT_TRUE(player.Sees("Teleport Cooldown"));
  // Half of the 3 seconds leaves the fill at 0.5. The tolerance of 0.05 allows for 0.15 seconds of
  // frame rounding, and the next step reaches 3.1 seconds in total.
  world.StepSeconds(1.5);
  EXPECT_NEAR(panel.Host().FindChild("Teleport Cooldown/Fill")->GetComponent<Image>()->fillAmount, 0.5f,
              0.05f);
  world.StepSeconds(1.6);
  EXPECT_FALSE(player.Sees("Teleport Cooldown"));
}

TEST_F(HeroPanelTest, TheTeleportButtonAsksForTheJump) {
  int jumps = 0;
  panel.TeleportButtonPressed.Add(world, [&] { ++jumps; });
  EXPECT_FALSE(player.Sees("Teleport"));
  panel.ToggleTeleportAvailability(true);
  player.Click("Teleport");
  EXPECT_EQ(jumps, 1);
}

TEST_F(HeroPanelTest, LevelEventsPickTheRecordOfTheSkillLevelAndCompareTheHeroLevel) {
  GameObject& owner = world.Build("name: Owner");
  LevelEvent event;
  SkillEvent record;
  record.heroLevel = 3;
  record.skillLevel = 1;
  event.skillEvents.push_back(record);
  int below = 0;
  int above = 0;
  // The listeners go onto the element inside the vector, since push_back stored a copy and
  // `record` is no longer connected to it.
  event.skillEvents[0].trueAction.Add(owner, [&] { ++below; });
  event.skillEvents[0].falseAction.Add(owner, [&] { ++above; });
  // The record asks for skill level 1 and compares with hero level 3. (2, 1) is below 3 and runs
  // trueAction; (3, 1) is not below and runs falseAction; (2, 2) matches no record and runs
  // neither. Each counter therefore ends at 1.
  for (const auto& [heroLevel, skillLevel] : {std::pair{2, 1}, {3, 1}, {2, 2}})
    event.Verify(heroLevel, skillLevel);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(HeroPanelTest, ThePlacementPromptComesAndGoesByItsName) {
  // The prompt stands on a canvas of its own, outside the panel's hierarchy, so the panel has to
  // reach it without a child lookup.
  Panel("ui/match/placement_prompt");
  panel.SetHeroTextState(true);
  player.WaitForText("Tap a glowing spot to place your hero");
  panel.SetHeroTextState(false);
  player.WaitUntilGone("PlaceYourHeroText");
}

TEST_F(HeroPanelTest, TheBadgesLieBehindTheInterfaceAndLetTapsThrough) {
  GameObject& canvas =
      world.Build("Canvas: {}\nchildren:\n  - {name: Button, extends: ui/kit/primary_button}");
  BuildPhaseIndicatorManager& badges =
      *world.Build("BuildPhaseIndicatorManager: {indicatorPrefab: ui/match/build_badge}")
           .GetComponent<BuildPhaseIndicatorManager>();
  badges.Init(canvas);
  badges.ToggleIndicators(true);
  // A badge is placed in the layer by hand so that there is something that could catch the tap
  // meant for the button.
  Instantiate(Template("ui/match/build_badge"), {.parent = badges.Layer()});
  world.StepFrames();
  // Siblings are drawn in child order, so being child 0 puts the badges behind the rest of the
  // interface.
  EXPECT_EQ(canvas.Child(0).Name(), "Build Phase Indicators");
  EXPECT_TRUE(player.CanClick("Button"));
}

// While the hero is down the panel says when it comes back, in the player's language, clear of the
// panel's own buttons and of the cards beside it.
TEST_F(HeroPanelTest, AFallenHeroSaysWhenItComesBackUntilTheBuildPhaseBringsItBack) {
  for (const auto& [language, words] :
       {std::pair{"English", "Your hero has fallen. It returns in the next build phase."},
        std::pair{"Spanish", "Tu héroe ha caído. Vuelve en la próxima fase de construcción."}}) {
    SCOPED_TRACE(language);
    Localization::SetLanguage(language);
    panel.ToggleHeroDeadView(true);
    player.WaitForText(words);
    const GameObject& note = *panel.Host().FindChild("Fallen Note");
    const auto rect = [](const GameObject& shown) {
      return shown.GetComponent<RectTransform>()->ScreenRect();
    };
    const Rect screen{{0, 0}, {1920, 1080}};
    // A rectangle that equals its own intersection with the screen lies wholly inside it.
    EXPECT_TRUE(rect(note).Intersection(screen) == rect(note));
    for (const char* part : {"Attack", "Skill 1", "Skill 2", "Portrait"})
      EXPECT_TRUE(rect(note).Intersection(rect(*panel.Host().FindChild(part))).IsEmpty()) << part;
    // The cards stand in the middle, at most three of their width to either side.
    EXPECT_GE(rect(note).min.x, 1920 / 2 + 3 * 208 / 2 + 24);
    const GameObject& label = *note.FindChild("Label");
    // Lays the text out in the label's real size and checks that none of it is cut off, which
    // matters because the two languages differ in length.
    EXPECT_FALSE(label.GetComponent<Text>()->Block(label.GetComponent<RectTransform>()->ActualSize()).isCut);
    panel.ToggleHeroDeadView(false);
    player.WaitUntilGone("Fallen Note");
  }
}

}  // namespace
}  // namespace vorrak
