// The sign over the player's own lane that says when lanes can be switched, in the game's own match scene.
#include "engine/draw/particle_system.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "match/lanes/lane_switch_indicator.h"
#include "tools/driver/player_driver.h"
#include "tools/on_screen_match.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

constexpr std::int64_t kSeed = 5;
// From the scene's start: content, the loading fade, the server's start and the intro flight.
constexpr double kIntroSeconds = 90;

struct Sign {
  Handle<WorldText> text;
  Handle<ParticleSystem> arrows;
};

Sign FindSign() {
  const Handle<LaneSwitchAvailabilityIndicatorManager> sign =
      FindComponent<LaneSwitchAvailabilityIndicatorManager>();
  if (!sign) return {};
  return {.text = sign->Host().FindChild("Text")->GetComponent<WorldText>(),
          .arrows = sign->Host().FindChild("Arrows")->GetComponent<ParticleSystem>()};
}

TEST(LaneSwitchSign, FadesInOnceTheLanesOpenAndOutAgainAFewSecondsIntoTheCombat) {
  ScriptedMatch match(
      {{.strategy = Strategy::Sensible, .isOnScreen = true}, {.strategy = Strategy::Sensible}}, kSeed);
  {
    const World::Scope scope(*match.ScreenWorld());
    Screen::SetResolution(1280, 720);
    Assets::Provide("scenes/UI_LobbyLoader", "children: [{name: Lobby Loader Stand-in}]");
  }
  ShowSeat(match, 0, 2);
  const World::Scope scope(*match.ScreenWorld());
  PlayerDriver player(*match.ScreenWorld(), {.step = [&] { StepShownMatch(match); }, .patience = 10});

  player.WaitUntil(
      "the match scene's sign", [] { return FindSign().text && FindSign().arrows; }, kIntroSeconds);
  player.WaitUntil(
      "the build phase", [] { return MatchContext::Current().phase == MatchPhase::Build; }, kIntroSeconds);
  const Sign sign = FindSign();
  EXPECT_EQ(sign.text->text, "Lanes open");
  EXPECT_EQ(sign.text->color.a, 0) << "hidden while building";
  EXPECT_FALSE(sign.arrows->isEmitting);

  // The camera lets lanes be switched 4.5 s into the combat, once the wave's banner has gone.
  player.WaitUntil("the combat", [] { return MatchContext::Current().phase == MatchPhase::Combat; }, 90);
  player.Wait(4);
  EXPECT_EQ(sign.text->color.a, 0) << "while the lanes are still closed";
  EXPECT_FALSE(sign.arrows->isEmitting);
  player.Wait(1);
  EXPECT_GT(sign.text->color.a, 0.2) << "half way in";
  EXPECT_LT(sign.text->color.a, 0.8);
  EXPECT_TRUE(sign.arrows->isEmitting);
  player.Wait(0.7);
  EXPECT_EQ(sign.text->color, (Color{1, 1, 1, 1}));

  // A short cue: a second and a half in full, then out, well before the fight is at its height.
  player.Wait(1.8);
  EXPECT_GT(sign.text->color.a, 0.2) << "half way out";
  EXPECT_FALSE(sign.arrows->isEmitting);
  player.Wait(0.7);
  EXPECT_EQ(sign.text->color.a, 0);
  ASSERT_EQ(MatchContext::Current().phase, MatchPhase::Combat) << "the wave outlasts the sign";
}

}  // namespace
}  // namespace vorrak
