/*
 * Checks how unit and skill definitions answer queries, and how a unit's looks respond on a
 * client. The first two tests work on data alone: one loads an authored asset and queries it, the
 * other upgrades two skill trees by hand. The UnitLooks tests build objects in a client world,
 * step its clock and then read positions, animation states or the trails noted by the recording
 * presenter. Their expected values depend on the stepped time, so the order of steps and checks
 * matters.
 */
#include "skills/casters/skill.h"
#include "support/units/arena.h"
#include "units/hero/heroic_unit_aura_control.h"
#include "units/looks/unit_animator.h"
#include "units/movement/ground_point_finder.h"
#include "units/movement/movers.h"

namespace vorrak {
namespace {

using testing::ElementsAre;

// Sets nothing but requiredLevel, which then serves as a tag: a test can tell by the number which
// entry came back.
std::vector<LeveledSkill> Entries(std::initializer_list<int> requiredLevels) {
  std::vector<LeveledSkill> entries;
  for (const int level : requiredLevels) entries.push_back({.requiredLevel = level});
  return entries;
}

TEST(UnitData, GrowsWithTheWaveAndAnswersForItsSkins) {
  TestWorld world;
  Assets::Provide("golem", R"(
type: UnitData
role: tank
power: 7
defense: 9
evasionChance: 50
perWaveHPStatData: {base: 100, growth: 10}
perWavePowerStatData: {base: 10, growth: 1}
skins: [{}, {skinId: gilded, prefabID: golem_gilded}])");
  const UnitData& golem = *Assets::Load<UnitData>("golem");
  // The wave feeds the growing stats: 100 + 10 * 3 gives a MaxHP of 130. Power stays at the
  // authored 7 here, not the 13 that its per-wave numbers would give.
  MatchContext::Current().wave = 3;
  EXPECT_EQ(golem.MaxHP(), 130);
  EXPECT_EQ(golem.Power(), 7) << "on a client";
  EXPECT_FLOAT_EQ(golem.UnitRating(), 1 + 2 * 130 * 1.5f);
  EXPECT_EQ(golem.GetUnitRole(), UnitRole::Unknown);
  EXPECT_EQ(golem.GetSkinPrefabId("gilded"), "golem_gilded");
  EXPECT_FALSE(golem.HasSkin(""));
}

TEST(HeroicSkillSet, WalksItsTreesToTheirEnds) {
  HeroicSkillSet set;
  set.skillTrees.resize(2);
  SkillTree &a = set.skillTrees[0], &b = set.skillTrees[1];
  a.skillTreeID = "a";
  a.isInitiallyUpgraded = true;
  a.skills = Entries({10, 11, 12});
  b.skillTreeID = "b";
  b.skills = Entries({20});
  // Tree a starts with its first entry taken, so the order a, b, a walks 11, 20, 12 and leaves out
  // 10. A fourth step finds the order used up and gives null.
  set.passiveSkillOrder = {"a", "b", "a"};

  std::vector<int> order;
  for (const LeveledSkill& entry : set.GetOrderedPassiveSkills()) order.push_back(entry.requiredLevel);
  EXPECT_THAT(order, ElementsAre(11, 20, 12));
  EXPECT_THAT(
      (std::vector{set.UpgradePassive(), set.UpgradePassive(), set.UpgradePassive(), set.UpgradePassive()}),
      ElementsAre(&a, &b, &a, nullptr));

  // UpgradePassive moved along the order without raising the trees themselves, as a still hands
  // out 11 next. Tree b had nothing taken at the start, so it yields its 20 once and then has no
  // more to give.
  EXPECT_EQ(set.GetActiveSkills().size(), 1u);
  EXPECT_EQ(a.TryUpgradeSkill()->requiredLevel, 11);
  EXPECT_EQ(b.TryUpgradeSkill()->requiredLevel, 20);
  EXPECT_FALSE(b.TryUpgradeSkill());
  EXPECT_EQ(set.PassiveSkillsLevel(), 2);
  EXPECT_THROW(set.GetManualSkillTree1(), std::invalid_argument);
  // No tree is called c, so collecting the passive trees has to fail. The message is compared as
  // well, because an invalid_argument is also a logic_error and would get through the catch.
  set.passiveSkillOrder.push_back("c");
  for (const auto& lookUp :
       std::vector<std::function<void()>>{[&] { set.GetAutoSkillTree(); }, [&] { set.GetPassiveTrees(); }}) {
    try {
      lookUp();
      ADD_FAILURE() << "a missing tree was found";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "The option does not have a value");
    }
  }
}

// A client world outside a match.
struct UnitLooks : testing::Test, TestWorld {
  // Ready at this point because the TestWorld base is constructed before the members.
  RecordingPresenter& presenter = Get<RecordingPresenter>();

  void SetUp() override { MatchContext::Current().presenter = presenter; }
};

TEST_F(UnitLooks, FollowsItsAnimationsButOnlyIdlesDuringAHologram) {
  UnitInfo& unit = *Build("extends: units/base/guardian").GetComponent<UnitInfo>();
  const auto play = [&](std::string_view state) {
    unit.Animator().StartUnitAnimation(state);
    StepSeconds(0.5);
    return std::string(unit.Animator().CurrentStateInfo().name);
  };
  EXPECT_EQ(play("ForwardSpeed"), "ForwardSpeed");
  EXPECT_EQ(play("Death1"), "Death1");
  EXPECT_TRUE(unit.isDead);
  // While this flag is set a walk request leaves Death1 in place, but an idle is let through. The
  // idle also clears isDead, which the death animation had set.
  presenter.isTeleportAnimationRunning = true;
  EXPECT_EQ(play("ForwardSpeed"), "Death1");
  EXPECT_EQ(play("Idle"), "Idle1");
  EXPECT_FALSE(unit.isDead);
  EXPECT_EQ(&unit.GetAdditionalBoneOrigin(1), &unit.Host());
}

TEST_F(UnitLooks, ShowsTrailsShadowsAndStatusesWhereTheyAreAuthored) {
  Assets::Provide("blob", "{}");
  Assets::Provide("stars", "{}");
  Assets::Provide("statuses", "StatusEffectContainer: {stunVisualEffect: stars}");
  GameObject& object = Build(R"(
extends: units/base/guardian
UnitInfo: {statusEffectsPrefab: statuses, statusHeadHeightOffset: 3}
Model/UnitShadowManager: {projectorPrefab: blob, boneOwner: ., bonesToPutProjectorsOn: [Tail, Sword]}
Model/Animator:
  graph: {states: {Swing: {clip: {length: 9, events: [{time: 0.1, call: WeaponTrailActivation, with: arc}]}}}}
Model/:
  rotation: [0, 180, 0]
  children:
    - {name: Sword, position: [-1, 2, 0], TriggeredTrailRendererSettings: {trailName: arc, duration: 0.5}})");
  object.GetComponent<UnitInfo>()->Stats().ApplyMod(MakeMod("duration: 0.6", "status: {flags: Stun}"));
  // At 0.4 s the event at 0.1 has started the trail, and the stun of 0.6 still runs. At 0.8 s both
  // the trail's half second and the stun are over.
  StepSeconds(0.4);
  EXPECT_THAT(presenter.trails, ElementsAre("start Sword"));
  // Sword sits at (-1, 2, 0) under a model turned by 180 degrees, which puts it at (1, 2, 0) in
  // the world.
  EXPECT_THAT(object.FindChild("blob")->Position(), IsNear(Vec3(1, 2, 0), 1e-4f));
  EXPECT_THAT(object.FindChild("blob")->Forward(), IsNear(-kForward, 1e-4f)) << "turned as the model is";
  EXPECT_EQ(FindObject("stars")->Position(), Vec3(0, 3, 0));
  StepSeconds(0.4);
  EXPECT_THAT(presenter.trails, ElementsAre("start Sword", "fade Sword"));
  EXPECT_FALSE(FindObject("stars"));
}

// A unit that has gone a while without mods still shows a status that comes later, and again after that.
TEST_F(UnitLooks, ShowsAStatusThatComesAfterAQuietSpellEachTime) {
  Assets::Provide("stars", "{}");
  Assets::Provide("statuses", "StatusEffectContainer: {stunVisualEffect: stars}");
  UnitInfo& unit = *Build("extends: units/base/guardian\nUnitInfo: {statusEffectsPrefab: statuses}")
                        .GetComponent<UnitInfo>();
  for (int spell = 0; spell < 2; ++spell) {
    // In the second round this second also outlasts the 0.3 s left of the first stun, so the stars
    // must be gone before the new mod comes.
    StepSeconds(1);
    ASSERT_FALSE(FindObject("stars")) << spell;
    unit.Stats().ApplyMod(MakeMod("duration: 0.6", "status: {flags: Stun}"));
    StepSeconds(0.3);
    EXPECT_TRUE(FindObject("stars")) << spell;
  }
}

// A fixed speed to hand to UnitMoveTo, so that a test can choose the step per frame, or none at
// all with 0.
struct Pace : Object, IMovable {
  explicit Pace(float speed) : speed(speed) {}
  float CurrentSpeed() const override { return speed; }
  float speed;
};

TEST_F(UnitLooks, WalksStraightToAPointAndStopsShortOfIt) {
  // A tenth of a unit a frame: ten steps, and in the eleventh it is near enough.
  const Pace pace(3), halted(0);
  GameObject& walker = GameObject::Create("Walker");
  UnitMoveTo& moveTo = walker.AddComponent<UnitMoveTo>();
  Object listener;
  int stops = 0;
  moveTo.Stopped.Add(listener, [&] { ++stops; });
  moveTo.MoveTo({0, 0, 1.02f}, pace);
  StepFrames(10);
  EXPECT_THAT(walker.Position(), IsNear(Vec3(0, 0, 1), 1e-4f));
  EXPECT_TRUE(moveTo.IsMoving());
  // The last 0.02 is not walked. The frames after the stop show that Stopped is raised once and
  // not again while the walker rests.
  StepFrames(3);
  EXPECT_THAT(walker.Position(), IsNear(Vec3(0, 0, 1), 1e-4f)) << "no snapping onto the point";
  EXPECT_FALSE(moveTo.IsMoving());
  EXPECT_EQ(stops, 1);

  moveTo.MoveTo({0, 0, 5}, halted);
  StepFrames(5);
  EXPECT_THAT(walker.Position(), IsNear(Vec3(0, 0, 1), 1e-4f));
  EXPECT_TRUE(moveTo.IsMoving()) << "a speed of 0 never arrives";
  EXPECT_EQ(GroundPointFinder::GetFloorPositionFromPoint({3, 4, 5}), Vec3()) << "no floor below";
}

TEST_F(UnitLooks, ShowsAGlyphWithinItsLevels) {
  GameObject& aura = Build(
      "{HeroicUnitAuraControl: {glyphs: [{glyphObject: Ring, minLevel: 3, maxLevel: 5}]}, children: [{name: "
      "Ring}]}");
  // Both bounds count as inside. The same aura goes through the levels in turn, so 6 must also
  // hide the ring that 5 had shown.
  for (const auto& [level, isShown] : {std::pair{2, false}, {3, true}, {5, true}, {6, false}}) {
    aura.GetComponent<HeroicUnitAuraControl>()->ActivateGlyphForLevel(level);
    EXPECT_EQ(aura.Child(0).IsActive(), isShown) << level;
  }
}

}  // namespace
}  // namespace vorrak
