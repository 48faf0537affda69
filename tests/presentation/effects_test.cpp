/*
 * Exercises the visual and audio helpers of a match in a simulated world: pooled effects,
 * teleports, shadows, self-running effect scripts, stored volumes and status icons. Most tests
 * share a fixture holding the world, a fake match model and a stage object with the camera and the
 * effect pool. A test spawns a unit, changes the match or the unit, steps time by a chosen amount
 * and then looks at the resulting objects. Handles are used where an object may be destroyed,
 * since they test false once it is gone.
 */
#include "engine/audio/audio.h"
#include "engine/draw/model.h"
#include "engine/preferences.h"
#include "presentation/effects/effect_motions.h"
#include "presentation/effects/holo_teleport_effect.h"
#include "presentation/effects/shadow_quads.h"
#include "presentation/effects/vfx_pool.h"
#include "presentation/fake_match_model.h"
#include "presentation/sound/game_audio_settings.h"
#include "support/common/test_world.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

class EffectsTest : public testing::Test {
 protected:
  // Builds a unit from its base template and gives its Model child an empty Model component. For
  // "hero" the doubled braces collapse to {extends: units/base/hero, Model/Model: {}}. Each call
  // overwrites figure and own, so they describe the last unit spawned.
  GameObject& Spawn(std::string_view kind) {
    GameObject& unit = world.Build(fmt::format("{{extends: units/base/{}, Model/Model: {{}}}}", kind));
    figure = unit.FindChild("Model")->GetComponent<Model>();
    own = figure->SharedMaterial();
    return unit;
  }

  // Members are constructed in this order: the world has to exist before the stage is built in it,
  // and the fake has registered itself as the match model by then.
  TestWorld world;
  FakeMatchModel model;
  GameObject& stage = world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -10], VFXPool: {}}");
  Handle<Model> figure;
  // The material the figure had when spawned, kept so that tests can tell whether an effect gave
  // it back.
  std::shared_ptr<Material> own;
};

TEST_F(EffectsTest, ThePoolSkipsWhatIsUnseenReusesTheRetiredAndPrunesTheOld) {
  const Template effect("effects/teleport_in");
  VFXPool& pool = *stage.GetComponent<VFXPool>();
  world.StepFrames();
  // The point lies far to the side of the camera, so the pool returns nothing. The same call with
  // the last argument true gets an instance anyway.
  EXPECT_FALSE(VFXPool::InstantiateVFX(effect, {500, 0, 0}));
  const Handle<GameObject> first = VFXPool::InstantiateVFX(effect, {500, 0, 0}, {}, true);
  world.StepSeconds(0.5);
  // Half a second in, the first instance is still playing, so a second one has to be made.
  const Handle<GameObject> second = VFXPool::InstantiateVFX(effect, {});
  world.StepSeconds(2);
  EXPECT_EQ(pool.CountVFXPoolSize(), 2);

  // With the second instance destroyed behind the pool's back, only the first is left to hand out.
  // Getting the same handle proves reuse, and also that the earlier count of 2 included a retired
  // instance.
  second->DestroyNow();
  EXPECT_EQ(VFXPool::InstantiateVFX(effect, {}), first);
  EXPECT_TRUE(first->IsActive());
  world.StepSeconds(91);
  EXPECT_FALSE(first);
}

TEST_F(EffectsTest, AnAttackerStaysHiddenUntilCombatAndDissolvesAtItsDeath) {
  const Handle<GameObject> unit = Spawn("attacker");
  world.StepSeconds(5);
  EXPECT_FALSE(figure->IsEnabled());
  // Enter stores the phase before raising the change, so a listener that asks the model sees
  // Combat already. SetCurrentMatchPhase would raise nothing.
  model.Enter(MatchPhase::Combat);
  world.StepSeconds(4.6);
  EXPECT_TRUE(figure->IsEnabled());
  EXPECT_EQ(figure->SharedMaterial(), own);

  // The hologram material is on as soon as the call returns, and the whole unit, not just its
  // figure, is gone within 1.6 s.
  unit->GetComponent<HoloTeleportEffect>()->VoidDeath();
  EXPECT_EQ(figure->SharedMaterial()->shading, Shading::Hologram);
  world.StepSeconds(1.6);
  EXPECT_FALSE(unit);
}

TEST_F(EffectsTest, AUnitGetsItsOwnMaterialBackFromOverlappingAndInterruptedTeleports) {
  // A guardian goes home as its turn comes, 0.02 s after the call here; a hero once it has faded out where it
  // stands, a second later.
  // The handlers stay on their units for the rest of the test, so what they write outlives the loop.
  double resetAt = 0;
  for (const auto& [kind, resetAfter] : {std::pair{"hero", 1.02}, std::pair{"guardian", 0.02}}) {
    SCOPED_TRACE(kind);
    HoloTeleportEffect& effect = *Spawn(kind).GetComponent<HoloTeleportEffect>();
    resetAt = 0;
    effect.UnitReset.Add(world, [&] { resetAt = Time::Now(); });
    world.StepSeconds(0.2);
    const double called = Time::Now();
    effect.StartHoloTeleportAnimation(0.1f);
    world.StepSeconds(3);
    EXPECT_NEAR(resetAt - called, resetAfter, 0.05);
    EXPECT_EQ(figure->SharedMaterial(), own);
    EXPECT_TRUE(figure->IsEnabled());
    EXPECT_FALSE(effect.IsAnimationRunning());
  }
  // The loop ended with the guardian, so figure sits on the guardian's Model child and its parent
  // is the unit.
  GameObject& unit = *figure->Host().Parent();
  HoloTeleportEffect& effect = *unit.GetComponent<HoloTeleportEffect>();

  effect.StartHoloTeleportAnimation(0);
  world.StepSeconds(1);
  // No time is stepped after this, so switching the unit off must itself restore the material and
  // end the animation.
  unit.SetActive(false);
  EXPECT_EQ(figure->SharedMaterial(), own);
  EXPECT_FALSE(effect.IsAnimationRunning());
}

TEST_F(EffectsTest, OnlyAnEnemyHeroGetsAGlyphAndAMercenaryLooksLikeItsSide) {
  GameObject& hero = Spawn("hero");
  GameObject& guardian = Spawn("guardian");
  const auto shadowOf = [](GameObject& unit, LaneId ownerLane) {
    return unit.GetComponentInChildren<ShadowQuadManager>()->GetCorrectShadowPrefab(ownerLane).Path();
  };
  // The model has no player yet, and without one even a hero of lane 1 gets the plain shadow.
  EXPECT_EQ(shadowOf(hero, 1), "effects/shadow_quad") << "outside a match";
  Player player;
  player.AssignTeamAndLaneID(2, TEAM_ID::TeamA);
  model.player = &player;
  // Seen by a team A player in lane 2, lanes 1 and -1 count as hostile and lane 4 as friendly. The
  // last row repeats lane 1 with a guardian to show that lane alone does not earn a glyph.
  for (const auto& [unit, ownerLane, shadow] : {std::tuple{&hero, 1, "effects/enemy_hero_glyph"},
                                                {&hero, -1, "effects/enemy_hero_glyph"},
                                                {&hero, 4, "effects/shadow_quad"},
                                                {&guardian, 1, "effects/shadow_quad"}}) {
    EXPECT_EQ(shadowOf(*unit, static_cast<LaneId>(ownerLane)), shadow)
        << unit->Name() << " of lane " << ownerLane;
  }

  GameObject& merc = Spawn("summon");
  UnitInfo& mercUnit = *merc.GetComponent<UnitInfo>();
  // The faction changes the effect for the mercenary only. A guardian marked as Attacker keeps the
  // ordinary teleport.
  guardian.GetComponent<UnitInfo>()->faction = UnitFaction::Attacker;
  EXPECT_EQ(guardian.GetComponent<HoloTeleportEffect>()->GetTeleportInEffect().Path(), "effects/teleport_in");
  EXPECT_EQ(merc.GetComponent<HoloTeleportEffect>()->GetTeleportInEffect().Path(), "effects/teleport_in");
  mercUnit.faction = UnitFaction::Attacker;
  EXPECT_EQ(merc.GetComponent<HoloTeleportEffect>()->GetTeleportOutEffect().Path(), "effects/void_teleport");
}

TEST_F(EffectsTest, AShadowKeepsUnderItsUnitThroughStillFramesAndMoves) {
  GameObject& unit = Spawn("guardian");
  world.StepFrames();
  const Handle<GameObject> shadow = unit.GetComponent<UnitInfo>()->hipShadow;
  ASSERT_TRUE(shadow);
  // The quad's height is taken once and must hold through every move, so isUnder compares x and z
  // with the unit but y with this value.
  const float floor = shadow->Position().y;
  const auto isUnder = [&](Vec3 at) { return Approximately(shadow->Position(), Vec3(at.x, floor, at.z)); };
  world.StepFrames(3);
  EXPECT_TRUE(isUnder(unit.Position()));
  unit.SetPosition({4, 0, 2});
  world.StepFrames();
  EXPECT_TRUE(isUnder({4, 0, 2}));
  shadow->Parent()->SetLocalPosition(shadow->Parent()->LocalPosition() + Vec3(1, 0, 0));
  world.StepFrames();
  EXPECT_TRUE(isUnder({4, 0, 2})) << "the object that holds the quads moved within the unit";
  shadow->SetPosition({0, floor, 0});
  world.StepFrames();
  EXPECT_TRUE(isUnder({4, 0, 2})) << "a quad moved from outside goes back under the unit";
}

TEST_F(EffectsTest, EffectScriptsGrowFallAndSpawnByThemselves) {
  // Gives the tests a small prefab of their own. Its OnDisablePosReset component is what sparkAt
  // searches for when it counts sparks at a point.
  Assets::Provide("test/spark", "{name: Spark, OnDisablePosReset: {setPosTo: [0, 7, 0]}}");
  const auto sparkAt = [](Vec3 point) {
    return std::ranges::count_if(FindComponents<OnDisablePosReset>(),
                                 [&](const auto& spark) { return Approximately(spark->Position(), point); });
  };
  GameObject& growing = world.Build("{ScaleOverTime: {uniformScaling: true, x: true, speedOfScale: 2}}");
  const Handle<GameObject> meteor =
      world.Build("{position: [0, 0, 5], MeteorStrikeEffect: {explosionPrefabs: [test/spark]}}");
  // Building the meteor lifts it high above the place it was given, yet it must explode at that
  // place, about two seconds later.
  EXPECT_THAT(meteor->Position().y, testing::AllOf(testing::Ge(110), testing::Le(130)));
  world.Build(R"(
    position: [0, 0, 5]
    children: [{name: Hand, position: [1, 0, 0]}]
    Animator:
      graph:
        states:
          Cast:
            behaviours:
              - {type: ParticleSpawnStateMachineBehaviour, normalizedTimeTriggerPoint: 0.5, prefab: test/spark,
                 prefabSpawnOverride: Hand, offset: [0, 2, 0]}
            transitions: [{to: Rest, exitTime: 1}]
            clip: {length: 1}
          Rest:
            transitions: [{to: Cast, exitTime: 1}]
            clip: {length: 0.5}
  )");
  // Just short of the impact, so the meteor still exists. The scale should be near 1 + 2 * 1.9 =
  // 4.8.
  world.StepSeconds(1.9);
  EXPECT_TRUE(meteor);
  EXPECT_THAT(growing.LocalScale(), IsNear(Vec3(1 + 2 * 1.9f), 0.1f)) << "every axis, whatever the flags";
  world.StepSeconds(0.2);
  EXPECT_FALSE(meteor);
  EXPECT_EQ(sparkAt({0, 0, 5}), 1) << "the meteor's explosion, where it was made";

  // The spark belongs at the root (0, 0, 5) plus the hand (1, 0, 0) plus the offset (0, 2, 0),
  // which is (1, 2, 5). Cast and Rest keep alternating, so Cast passes its halfway point several
  // times in this span.
  world.StepSeconds(4);
  EXPECT_EQ(sparkAt({1, 2, 5}), 1) << "once for the animator's life, however often the state comes back";
  growing.GetComponent<ScaleOverTime>()->SetEnabled(false);
  EXPECT_EQ(growing.LocalScale(), Vec3(1));
}

TEST_F(EffectsTest, VolumesAreKeptAndAppliedByTheNextScene) {
  const auto settings =
      world.Build("GameAudioSettings: {sfxBusNames: [Effects]}").GetComponent<GameAudioSettings>();
  EXPECT_EQ(Preferences::GetFloat("Music Volume"), 1);
  settings->SetSFXSlider(0.5f);
  // Puts the bus back to full by hand, so that 0.5 can only return if the slider's value was
  // stored and is applied again.
  Audio::SetBusVolume("Effects", 1);
  world.Build("GameAudioSettings: {sfxBusNames: [Effects]}");
  world.StepFrames();
  EXPECT_EQ(Audio::BusVolume("Effects"), 0.5f);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// Icons are placed by their index in statusIcons, starting at the unit's own position: Burning at
// 0 * 0.5 and Slowed at 1 * 0.5 along the forward axis.
TEST(StatusIcons, LineUpOnTheUnitThatCarriesThem) {
  TestWorld world;
  GameObject& unit = world.Build(R"(
position: [5, 0, 7]
children:
  - name: Status
    StatusVFXManager: {spaceBetweenIcons: 0.5, statusIcons: [Burning, Slowed]}
    children: [{name: Burning}, {name: Slowed}]
)");
  world.StepFrames();
  const GameObject& status = *unit.FindChild("Status");
  EXPECT_EQ(status.FindChild("Burning")->Position(), Vec3(5, 0, 7));
  EXPECT_EQ(status.FindChild("Slowed")->Position(), Vec3(5, 0, 7) + kForward * 0.5f);
}

}  // namespace
}  // namespace vorrak
