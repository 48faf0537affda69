/*
 * Tests the hero panel of one client against a hero that lives on the server. The fixture spawns
 * the champion, builds the HUD in the client's world, joins its parts with a HeroViewController
 * and then announces the hero as placed. Tests act on the server's hero or press the client's
 * buttons, step the arena so that the two sides meet, and read the panel, the aiming aids or the
 * hero's events. A fight needs the combat phase and then the CombatStarted event, which tests
 * raise separately.
 */
#include "client_match/hud/hero_view_controller.h"

#include <cmath>

#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/hud_test.h"
#include "client_match/hud/lane_switching.h"
#include "client_match/hud/skill_button.h"
#include "client_match/hud/targeting_aids.h"
#include "content/content_manager.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "presentation/input/joystick.h"
#include "skills/casters/unit_skill_container.h"
#include "support/units/arena.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/movement/unit_teleporter.h"

namespace vorrak {
namespace {

// The champion of lane 0 and the panel of its owner, client 0, who watches lane 0.
struct HeroControls : testing::Test, Arena {
  // The champion is spawned in the initialiser list because hero is a reference and must be bound
  // there. The arena is a base class, so it is ready by then.
  HeroControls() : Arena(1), hero(Spawn("champion")) {
    StepSeconds(0.5);
    In(client, [&] {
      Screen::SetResolution(1920, 1080);
      client.Build("NetworkView: {observed: .}\nPlayerDataSynchronizer: {}");
      logic = client.Build("PrototypeLogic: {waveTextEmitterPrefab: match/feedback/wave_text_emitter}")
                  .GetComponent<PrototypeLogic>();
      GameObject& canvas = client.Build(R"(
Canvas: {}
children:
  - extends: ui/match/lane_banners
  - extends: ui/match/lane_map
  - extends: ui/match/movement_stick
  - extends: ui/match/hero_panel
)");
      aids = client.Build("extends: ui/match/targeting_aids").GetComponent<TargettingAids>();
      panel = canvas.FindChild("Hero Panel")->GetComponent<HeroSystemView>();
      stick = canvas.FindChild("Movement Stick")->GetComponent<Joystick>();
      laneMap = canvas.FindChild("Lane Map")->GetComponent<LaneSwitchingView>();
      // Comes after the lookups above, because it dereferences each of those handles.
      controller = std::make_unique<HeroViewController>(*stick, *panel, *logic, *laneMap, *aids);
    });
    StepFrames();
    // Announced only after the controller exists and a step has passed, since an event raised
    // earlier would find no controller to hear it.
    In(client, [&] { logic->HeroUnitPlaced.Raise(Own()); });
  }

  // The client's copy of the hero. The field hero is the arena's own unit, so tests hurt or fell
  // that one and watch this one for what the client learns.
  UnitInfo& Own() { return Copy(0, hero); }
  // Moves the arena into the phase first and then tells the client's logic, so both sides agree
  // before the frames are stepped. CombatStarted is not raised here.
  void Enter(MatchPhase phase) {
    if (phase == MatchPhase::Combat) StartCombat();
    if (phase == MatchPhase::Build) StartBuildPhase();
    In(client, [&] { logic->MatchPhaseChanged.Raise(phase); });
    StepFrames();
  }
  // Slots count from 0 here and from 1 in the button names: Learn(0) is for the button Skill 1.
  // The request is made on the client's copy, and the wait gives it time to go to the server and
  // back.
  void Learn(int slot) {
    In(client, [&] { Own().Hero()->UpgradeHero(slot); });
    StepSeconds(0.3);
  }
  // The first skill learnt, in combat with a straw man in its reach.
  void FightWithTheFirstSkill() {
    // The gold comes first: 100 raises the hero to level 2, and that level brings the point which
    // Learn spends.
    authority.players[0].GrantGold(100);
    Learn(0);
    Enter(MatchPhase::Combat);
    In(client, [&] { logic->CombatStarted.Raise(); });
    Spawn("straw", {0, 0, 12});
    StepSeconds(0.3);
  }

  LoggedWorld& client = *clients[0];
  UnitInfo& hero;
  Handle<PrototypeLogic> logic;
  Handle<HeroSystemView> panel;
  Handle<TargettingAids> aids;
  Handle<Joystick> stick;
  Handle<LaneSwitchingView> laneMap;
  std::unique_ptr<HeroViewController> controller;
  // Steps the whole arena rather than the client alone, so the server also moves on while the
  // driver waits or clicks.
  PlayerDriver player{client, {.step = [this] { StepFrames(); }}};
};

TEST_F(HeroControls, ALevelUpIsAnnouncedInThePlayersLanguage) {
  In(client, [] { Localization::SetLanguage("Spanish"); });
  Enter(MatchPhase::Build);
  authority.players[0].GrantGold(100);
  StepSeconds(0.5);
  EXPECT_EQ(player.TextOf("Level Up/Label"), "Nivel 2");
  // The language is set through a static call, so it is put back for the tests that follow. The
  // check above is an EXPECT, which lets this line run even when it fails.
  In(client, [] { Localization::SetLanguage("English"); });
}

TEST_F(HeroControls, ALevelUpSpendsItsPointOnTheSkillOfItsParityWhichThenWaitsForCombat) {
  Enter(MatchPhase::Build);
  authority.players[0].GrantGold(100);
  StepSeconds(0.5);
  // No skill is chosen in this test, so the point spends itself: from level 1, an odd one, it goes
  // to slot 1, which the panel calls Skill 2.
  EXPECT_TRUE(player.Sees("Skill 2/Pips/Lit 1")) << "level 1 is odd, so the second skill";
  EXPECT_EQ(player.TextOf("Portrait/Level/Label"), "2");
  EXPECT_EQ(player.TextOf("Level Up/Label"), "Level 2");
  EXPECT_FALSE(player.Sees("Skill 1/Pips/Lit 1"));
  EXPECT_FALSE(player.CanClick("Skill 2")) << "not in a build phase";
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  // Skill 2 has been learnt and is ready once combat has started, while Skill 1 stays dark because
  // it never got a point.
  EXPECT_TRUE(player.CanClick("Skill 2"));
  EXPECT_FALSE(player.CanClick("Skill 1"));
}

TEST_F(HeroControls, AnAimedSkillReleasedOnAnEnemyCastsThereAndCoolsDown) {
  authority.players[0].GrantGold(100);
  Learn(0);
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  UnitInfo& straw = Spawn("straw", {0, 0, 12});
  StepSeconds(0.3);
  std::vector<std::string> cast;
  In(client, [&] {
    // Listens on the client's copy of the hero, so the list records the casts made from this
    // panel.
    Own().Hero()->SkillActivated.Add(client,
                                     [&](UnitSkillContainer& skill) { cast.push_back(skill.SkillID()); });
  });
  player.Click("Skill 1");
  EXPECT_THAT(cast, testing::ElementsAre("blast"));
  EXPECT_TRUE(player.Sees("Skill 1/Cooldown/Shade"));
  EXPECT_FALSE(player.CanClick("Skill 1"));
  StepSeconds(1.5);
  // Read from the server's unit after a wait, which shows that the cast did more than play on the
  // client.
  EXPECT_LT(straw.Stats().CurrentHp(), 100) << "the blast landed on the server";
}

TEST_F(HeroControls, AnAimedSkillWithNothingInReachSaysSoAndCastsNothing) {
  authority.players[0].GrantGold(100);
  Learn(0);
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  player.Click("Skill 1");
  EXPECT_TRUE(player.Sees("No Target"));
  // A release without a target must not start the cooldown, so the button can be pressed again.
  EXPECT_TRUE(player.CanClick("Skill 1"));
}

TEST_F(HeroControls, AGreyedSkillButtonStillReportsItsReleaseButCastsNothing) {
  authority.players[0].GrantGold(100);
  Learn(0);
  Enter(MatchPhase::Build);
  Spawn("straw", {0, 0, 12});
  StepSeconds(0.3);
  std::vector<std::string> cast;
  In(client, [&] {
    Own().Hero()->SkillActivated.Add(client,
                                     [&](UnitSkillContainer& skill) { cast.push_back(skill.SkillID()); });
  });
  // As the greyed button of the panel does when it is held and let go.
  const auto pressAndRelease = [&] {
    // Raises the panel's events directly, because a click through the driver needs a button that
    // can be clicked.
    In(client, [&] {
      panel->SkillButtonPressed.Raise(0);
      panel->SkillButtonReleased.Raise(0);
    });
    StepFrames();
  };
  pressAndRelease();
  EXPECT_TRUE(cast.empty()) << "nothing is cast in a build phase";

  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  player.Click("Skill 1");
  ASSERT_THAT(cast, testing::ElementsAre("blast"));
  // The list still holds the one blast from the click. A second entry would mean that the cooldown
  // was enforced by the greyed button alone.
  pressAndRelease();
  EXPECT_THAT(cast, testing::ElementsAre("blast")) << "nothing is cast while it cools down";
}

TEST_F(HeroControls, AReleaseWithoutAHeroOrOnASlotWithoutASkillCastsNothingAndStillClearsTheAim) {
  FightWithTheFirstSkill();
  std::vector<std::string> cast;
  In(client, [&] {
    Own().Hero()->SkillActivated.Add(client,
                                     [&](UnitSkillContainer& skill) { cast.push_back(skill.SkillID()); });
  });
  const auto press = [&](int slot) {
    In(client, [&] { panel->SkillButtonPressed.Raise(slot); });
    StepFrames();
  };
  const auto release = [&](int slot) {
    In(client, [&] { panel->SkillButtonReleased.Raise(slot); });
    StepFrames();
  };

  // Slot 2 is the third, one past the last skill of the panel, so this pair checks an index out of
  // range.
  press(2);
  release(2);
  EXPECT_TRUE(cast.empty()) << "the panel has no third skill";
  // The aim is raised by a good slot and let go on a bad one. Clearing it must therefore not
  // depend on finding a skill for the released slot.
  press(0);
  ASSERT_TRUE(aids->ShowsRangeIndicator());
  release(2);
  EXPECT_TRUE(cast.empty());
  EXPECT_FALSE(aids->ShowsRangeIndicator()) << "a release without a skill still fades the aim";

  // The panel of a new match, whose hero is not placed yet.
  press(0);
  ASSERT_TRUE(aids->ShowsRangeIndicator());
  In(client, [&] {
    // The old controller goes first. Assigning directly would construct the new one while the old
    // still existed, and both would be attached to the same panel for a time.
    controller.reset();
    controller = std::make_unique<HeroViewController>(*stick, *panel, *logic, *laneMap, *aids);
  });
  // The first release comes with the range indicator still up from the old controller's press, so
  // it must be cleared even without a hero. The presses after it check that a full press and
  // release is harmless too.
  for (const int slot : {0, 1}) {
    release(slot);
    EXPECT_FALSE(aids->ShowsRangeIndicator());
    press(slot);
    release(slot);
  }
  EXPECT_TRUE(cast.empty()) << "no skill is cast for a hero that was never placed";
}

TEST_F(HeroControls, TheAttackButtonEngagesWhatItsSkillChoosesAndSaysSoWhenThereIsNothing) {
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  // Nothing has been spawned to attack yet, so the click must end in the note instead of a target.
  player.Click("Attack");
  EXPECT_TRUE(player.Sees("No Target"));

  UnitInfo& straw = Spawn("straw", {0, 0, 3});
  StepSeconds(0.3);
  std::vector<ViewId> engaged;
  In(client, [&] {
    Own().Hero()->TargetAcquired.Add(client,
                                     [&](UnitInfo& target) { engaged.push_back(target.View().Id()); });
  });
  player.Click("Attack");
  // Compares view ids, because the event hands over the client's copy while straw is the server's
  // unit.
  EXPECT_THAT(engaged, testing::ElementsAre(straw.View().Id()));
}

TEST_F(HeroControls, TheTeleportButtonNeverShowsInTheBuildPhaseAndHidesWhenTheHeroIsHit) {
  Enter(MatchPhase::Build);
  EXPECT_FALSE(player.Sees("Teleport"));
  Enter(MatchPhase::Combat);
  // Turns the button on by hand, so that there is something for the hit to hide.
  In(client, [&] { panel->ToggleTeleportAvailability(true); });
  // Spawned one unit away from the hero, and the two seconds give it time to strike.
  UnitInfo& grub = Spawn("grub", {0, 0, 1});
  StepSeconds(2);
  (void)grub;
  EXPECT_FALSE(player.Sees("Hero Panel/Teleport"));
  // Over the own lane no jump is offered, so neither is the wait before one.
  EXPECT_FALSE(player.Sees("Teleport Cooldown"));
}

// The hero is back with the build phase, so word of its fall that comes after the wave (late, or once more)
// must not bring back the note that it returns then.
TEST_F(HeroControls, WordOfAFallOnceTheWaveIsOverLeavesTheNoteThatTheHeroReturnsAway) {
  Enter(MatchPhase::Combat);
  hero.DestroyUnit();
  StepSeconds(0.3);
  EXPECT_TRUE(player.Sees("Hero Panel/Fallen Note"));
  Enter(MatchPhase::Build);
  EXPECT_FALSE(player.Sees("Hero Panel/Fallen Note"));
  // Brings a second fall after the build phase has begun. The note was already gone before it, so
  // seeing it again would mean that this late word had raised it.
  hero.SetUnitHealth(0);
  StepSeconds(0.3);
  EXPECT_FALSE(player.Sees("Hero Panel/Fallen Note"));
}

// A fallen hero reaches for nothing: its own note says why, and no other note stands over it.
TEST_F(HeroControls, WhileTheHeroIsDownItsNoteIsTheOnlyOneOverTheSkills) {
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  player.Click("Attack");
  // Without this note on screen first, the check after the fall would pass without showing that
  // the fall removes it.
  ASSERT_TRUE(player.Sees("No Target"));
  hero.DestroyUnit();
  StepSeconds(0.3);
  ASSERT_TRUE(player.Sees("Hero Panel/Fallen Note"));
  EXPECT_FALSE(player.Sees("No Target")) << "the note of a moment before the fall";
  // As the dulled button does when it is pressed and let go.
  In(client, [&] {
    // Raised directly on the panel, as the button is dark by now. This covers a new note, where
    // the check above covered one left standing.
    panel->AutoAtkBtnPressed.Raise();
    panel->AutoAtkBtnReleased.Raise();
  });
  StepFrames();
  EXPECT_FALSE(player.Sees("No Target")) << "the attack of a fallen hero";
}

// The server shows the fall a moment after the blow that fells the hero.
TEST_F(HeroControls, TheNoteOfTheFallComesAsTheHerosModelFalls) {
  Enter(MatchPhase::Combat);
  hero.DestroyUnit();
  bool noted = false;
  // Steps in small moves and stops at the first sight of the note, so the two sides are compared
  // at that moment. The limit of 60 turns a note that never comes into a failure instead of an
  // endless loop.
  for (int frame = 0; frame < 60 && !noted; ++frame) {
    StepFrames();
    noted = player.Sees("Hero Panel/Fallen Note");
    if (noted) EXPECT_TRUE(In(client, [&] { return Own().isDead; })) << "the note before the fall";
  }
  EXPECT_TRUE(noted);
}

TEST_F(HeroControls, TheSkillAndAttackButtonsStayDarkWhileTheHeroIsDown) {
  FightWithTheFirstSkill();
  player.Click("Skill 1");
  // The skill must be cooling down before the hero falls. Otherwise the six seconds below would
  // not let a cooldown end during the fall, which is the moment that could light the button
  // wrongly.
  ASSERT_FALSE(player.CanClick("Skill 1"));
  hero.DestroyUnit();
  StepSeconds(6);
  EXPECT_FALSE(player.CanClick("Skill 1")) << "its cooldown ended while the hero was down";
  EXPECT_FALSE(player.CanClick("Attack"));
  // Lane 0 is the hero's own lane, already being watched. The tap is another occasion on which the
  // panel might light its buttons again.
  In(client, [&] { laneMap->ButtonClicked.Raise(0); });
  StepFrames();
  EXPECT_FALSE(player.CanClick("Skill 1")) << "on a tap on its own lane";

  Enter(MatchPhase::Build);
  // The hero is raised and healed on the server during the build phase, before combat starts, so
  // the buttons are judged for a living hero.
  hero.ServerEnableUnit();
  hero.ResetHealth();
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  EXPECT_TRUE(player.CanClick("Skill 1")) << "back for the next fight";
  EXPECT_TRUE(player.CanClick("Attack"));
}

TEST_F(HeroControls, TheExperienceBarFillsTheSpanBetweenMilestonesAndStaysFiniteWhereThereIsNone) {
  struct Case {
    std::string_view what;
    int from;
    int to;
    int gold;
    float fill;
  };
  // The bar moves towards 0.66 of the share of the span that the gold has covered.
  for (const Case& c :
       {Case{"half way", 100, 200, 150, 0.33f}, Case{"two equal milestones", 100, 100, 100, 0},
        Case{"past two equal milestones", 100, 100, 150, 0}}) {
    SCOPED_TRACE(c.what);
    In(client, [&] {
      // The milestones are written around the hero's present level, which serves as an index and
      // so must not be negative. A failed ASSERT leaves only this lambda, not the test.
      const int level = Own().Hero()->Level();
      ASSERT_GE(level, 0);
      auto& milestones = ContentManager::Leveling().goldAmountsToLevel;
      milestones[level] = c.from;
      milestones[level + 1] = c.to;
      panel->OnTotalGoldAcquired(static_cast<std::int16_t>(c.gold));
    });
    // The bar moves to its new value over time, so it is read after it has had three seconds to
    // arrive.
    StepSeconds(3);
    In(client, [&] {
      const float fill =
          panel->Host().FindChild("Portrait/Experience/Fill")->GetComponent<Image>()->fillAmount;
      // Checked before the comparison, so that a division by an empty span is reported as such and
      // not just as a wrong fill.
      ASSERT_TRUE(std::isfinite(fill));
      EXPECT_NEAR(fill, c.fill, 0.01f);
    });
  }
}

}  // namespace
}  // namespace vorrak
