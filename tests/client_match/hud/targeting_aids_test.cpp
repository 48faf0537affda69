/*
 * Sets a skill up for one kind of targeting, feeds in an aim and checks both the cast point that
 * comes back and the shapes drawn for it. Setup has to come before the update, because the unit
 * radius and skill range given there decide the reach. Points are in world space around a hero at
 * (10, 0, 10), so a full reach of 6 ends at 16 on the axis aimed along. The ring and the fades
 * change with world time, so their tests step the world between calls.
 */
#include "client_match/hud/targeting_aids.h"

#include "skills/casters/skill.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

class TargetingAidsTest : public testing::Test {
 protected:
  // With the hero's radius 1 and a skill range of 4, the reach is 1 + 4 + 1.
  static constexpr float kReach = 6;

  // Can be called again on the same aids: the new skill replaces the targeting of the one before,
  // which the case table and the area test rely on.
  void Aim(TargetingType type, float radius = 2, float lineWidth = 1.5f) {
    auto skill = std::make_shared<Skill>();
    skill->Configuration.MainTargeting.TargetingType = {
        .typeSelected = type, .radius = radius, .lineWidth = lineWidth};
    aids.SetUnitRadius(1);
    aids.SetupTargetingVisual(skill, 4);
  }

  GameObject& Visual(std::string_view name) { return *aids.Host().FindChild(name); }

  TestWorld world;
  // Refers to a component inside world, so it must stay declared after it.
  TargettingAids& aids = *world.Build("extends: ui/match/targeting_aids").GetComponent<TargettingAids>();
  const Vec3 hero{10, 0, 10};
};

TEST_F(TargetingAidsTest, ClampsTheAimToTheReachOfItsTargeting) {
  const struct {
    TargetingType type;
    Vec3 target;
    Vec3 cast;
  } cases[] = {
      {TargetingType::Directional, {10, 0, 20}, {10, 0, 16}},
      {TargetingType::Directional, {10, 0, 13}, {10, 0, 13}},
      {TargetingType::Line, {12, 0, 10}, {16, 0, 10}},
      {TargetingType::Line, {10, 0, 30}, {10, 0, 16}},
      {TargetingType::Radial, {10, 0, 40}, {10, 0, 16}},
      {TargetingType::TwoStageDirectional, {40, 0, 10}, {16, 0, 10}},
      {TargetingType::Cone, {10, 0, 50}, {10, 0, 50}},
      {TargetingType::PBAoE, {10, 0, 50}, {10, 0, 50}},
      {TargetingType::LaneWide, {10, 0, 50}, {10, 0, 50}},
      {TargetingType::Instant, {10, 0, 50}, {10, 0, 50}},
  };
  // Directional, Radial and TwoStageDirectional only shorten an aim that is too long, so a target
  // 3 away stays put. Line also stretches a short one: a target 2 away becomes a cast 6 away. The
  // last four kinds return the target unchanged, even at 40 away.
  for (const auto& [type, target, cast] : cases) {
    Aim(type);
    EXPECT_THAT(aids.UpdateTargetingVisual(hero, target, false), IsNear(cast, 1e-4f)) << EnumName(type);
  }
}

TEST_F(TargetingAidsTest, DrawsADirectionalAimAsALineToTheReachWithTheHeadJustBeyond) {
  Aim(TargetingType::Directional);
  aids.UpdateTargetingVisual(hero, {10, 0, 20}, false);
  GameObject& line = Visual("Line");
  EXPECT_NEAR(line.LocalScale().x, kReach, 1e-4f);
  // The line is placed by its middle: 10 + 6 / 2 = 13. The arrow sits half a unit past the end at
  // 16.
  EXPECT_THAT(line.Position(), IsNear(Vec3{10, 0, 13}, 1e-4f));
  EXPECT_THAT(Visual("Arrow").Position(), IsNear(Vec3{10, 0, 16.5f}, 1e-4f));
  EXPECT_FLOAT_EQ(VisualAlpha(line), 1);
  EXPECT_FLOAT_EQ(VisualAlpha(Visual("Circle")), 0);
}

TEST_F(TargetingAidsTest, PutsAreasWhereTheyLand) {
  Aim(TargetingType::Radial, 3);
  aids.UpdateTargetingVisual(hero, {10, 0, 40}, false);
  EXPECT_THAT(Visual("Circle").Position(), IsNear(Vec3{10, 0, 16}, 1e-4f));
  EXPECT_FLOAT_EQ(Visual("Circle").LocalScale().x, 3);
  Aim(TargetingType::PBAoE, 5);
  aids.UpdateTargetingVisual(hero, {10, 0, 40}, false);
  EXPECT_THAT(Visual("Circle").Position(), IsNear(hero, 1e-4f));
}

TEST_F(TargetingAidsTest, ShowsTheRangeRingFromSetupUntilTheAimMovesOrFades) {
  aids.GetPosition = [this] { return hero; };
  Aim(TargetingType::Directional);
  world.StepFrames();
  // The ring's scale is a diameter, hence twice the reach: 12.
  EXPECT_FLOAT_EQ(Visual("Range").LocalScale().x, 2 * kReach);
  EXPECT_THAT(Visual("Range").Position(), IsNear(hero, 1e-4f));
  aids.UpdateTargetingVisual(hero, {10, 0, 20}, false);
  world.StepFrames();
  EXPECT_FLOAT_EQ(Visual("Range").LocalScale().x, 0);

  Aim(TargetingType::LaneWide);
  world.StepFrames();
  EXPECT_FALSE(aids.ShowsRangeIndicator());
}

TEST_F(TargetingAidsTest, AShapeThatIsNoLongerDrawnFadesWithinHalfASecond) {
  Aim(TargetingType::Directional);
  aids.UpdateTargetingVisual(hero, {10, 0, 20}, false);
  aids.FadeOutTargetingVisual();
  world.StepSeconds(0.25);
  // Halfway through a half-second fade, alpha has dropped from 1 to about 0.5; the further 0.3 s
  // passes the end.
  EXPECT_NEAR(VisualAlpha(Visual("Line")), 0.5f, 0.1f);
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(VisualAlpha(Visual("Line")), 0);
  EXPECT_FLOAT_EQ(VisualAlpha(Visual("Arrow")), 0);
}

TEST_F(TargetingAidsTest, KeepsShapesLitWhileTheSceneAsksForIt) {
  TargettingAids& lasting =
      *world.Build("extends: ui/match/targeting_aids\nTargettingAids: {persistSkillUiGlow: true}")
           .GetComponent<TargettingAids>();
  lasting.SetupTargetingVisual(std::make_shared<Skill>(), 4);
  auto skill = std::make_shared<Skill>();
  skill->Configuration.MainTargeting.TargetingType.typeSelected = TargetingType::Directional;
  lasting.SetupTargetingVisual(skill, 4);
  lasting.UpdateTargetingVisual(hero, {10, 0, 20}, false);
  // Twice the length of the fade, with no further update in between.
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(VisualAlpha(*lasting.Host().FindChild("Line")), 1);
}

}  // namespace
}  // namespace vorrak
