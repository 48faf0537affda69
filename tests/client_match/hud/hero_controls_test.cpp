#include "client_match/hud/hero_view_controller.h"

#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/hud_test.h"
#include "client_match/hud/lane_switching.h"
#include "client_match/hud/skill_button.h"
#include "client_match/hud/targeting_aids.h"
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
      controller = std::make_unique<HeroViewController>(
          *canvas.FindChild("Movement Stick")->GetComponent<Joystick>(), *panel, *logic,
          *canvas.FindChild("Lane Map")->GetComponent<LaneSwitchingView>(), *aids);
    });
    StepFrames();
    In(client, [&] { logic->HeroUnitPlaced.Raise(Own()); });
  }

  UnitInfo& Own() { return Copy(0, hero); }
  void Enter(MatchPhase phase) {
    if (phase == MatchPhase::Combat) StartCombat();
    if (phase == MatchPhase::Build) StartBuildPhase();
    In(client, [&] { logic->MatchPhaseChanged.Raise(phase); });
    StepFrames();
  }
  void Learn(int slot) {
    In(client, [&] { Own().Hero()->UpgradeHero(slot); });
    StepSeconds(0.3);
  }

  LoggedWorld& client = *clients[0];
  UnitInfo& hero;
  Handle<PrototypeLogic> logic;
  Handle<HeroSystemView> panel;
  Handle<TargettingAids> aids;
  std::unique_ptr<HeroViewController> controller;
  PlayerDriver player{client, {.step = [this] { StepFrames(); }}};
};

TEST_F(HeroControls, ALevelUpSpendsItsPointOnTheSkillOfItsParityWhichThenWaitsForCombat) {
  Enter(MatchPhase::Build);
  authority.players[0].GrantGold(100);
  StepSeconds(0.5);
  EXPECT_TRUE(player.Sees("Skill 2/Pips/Lit 1")) << "level 1 is odd, so the second skill";
  EXPECT_EQ(player.TextOf("Portrait/Level/Label"), "2");
  EXPECT_EQ(player.TextOf("Level Up/Label"), "Level 2");
  EXPECT_FALSE(player.Sees("Skill 1/Pips/Lit 1"));
  EXPECT_FALSE(player.CanClick("Skill 2")) << "not in a build phase";
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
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
    Own().Hero()->SkillActivated.Add(client,
                                     [&](UnitSkillContainer& skill) { cast.push_back(skill.SkillID()); });
  });
  player.Click("Skill 1");
  EXPECT_THAT(cast, testing::ElementsAre("blast"));
  EXPECT_TRUE(player.Sees("Skill 1/Cooldown/Shade"));
  EXPECT_FALSE(player.CanClick("Skill 1"));
  StepSeconds(1.5);
  EXPECT_LT(straw.Stats().CurrentHp(), 100) << "the blast landed on the server";
}

TEST_F(HeroControls, AnAimedSkillWithNothingInReachSaysSoAndCastsNothing) {
  authority.players[0].GrantGold(100);
  Learn(0);
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
  player.Click("Skill 1");
  EXPECT_TRUE(player.Sees("No Target"));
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
  pressAndRelease();
  EXPECT_THAT(cast, testing::ElementsAre("blast")) << "nothing is cast while it cools down";
}

TEST_F(HeroControls, TheAttackButtonEngagesWhatItsSkillChoosesAndSaysSoWhenThereIsNothing) {
  Enter(MatchPhase::Combat);
  In(client, [&] { logic->CombatStarted.Raise(); });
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
  EXPECT_THAT(engaged, testing::ElementsAre(straw.View().Id()));
}

TEST_F(HeroControls, TheTeleportButtonNeverShowsInTheBuildPhaseAndHidesWhenTheHeroIsHit) {
  Enter(MatchPhase::Build);
  EXPECT_FALSE(player.Sees("Teleport"));
  Enter(MatchPhase::Combat);
  In(client, [&] { panel->ToggleTeleportAvailability(true); });
  UnitInfo& grub = Spawn("grub", {0, 0, 1});
  StepSeconds(2);
  (void)grub;
  EXPECT_FALSE(player.Sees("Hero Panel/Teleport"));
  EXPECT_TRUE(player.Sees("Teleport Cooldown"));
}

}  // namespace
}  // namespace vorrak
