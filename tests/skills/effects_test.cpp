/*
 * Casts skills written as short config texts in a simulated world and checks what they do to the
 * units there. A test adds foes around one defender, teaches that defender a skill and casts it,
 * then steps the world's clock where time matters and reads the health that was lost. Cards go a
 * similar way, but sit on an object of their own instead of on a casting unit. Many tests run a
 * table of cases in a loop, so units and modifiers from one case are still there for the next
 * unless the loop removes or resets them.
 */
#include "skills/actions/effect_bullet.h"
#include "skills/cards/card_skills_container.h"
#include "skills/casters/skills_container.h"
#include "skills/skill_arena.h"

namespace vorrak {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;

constexpr auto kAttacker = UnitFaction::Attacker;
constexpr auto kDefender = UnitFaction::Defender;

// A server on which a defender at the centre of a lane faces +z. Every unit has a radius of 1.
class Effects : public testing::Test {
 protected:
  // The offset counts from the centre of the lane, where the caster stands. Repeated calls with
  // the same offset stack units on one spot, which does no harm as long as the skill has no area.
  UnitInfo& Foe(Vec3 offset, std::string_view stats = "") { return arena.Add(kAttacker, offset, stats); }

  // Teaches without casting, for tests that must attach a listener, choose the seed or only ask
  // about readiness. The doubled braces come out as literal ones and the third pair takes the
  // text, so callers pass the inside of each block without its own braces.
  UnitSkillContainer& Learn(std::string_view effects, std::string_view config = "") {
    return arena.Teach(*caster, fmt::format("config: {{{}}}, effects: {{{}}}", config, effects));
  }

  // Teaches a new skill on each call, so a loop of cases leaves the caster with one skill per
  // case. The seed is fixed at 1; tests about random rolls call CastSkill themselves. The
  // container comes back so that a test can pause, stop or repeat the cast.
  UnitSkillContainer& Cast(std::string_view effects, UnitInfo& target, std::string_view config = "") {
    return *caster->Skills().CastSkill(Learn(effects, config).SkillID(), target, 1);
  }

  CardSkillContainer& Card(std::string_view body) {
    return GameObject::Create("Card").AddComponent<CardSkillContainer>(arena.Make<CardSkill>(body));
  }

  // The order of these members matters: the world has to exist before the arena fills it, and the
  // arena before it can add the caster. They are torn down in reverse.
  TestWorld world{{.isServer = true}};
  SkillArena arena;
  Handle<UnitInfo> caster = arena.Add(kDefender, {});
};

TEST_F(Effects, AmountsFollowTheirKindAndTheCaster) {
  caster->Stats().HeroicUnitStats.power = 40;
  // Adds half again to attack power. Together with the 40 power set above, this is what separates
  // the plain amounts in the table from the ones that ignore the caster.
  caster->Stats().ApplyMod(
      arena.Make<UnitMod>("config: {duration: 9}, carrier: {stats: {attackPower: 50%}}"));
  // Units have 1000 health, so 10 percent of it is 100. With power the amount is (20 + 2 * 40) *
  // 1.5 = 150, and a critical hit doubles 150 to 300. B takes 0.2 of the 150 that A dealt, which
  // is 30 and is not raised by attack power a second time. The heal is raised: 20 * 1.5 = 30 comes
  // off the 150, leaving 120. A negative amount deals nothing instead of healing.
  const std::pair<const char*, float> cases[] = {
      {"A: {damage: {amount: 100, ignoreAttackPower: true}}", 100},
      {"A: {damage: {amount: 100}}", 150},
      {"A: {damage: {amount: 20, power: 2}}", 150},
      {"A: {damage: {amount: 10, as: PercentTargetHP, ignoreAttackPower: true}}", 100},
      {"A: {damage: {amount: 100, crit: 100}}", 300},
      {"A: {damage: {amount: -50}}", 0},
      {"A: {damage: {amount: 100}, onHit: [B]}, B: {damage: {amount: 0.2, as: FromParentEffect}}", 180},
      {"A: {damage: {amount: 100}, onHit: [B]}, B: {heal: {amount: 20}}", 120},
  };
  for (const auto& [effects, lost] : cases) {
    UnitInfo& foe = Foe({0, 0, 3});
    Cast(effects, foe);
    EXPECT_NEAR(Lost(foe), lost, 0.01) << effects;
  }
}

TEST_F(Effects, AreasPickTheirShapeAndScaleTheirAmount) {
  // The first is the main target.
  const Vec3 places[] = {{0, 0, 4}, {0, 0, 8}, {6, 0, 4}, {0, 0, -5}};
  // From the main target the others are 4, 6 and 9 away. Falloff drops in a straight line to its
  // value at the edge: with 40%, a unit at 4 of 6 takes 100 - 60 * 4 / 6 = 60 and one at 6 takes
  // 40. The limit does not count the main target. The target's own radius counts towards reach, so
  // a radius of 4 around the caster still finds the foe 5 behind it. Cone and line start at the
  // caster and look along +z, unless turned.
  const std::pair<const char*, std::array<float, 4>> cases[] = {
      {"area: {radius: 6}", {100, 100, 100, 0}},
      {"area: {radius: 6, limit: 1}", {100, 100, 0, 0}},
      {"area: {radius: 6, splash: 50}", {100, 50, 50, 0}},
      {"area: {radius: 6, splash: 50, individual: true}", {100, 100, 100, 0}},
      {"area: {radius: 6, falloff: 40%}", {100, 60, 40, 0}},
      {"area: {radius: 6, falloff: 10}", {100, 40, 10, 0}},
      {"area: {radius: 6}, target: TargetNone", {0, 100, 100, 0}},
      {"area: {radius: 6, includeSource: true}, target: TargetNone", {100, 100, 100, 0}},
      {"area: {radius: 4, source: Self}, target: TargetNone", {100, 0, 0, 100}},
      {"area: {radius: 9, cone: 30}, target: TargetNone", {100, 100, 0, 0}},
      {"area: {radius: 9, source: Self, line: {width: 1}}, target: TargetNone", {100, 100, 0, 0}},
      {"area: {radius: 9, source: Self, line: {width: 1, turn: 180}}, target: TargetNone", {0, 0, 0, 100}},
  };
  std::vector<Handle<UnitInfo>> foes;
  for (Vec3 place : places) foes.emplace_back(Foe(place));
  for (const auto& [targeting, expected] : cases) {
    // The first foe is handed in even for TargetNone, because it still serves as the centre where
    // the case names no other source.
    Cast(fmt::format("A: {{damage: {{amount: 100}}, {}}}", targeting), *foes[0]);
    std::vector<float> lost;
    for (const auto& foe : foes) {
      lost.push_back(Lost(*foe));
      // The same four foes serve all the cases, so each has to start from full health.
      foe->ResetHealth();
    }
    EXPECT_THAT(lost, testing::Pointwise(FloatNear(0.01f), expected)) << targeting;
  }
  EXPECT_EQ(Lost(*caster), 0);
}

TEST_F(Effects, AnAreaCanLieAroundTheUnitHandedInOrTheBastionNearestTheTarget) {
  // Both the unit data and the prefab that refers to it have to be provided before the bastion can
  // be placed.
  Assets::Provide("units/data/test_bastion",
                  "{type: UnitData, assetID: test_bastion, maxHP: 1000, defenseType: Physical}");
  Assets::Provide("test/test_bastion",
                  "{extends: units/base/unit, UnitInfo: {assetID: test_bastion, isZuvodiv: true}}");
  arena.Place("test_bastion", kDefender, {0, 0, -10});
  UnitInfo& target = Foe({0, 0, 20});
  // Each of these stands within 3 of exactly one centre: 3 from the target at 20, 3 from the
  // caster at 0, and 2 from the bastion at -10. A hit therefore tells which centre was used.
  const std::array<UnitInfo*, 3> others = {&Foe({0, 0, 23}), &Foe({0, 0, 3}), &Foe({0, 0, -12})};
  // A heals the caster, which hands the caster in to B.
  const std::pair<const char*, std::array<float, 3>> cases[] = {
      {"TargetMain", {100, 0, 0}},
      {"TargetInput", {0, 100, 0}},
      {"Zuvodiv", {0, 0, 100}},
  };
  for (const auto& [source, expected] : cases) {
    // A heals a caster that has lost no health, and that still counts as a hit, so onHit starts B.
    Cast(fmt::format("A: {{heal: {{amount: 1}}, target: TargetSelf, onHit: [B]}},"
                     "B: {{damage: {{amount: 100}}, target: TargetNone, area: {{radius: 3, source: {}}}}}",
                     source),
         target);
    std::array<float, 3> lost{};
    for (std::size_t i = 0; i < others.size(); ++i) {
      lost[i] = Lost(*others[i]);
      others[i]->ResetHealth();
    }
    EXPECT_THAT(lost, testing::Pointwise(FloatNear(0.01f), expected)) << source;
    EXPECT_EQ(Lost(target), 0) << "the centre of an area is not one of its targets";
  }
}

TEST_F(Effects, AnAreaWithoutItsCentreStillHitsItsTargetAndSaysSo) {
  // The bystander is 2 away and well inside the radius of 6, so it stays unhurt only because the
  // area found nobody. The main target is hit all the same, as it does not come from the area's
  // list.
  UnitInfo& target = Foe({0, 0, 4});
  UnitInfo& bystander = Foe({0, 0, 6});
  Cast("A: {damage: {amount: 100}, area: {radius: 6, source: Zuvodiv}}", target);
  EXPECT_TRUE(world.TakeError("RadialSource is Null. Failing by returning an empty target list."))
      << "no lane has a bastion to centre it on";
  EXPECT_EQ(Lost(target), 100);
  EXPECT_EQ(Lost(bystander), 0);
}

TEST_F(Effects, AConfusedCastersAreaHitsItsFriends) {
  // Foe and ally are both 3 from the caster and inside the radius of 5, so only the choice of side
  // can tell them apart.
  UnitInfo& foe = Foe({0, 0, 3});
  UnitInfo& ally = arena.Add(kDefender, {3, 0, 0});
  caster->Stats().ApplyMod(arena.Make<UnitMod>("config: {duration: 9}, carrier: {status: {flags: Confuse}}"));
  // Lets the world run with the modifier before the cast, so the test does not rest on the flag
  // working in the very frame it was applied.
  world.StepFrames(2);
  Cast("A: {damage: {amount: 100}, target: TargetNone, area: {radius: 5, source: Self}}", foe);
  EXPECT_EQ(Lost(foe), 0);
  EXPECT_EQ(Lost(ally), 100);
}

TEST_F(Effects, EachResultReportsItsOutputsInOrder) {
  using enum OutputEvents;
  // The critical hit deals 600 * 2 = 1200, more than the 1000 health, so a death follows the hit.
  // A blocked hit leaves only OnCast. A force reports OnMiss at once even when it works, and its
  // OnHit comes after OnCast; with full knockback resistance that OnHit is absent.
  const struct {
    const char* effect;
    const char* stats;
    std::vector<OutputEvents> expected;
  } cases[] = {
      {"damage: {amount: 1}", "", {OnHit, OnCast}},
      {"damage: {amount: 1}, blockOnHit: true", "", {OnCast}},
      {"damage: {amount: 600, crit: 100}", "", {OnCritical, OnHit, OnTargetDeath, OnCast}},
      {"damage: {amount: 1}", "evasionChance: 100", {OnMiss, OnCast}},
      {"damage: {amount: 1, ignoreEvasion: true}", "evasionChance: 100", {OnHit, OnCast}},
      {"heal: {amount: 1}", "", {OnCast, OnHit, OnCast}},
      {"force: {distance: 1, time: 0.2}", "", {OnMiss, OnCast, OnHit}},
      {"force: {distance: 1, time: 0.2}", "knockbackResistance: 1", {OnMiss, OnCast}},
  };
  for (const auto& [effect, stats, expected] : cases) {
    // Learned first and cast later, because outputs are raised during the cast itself and a
    // listener added afterwards would miss them.
    UnitSkillContainer& skill = Learn(fmt::format("A: {{{}}}", effect));
    std::vector<OutputEvents> heard;
    skill.EffectsNotifications.OnEffectOutput.Add(
        skill, [&heard](const OutputNotification& note) { heard.push_back(note.OutputType); });
    caster->Skills().CastSkill(skill.SkillID(), Foe({0, 0, 3}, stats), 1);
    // Leaves time for the 0.2 second push to end, so that late outputs are heard as well.
    world.StepSeconds(0.5);
    EXPECT_EQ(heard, expected) << effect << " on " << stats;
  }
}

TEST_F(Effects, ACycleThatFansOutIsCutWithAnError) {
  UnitInfo& foe = Foe({0, 0, 3});
  // All three stand within 9 of the first foe. Each hit starts A again on four units, so the hits
  // would grow as 4, 16, 64 and so on without the cut.
  for (float x : {-2.0f, 2.0f, 4.0f}) Foe({x, 0, 3});
  UnitSkillContainer& skill =
      Cast("A: {main: true, damage: {amount: 1}, area: {radius: 9}, onHit: [A]}", foe);
  EXPECT_TRUE(world.TakeError("form a cycle"));

  // Cutting the first chain must not leave the skill blocked. With 1 damage per hit, a loss above
  // 1 shows that the second cast went past its first round.
  foe.ResetHealth();
  skill.Cast();
  EXPECT_GT(Lost(foe), 1) << "the next cast chains again";
  EXPECT_TRUE(world.TakeError("form a cycle"));
}

TEST_F(Effects, TimedTriggersFireAsOftenAsTheirRuleSays) {
  // The cast runs for two seconds and strikes after the first.
  const char* config = "length: 2, clip: {triggers: {Strike: 0.5}}";
  // Hits are counted at 0, 1.1 and 4.1 seconds. A repeat fires at once and then adds its count, so
  // 2 repeats after the strike make 3 hits, while an interval has no hit yet at 1.1. The end of
  // the cast cuts repeats off: at every 0.6 they land at 1.0 and 1.6, and 2.2 is too late. In the
  // last case the same two rules, not started by another effect, give no hit at all.
  const struct {
    const char* effects;
    std::array<float, 3> hitsAtOnceAtStrikeAtEnd;
  } cases[] = {
      {"A: {<>}", {1, 1, 1}},
      {"A: {<>, trigger: {delay: 1.5}}", {0, 0, 1}},
      {"A: {<>, trigger: {animation: Strike}}", {0, 1, 1}},
      {"A: {<>, trigger: {chance: 100}}, B: {<>, trigger: {chance: 0}}", {1, 1, 1}},
      {"S: {sound: s, trigger: {animation: Strike}, onCast: [A]}, A: {<>, trigger: {every: 0.4}}", {0, 0, 3}},
      {"S: {sound: s, trigger: {animation: Strike}, onCast: [A]}, A: {<>, trigger: {repeat: {count: 2, "
       "every: 0.2}}}",
       {0, 1, 3}},
      {"S: {sound: s, trigger: {animation: Strike}, onCast: [A]}, A: {<>, trigger: {repeat: {count: 9, "
       "every: 0.6}}}",
       {0, 1, 2}},
      {"A: {<>, trigger: {every: 0.4}}, B: {<>, trigger: {repeat: {count: 2, every: 0.2}}}", {0, 0, 0}},
  };
  for (const auto& [effects, expected] : cases) {
    UnitInfo& foe = Foe({0, 0, 3});
    // A plain text replacement spares the table the doubled braces that a format string would
    // need.
    Cast(Replace(effects, "<>", "damage: {amount: 1}"), foe, config);
    std::vector<float> hits{Lost(foe)};
    // The steps add up to 4.1 seconds, past the cast's length of 2, so nothing from one case runs
    // on into the next.
    for (double seconds : {1.1, 3.0}) {
      world.StepSeconds(seconds);
      hits.push_back(Lost(foe));
    }
    EXPECT_THAT(hits, testing::ElementsAreArray(expected)) << effects;
  }
}

TEST_F(Effects, APausedDelayDoesNotCountDown) {
  UnitInfo& foe = Foe({0, 0, 3});
  UnitSkillContainer& skill = Cast("A: {damage: {amount: 1}, trigger: {delay: 1}}", foe);
  // The 2 paused seconds are longer than the whole delay, so a clock that kept running would show
  // at the next check. After resuming, 0.8 seconds are still short of the delay of 1, and 1.4 are
  // past it.
  skill.PauseTriggers();
  world.StepSeconds(2);
  skill.ResumeTriggers();
  world.StepSeconds(0.8);
  EXPECT_EQ(Lost(foe), 0);
  world.StepSeconds(0.6);
  EXPECT_EQ(Lost(foe), 1);
}

TEST_F(Effects, AllChancesOfACastShareOneDraw) {
  UnitInfo& foe = Foe({0, 0, 3});
  const std::string id =
      Learn(
          "A: {damage: {amount: 1}, trigger: {chance: 30}}, B: {damage: {amount: 2}, trigger: {chance: 60}}")
          .SkillID();
  // With one draw for both, a draw under 30 also passes 60. That gives 0 for neither, 2 for B
  // alone and 3 for both; a loss of 1 would mean that A passed where B failed. The set drops
  // repeats and sorts, so the order of the seeds does not matter.
  std::set<float> outcomes;
  for (int seed = 0; seed < 50; ++seed) {
    caster->Skills().CastSkill(id, foe, seed);
    outcomes.insert(Lost(foe));
    foe.ResetHealth();
  }
  EXPECT_THAT(outcomes, ElementsAre(0, 2, 3));
}

TEST_F(Effects, StatusTriggersTestHealthAndStacks) {
  UnitInfo& foe = Foe({0, 0, 3});
  const auto mark = arena.Make<UnitMod>("config: {name: mark, duration: 9}");
  for (int stack = 0; stack < 2; ++stack) caster->Stats().ApplyMod(mark);
  // The foe is at 500 of 1000, so its health reads as 50, and the comparisons are strict. Without
  // ofTarget the caster's own health is tested, which is full. The two stacks of mark are above 1
  // but not above 2. A modifier that nobody has does not fire, although a count of 0 would be
  // below 5.
  const std::pair<const char*, bool> cases[] = {
      {"watch: OnHp, ofTarget: true, is: BelowValue, value: 51", true},
      {"watch: OnHp, ofTarget: true, is: BelowValue, value: 50", false},
      {"watch: OnHp, ofTarget: true, is: AtExactValue, value: 50", true},
      {"watch: OnHp, is: BelowValue, value: 51", false},
      {"watch: OnModCount, mod: mark, is: AboveValue, value: 1", true},
      {"watch: OnModCount, mod: mark, is: AboveValue, value: 2", false},
      {"watch: OnModCount, mod: other, is: BelowValue, value: 5", false},
  };
  for (const auto& [status, fires] : cases) {
    // Puts the foe back to half health, since a hit in an earlier case has moved it. Lost then
    // reads 500 before the hit and 501 after it.
    foe.SetUnitHealth(500);
    Cast(fmt::format("A: {{damage: {{amount: 1}}, trigger: {{status: {{{}}}}}}}", status), foe);
    EXPECT_EQ(Lost(foe), fires ? 501 : 500) << status;
  }
}

TEST_F(Effects, CollisionsHitThoseWhoEnterUntilTheCastEnds) {
  UnitInfo& foe = Foe({0, 0, 9});
  UnitInfo& ally = arena.Add(kDefender, {2, 0, 0});
  // The long cast keeps both colliders alive through all the walks. Two entries give 100 once from
  // onlyNew and 1 twice from the other, 102 in all. The ally stands inside the whole time and is
  // spared.
  UnitSkillContainer& skill = Cast(
      "Once: {damage: {amount: 100}, trigger: {collision: {radius: 3, onlyNew: true}}},"
      "Each: {damage: {amount: 1}, trigger: {collision: {radius: 3}}}",
      foe, "length: 60");
  const auto walkInAndOut = [&] {
    // At 2 the foe is inside the radius of 3 and at 9 it is clear of it, with a few frames at each
    // stop for the contact to be noticed.
    for (float z : {2.0f, 9.0f}) {
      foe.Host().SetPosition(SkillArena::kCentre + Vec3(0, 0, z));
      world.StepFrames(3);
    }
  };
  walkInAndOut();
  walkInAndOut();
  EXPECT_EQ(Lost(foe), 102);
  EXPECT_THAT((std::array{Lost(ally), Lost(*caster)}), Each(0));

  // The skill has been running for far less than its 60 seconds, so only this call can be what
  // ends the collisions.
  skill.StopExecutions();
  walkInAndOut();
  EXPECT_EQ(Lost(foe), 102);
}

TEST_F(Effects, StacksRaiseAnAmountAndAreSpent) {
  const auto mark = arena.Make<UnitMod>("config: {name: mark, duration: 9}");
  UnitInfo& first = Foe({0, 0, 3});
  UnitInfo& second = Foe({0, 0, 6});
  // Five stacks hold two full pairs, so the amount is 100 + 2 * 10 = 120. Spent before the action,
  // they raise only the first target's hit and the second takes 100; spent afterwards, they raise
  // both.
  for (const auto& [timing, secondLoses] : {std::pair{"BeforeAction", 100}, {"AfterAction", 120}}) {
    // Every round has to build the stacks anew, because the cast uses up all five, including the
    // odd one that raised nothing.
    for (int stack = 0; stack < 5; ++stack) caster->Stats().ApplyMod(mark);
    Cast(fmt::format("A: {{area: {{radius: 4}}, damage: {{amount: 100, stacks: {{mod: mark, per: 2, add: 10, "
                     "timing: {}}}}}}}",
                     timing),
         first);
    EXPECT_THAT((std::array{Lost(first), Lost(second)}), ElementsAre(120, secondLoses)) << timing;
    world.StepFrames(3);
    EXPECT_FALSE(caster->Mods().HasMod("mark"));
    first.ResetHealth();
    second.ResetHealth();
  }
}

TEST_F(Effects, AProjectileLandsOnArrivalAndCarriesItsAttachments) {
  Assets::Provide("test/dart", "EffectBullet: {speed: 1, homing: true, scatter: false}");
  UnitInfo& target = Foe({0, 0, 20});
  UnitInfo& inTheWay = Foe({0, 0, 10});
  // Graze travels with the projectile and hits what it passes, including the target at the end:
  // 100 + 1 = 101. Other is not a main effect and no effect starts it, so its 10 must never show.
  Cast(
      "A: {damage: {amount: 100, projectile: test/dart, at: TargetCenter}, onProjectile: [Graze]},"
      "Graze: {damage: {amount: 1}, trigger: {collision: {radius: 0.5, onlyNew: true}}},"
      "Other: {main: false, damage: {amount: 10, projectile: test/dart}}",
      target, "length: 2");
  world.StepSeconds(0.8);
  EXPECT_THAT((std::array{Lost(target), Lost(inTheWay)}), ElementsAre(0, 1));
  // The target is moved while the projectile is in flight. It still lands within the next 0.4
  // seconds, so it has followed the target to its new place.
  target.Host().SetPosition(SkillArena::kCentre + Vec3(0, 0, 40));
  world.StepSeconds(0.4);
  EXPECT_EQ(Lost(target), 101);
  EXPECT_FALSE(FindComponent<EffectBullet>());
}

TEST_F(Effects, WhateverOutlivesItsCasterOrTargetIsHarmless) {
  Assets::Provide("test/dart", "EffectBullet: {speed: 1, homing: true}");
  // Each effect leaves something pending: a projectile in flight, a push, a burning modifier and a
  // delayed area. Late reaches 30 around its centre and the bystander is only 3 from the target,
  // so any of it that still ran would hurt the bystander.
  const char* effects =
      "A: {damage: {amount: 1, projectile: test/dart}, onHit: [Late]},"
      "Push: {force: {distance: 2, time: 0.5}, onHit: [Late]},"
      "Burn: {mod: {name: burn, config: {duration: 2}, carrier: {damage: {amount: 1, every: 0.3}}}},"
      "Late: {main: true, trigger: {delay: 0.5}, area: {radius: 30}, damage: {amount: 1, projectile: "
      "test/dart}}";
  UnitInfo& bystander = Foe({3, 0, 20});
  // The caster goes in the second round, as the first one still needs it to cast.
  for (const bool losesCaster : {false, true}) {
    UnitInfo& target = Foe({0, 0, 20});
    Cast(effects, target);
    // A few frames let the projectile and the push begin, yet stay well short of the half-second
    // delay, so the unit is lost in the middle of everything.
    world.StepFrames(3);
    (losesCaster ? *caster : target).Host().Destroy();
    world.StepSeconds(3);
    EXPECT_EQ(Lost(bystander), 0);
    EXPECT_FALSE(FindComponent<EffectBullet>());
  }
}

TEST_F(Effects, ForcesMoveTheirTargetOverTheGround) {
  // The foe starts 3 to the caster's right. A push of 2 ends at 5 and a pull at 1. Measured by
  // distance it travels 3 + 2 = 5 and ends at 8. SourceForward moves it along the caster's +z
  // instead of away from the caster.
  const std::pair<const char*, Vec3> cases[] = {
      {"distance: 2", {5, 0, 0}},
      {"distance: 2, kind: Pull", {1, 0, 0}},
      {"measure: DistanceToTarget, offset: 2", {8, 0, 0}},
      {"distance: 2, direction: SourceForward", {3, 0, 2}},
  };
  for (const auto& [force, end] : cases) {
    UnitInfo& foe = Foe({3, 0, 0});
    Cast(fmt::format("A: {{force: {{{}}}}}", force), foe);
    world.StepSeconds(1.2);
    EXPECT_THAT(foe.Position() - SkillArena::kCentre, IsNear(end, 0.2f)) << force;
    // Removed at once, so that the next foe does not start on an occupied spot.
    foe.Host().DestroyNow();
  }
}

TEST_F(Effects, ACardGrowsWithTheWaveAndSkipsWhatNeedsACaster) {
  MatchContext::Current().wave = 3;
  UnitInfo& foe = Foe({0, 0, 2}, "evasionChance: 100");
  // The amount comes from the card's power, not from the 1 in the effect: 100 + 10 * (0 + 1 + 2) =
  // 130 in wave 3. The critical chance, the stacks, the force and the collision all have no effect
  // here, and the foe's full evasion does not make the card miss.
  Card(
      "config: {power: {base: 100, growth: 10}}, effects: {"
      "A: {area: {radius: 4}, damage: {amount: 1, crit: 100, stacks: {mod: mark, add: 5}}},"
      "B: {area: {radius: 4}, force: {distance: 3, direction: SourceForward}},"
      "C: {area: {radius: 4}, damage: {}, trigger: {collision: {radius: 9}}}}")
      .Cast({SkillArena::kCentre, kDefender});
  world.StepSeconds(1.2);
  EXPECT_EQ(Lost(foe), 130);
  EXPECT_THAT(foe.Position() - SkillArena::kCentre, IsNear(Vec3(0, 0, 2), 0.01f));
  EXPECT_EQ(Lost(*caster), 0);
}

TEST_F(Effects, ASummonTakesTheSideOfItsCardAndNeverComesWhileBuilding) {
  const std::string kind = arena.Define("");
  CardSkillContainer& card =
      Card(fmt::format("effects: {{A: {{spawn: {{unit: {}}}, area: {{radius: 9}}, faction: All, onHit: [B]}},"
                       "B: {{damage: {{amount: 7}}}}}}",
                       kind));
  // The card goes first to the defenders and then to the attackers. B hits the newly made unit,
  // which shows that the summon hands it on as its target.
  for (const auto& [owner, faction] : {std::pair{0, kDefender}, {1, kAttacker}}) {
    const std::size_t before = LaneUtility::GetUnitsInLane(0).size();
    card.Cast({SkillArena::kCentre, faction, static_cast<LaneId>(owner)});
    const auto units = LaneUtility::GetUnitsInLane(0);
    ASSERT_EQ(units.size(), before + 1) << "one for the whole area";
    EXPECT_EQ(units.back()->faction, faction);
    EXPECT_EQ(Lost(*units.back()), 7);
  }
  MatchContext::Current().phase = MatchPhase::Build;
  card.Cast({SkillArena::kCentre, kDefender});
  // The caster and the two summons from above; the build phase has added none.
  EXPECT_EQ(LaneUtility::GetUnitsInLane(0).size(), 3u);
}

TEST_F(Effects, ASetPrefersItsReadySkillWithTheLongestCooldownAndATarget) {
  Foe({0, 0, 30}).SetUnitHealth(600);
  SkillsContainer& set = caster->Skills();
  UnitSkillContainer& attack = Learn("", "cooldown: 1, startsReady: true");
  UnitSkillContainer& special = Learn("", "cooldown: 3");
  // The foe at 600 of 1000 does not pass the filter, so this skill has no target until the wounded
  // one appears. At exactly 50 percent that one does pass.
  UnitSkillContainer& execute = Learn("", "cooldown: 5, startsReady: true, filters: [{HpBelowPercent: 50}]");
  // It is ready and has the longest cooldown of all, but the choice below never falls on it, since
  // it has to be aimed by hand.
  UnitSkillContainer& manual =
      Learn("", "cooldown: 9, startsReady: true, targeting: {range: 99, aim: {kind: Line}}");
  Learn("", "cast: Passive");

  EXPECT_EQ(set.GetAutoAttackSkill(), &attack);
  EXPECT_EQ(set.GetAvailableActiveSkill(), &attack);
  // Special does not start ready, so it only joins the choice once its 3 seconds are over. It then
  // wins over the attack because 3 is more than 1.
  world.StepSeconds(3.2);
  EXPECT_EQ(set.GetAvailableActiveSkill(), &special);
  UnitInfo& wounded = Foe({0, 0, 40});
  wounded.SetUnitHealth(500);
  EXPECT_EQ(set.GetAvailableActiveSkill(), &execute);
  EXPECT_EQ(execute.NextTarget(false), &wounded);
  EXPECT_FALSE(execute.NextTarget(true));
  set.SetOverrideSkill(manual);
  EXPECT_TRUE(set.HasPendingManualSkill());
  set.SetOverrideSkill(nullptr);

  set.DisableSkills();
  EXPECT_FALSE(set.GetAvailableActiveSkill());
  // A reset starts the cooldown over at its full length; it does not make the skill ready. The
  // scaling then halves 3 to 1.5, and that cast goes through although the skills are disabled.
  set.ResetCoolDowns();
  EXPECT_EQ(special.RemainingCooldown, 3);
  Cast("A: {target: TargetSelf, cooldowns: {kind: Scale, amount: 0.5}}", wounded);
  EXPECT_EQ(special.RemainingCooldown, 1.5f);
}

TEST_F(Effects, AttackSpeedShortensACastAndDeathBreaksItOff) {
  caster->Stats().ApplyMod(
      arena.Make<UnitMod>("config: {duration: 99}, carrier: {stats: {attackRate: 100%}}"));
  UnitInfo& foe = Foe({0, 0, 3});
  // Doubled attack rate halves the cooldown from 6 to 3 and the cast from 2 seconds to 1. The clip
  // of 4 seconds has to fit into that 1, hence a speed of 4, and its strike at 2 comes after 0.5
  // seconds.
  UnitSkillContainer& skill = Cast("A: {damage: {amount: 1}, trigger: {animation: Strike}}", foe,
                                   "cooldown: 6, length: 2, clip: {length: 4, triggers: {Strike: 2}}");
  int finishes = 0;
  skill.SkillFinishedExecuting.Add(skill, [&finishes] { ++finishes; });
  EXPECT_EQ(skill.RemainingCooldown, 3);
  EXPECT_EQ(skill.GetAnimSpeed(), 4);
  world.StepSeconds(0.6);
  EXPECT_EQ(std::pair(Lost(foe), finishes), std::pair(1.0f, 0));
  world.StepSeconds(0.6);
  EXPECT_EQ(finishes, 1);

  // The caster dies before the strike of this second cast, so neither a hit nor a finish may be
  // added to the counts.
  skill.Cast();
  caster->DestroyUnit();
  world.StepSeconds(2);
  EXPECT_EQ(std::pair(Lost(foe), finishes), std::pair(1.0f, 1));
}

TEST_F(Effects, RangeCountsTheCastersRadiusTwiceExceptAgainstABastion) {
  UnitSkillContainer& skill = Learn("", "targeting: {range: 5}");
  // The limit is 5 for the range, 2 for the caster's radius taken twice and 1 for the foe's
  // radius, 8 in all. The height of 50 does not count. In the bastion form below the limit is 6.
  EXPECT_TRUE(skill.IsWithinAttackRange(Foe({0, 50, 7.9f})));
  EXPECT_FALSE(skill.IsWithinAttackRange(Foe({0, 0, 8.1f})));
  EXPECT_TRUE(skill.IsWithinAttackRange(99, SkillArena::kCentre + Vec3(0, 0, 5.9f), 2, true));
  EXPECT_FALSE(skill.IsWithinAttackRange(99, SkillArena::kCentre + Vec3(0, 0, 6.1f), 2, true));
}

}  // namespace
}  // namespace vorrak
