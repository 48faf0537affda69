/*
 * Steps particles, trails and world text through set times and checks counts, positions and
 * wording against values worked out by hand.
 */
#include "engine/draw/particle_system.h"
#include "engine/draw/trail.h"
#include "engine/draw/world_text.h"
#include "engine/localization.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(ParticleSystem, PlaysOnceAndAgainWhenReactivated) {
  TestWorld world;
  GameObject& object = world.Build(
      "ParticleSystem: {burst: 5, rate: 10, duration: 1, lifetime: 2, shape: Disc, startSpeed: 3}");
  const ParticleSystem& system = *object.GetComponent<ParticleSystem>();
  world.StepSeconds(1.5);
  // 5 from the burst and 10 over the one second make 15, none of them 2 seconds old yet. The first
  // has risen 1.5 * 3 = 4.5. By 3.5 seconds the last ones, emitted at about 1, are gone too.
  EXPECT_NEAR(system.Particles().size(), 15, 1);
  EXPECT_THAT(system.Particles().front().position, IsNear(Vec3(0, 4.5f, 0), 0.15f));
  world.StepSeconds(2);
  EXPECT_TRUE(system.Particles().empty());

  object.SetActive(false);
  object.SetActive(true);
  world.StepFrames();
  // At rate 10 one frame is worth a third of a particle, so only the new burst shows.
  EXPECT_EQ(system.Particles().size(), 5u);
}

TEST(ParticleSystem, EmitsOnRequestWhileItsEmissionIsOff) {
  TestWorld world;
  ParticleSystem& system =
      *world.Build("ParticleSystem: {loop: true, rate: 30, isEmitting: false, lifetime: 9, maxParticles: 40}")
           .GetComponent<ParticleSystem>();
  world.StepSeconds(2);
  system.Emit(3);
  EXPECT_EQ(system.Particles().size(), 3u);
  system.isEmitting = true;
  world.StepSeconds(3);
  // 3 seconds at 30 would add 90, so the cap of 40 decides. With a lifetime of 9, none has died
  // meanwhile.
  EXPECT_EQ(system.Particles().size(), 40u);
}

TEST(Trail, ReachesBackForItsTime) {
  TestWorld world;
  GameObject& object = world.Build("Trail: {time: 0.5}");
  Trail& trail = *object.GetComponent<Trail>();
  for (int frame = 1; frame <= 60; ++frame) {
    object.SetPosition(kRight * static_cast<float>(frame));
    world.StepFrames();
  }
  // At one unit a frame, 0.5 seconds reach back 15 frames from 60, to 45.
  EXPECT_NEAR(trail.Points().front().position.x, 45, 1);
  trail.time = 0;
  world.StepFrames();
  EXPECT_TRUE(trail.Points().empty());
}

TEST(WorldText, ATermReadsInTheLanguageOfTheMomentItWakes) {
  TestWorld world;
  EXPECT_EQ(world.Build("WorldText: {term: Kit/cancel}").GetComponent<WorldText>()->text, "Cancel");
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(world.Build("WorldText: {term: Kit/cancel}").GetComponent<WorldText>()->text, "Cancelar");
  // Plain text is not looked up, so the language leaves it alone.
  EXPECT_EQ(world.Build("WorldText: {text: Ada}").GetComponent<WorldText>()->text, "Ada");
}

}  // namespace
}  // namespace vorrak
