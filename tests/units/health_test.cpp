/*
 * Runs units through damage, healing, death, rewards and knockback, and reads the outcome from the
 * units and from what the arena's authority has recorded. One table feeds the damage formula
 * directly; the other tests act on units spawned in an arena, with grub as the usual aggressor and
 * post as the usual victim. A death passes through events, bounties, loss counts and a delayed
 * removal, so several tests let time pass before they look.
 */
#include "hits.h"
#include "support/units/arena.h"
#include "units/health_calculator.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {
namespace {

using enum ElementType;
using testing::ElementsAre;
using testing::Pair;

TEST(HealthCalculator, WeighsDamageByElementAndDefence) {
  struct Case {
    float amount;
    ElementType attack;
    float defense;
    ElementType defenseType;
    float expected;
  };
  // Elements shift the damage by a tenth: 100 Magical does 110 to Physical, 100 Physical does 90
  // to Magical, and an Undefined attack on Magical stays at 100. Defence below zero raises the
  // damage, while a negative amount ends at 0 instead of healing.
  for (const Case& c : {Case{100, Physical, 0, Physical, 100},
                        {100, Physical, 0, Magical, 90},
                        {100, Magical, 0, Technological, 90},
                        {100, Technological, 0, Physical, 90},
                        {100, Magical, 0, Physical, 110},
                        {100, Undefined, 0, Magical, 100},
                        {100, Physical, 100, Undefined, 55.27f},
                        {2100, Undefined, 2400, Undefined, 100},
                        {100, Undefined, -5000, Undefined, 1089.9f},
                        {-5, Physical, 0, Physical, 0}}) {
    EXPECT_NEAR(HealthCalculator::Damage(c.amount, c.attack, c.defense, c.defenseType), c.expected, 0.1)
        << EnumName(c.attack) << " against " << EnumName(c.defenseType) << " with " << c.defense;
  }
}

struct Health : testing::Test, Arena {
  UnitInfo& grub = Spawn("grub", {0, 0, 20});
  UnitInfo& post = Spawn("post");

  // Lets the two spawned units run before a test touches them.
  void SetUp() override { StepFrames(); }
};

TEST_F(Health, DoublesCriticalHitsAndIgnoresAShareOfDefence) {
  EXPECT_FLOAT_EQ(Strike(grub, post, {.amount = 50, .element = Physical, .isCritical = true}).ActionAmount,
                  100);
  EXPECT_FLOAT_EQ(Hp(post), 400);

  post.Data().defense = 300;
  // Half of the 300 is ignored, which lets 40.35 of 100 through. A share of 150 counts as the
  // whole defence: taken literally it would turn the defence negative and push the damage above
  // 100.
  EXPECT_NEAR(Strike(grub, post, {.amount = 100, .ignoreDefense = 50}).ActionAmount, 40.35, 0.01);
  EXPECT_FLOAT_EQ(Strike(grub, post, {.amount = 100, .ignoreDefense = 150}).ActionAmount, 100);
}

TEST_F(Health, NamesTheAggressorOfHitsThatDoNothing) {
  int attacks = 0;
  // Counts a call just when grub is named as the aggressor, so the 2 at the end means that both
  // the evaded hit and the immune one reported it.
  post.AttackedByOtherUnit.Add(post, [&](UnitInfo&, UnitInfo& aggressor) { attacks += &aggressor == &grub; });
  EXPECT_TRUE(Strike(grub, post, {.amount = 50, .isEvaded = true}).IsMiss);
  EXPECT_EQ(authority.evasionsShown, 1);

  ApplyMod(post, "duration: 5", "status: {flags: DmgImmune}");
  // The immunity gets a step to take hold before the fatal hit lands.
  StepFrames();
  EXPECT_FALSE(Strike(grub, post, kFatalHit).IsTargetDead);
  EXPECT_EQ(Hp(post), 500);
  EXPECT_EQ(attacks, 2);
}

TEST_F(Health, HealsOnlyTheLivingAndNeverPastTheMaximum) {
  post.SetUnitHealth(400);
  ApplyMod(post, "duration: 5", "stats: {healing: 50%}");
  // With its first flag set and the healing mod on, a heal of 10 brings 30, from 400 to 430. The
  // next heal overshoots and stops at 500.
  EXPECT_FLOAT_EQ(post.Heal(10, true, false).ActionAmount, 30);
  EXPECT_FLOAT_EQ(Hp(post), 430);
  post.Heal(1000, false, false);
  EXPECT_FLOAT_EQ(Hp(post), 500);
  EXPECT_TRUE(post.Heal(1, false, false).IsHealed) << "follow-up effects rely on this at full health";

  // One target is immune and the other dead. Both refuse the heal, and their health stays at 1 and
  // 0.
  grub.SetUnitHealth(1);
  ApplyMod(grub, "duration: 5", "status: {flags: HealImmune}");
  StepFrames();
  post.DestroyUnit();
  for (UnitInfo* unit : {&grub, &post}) EXPECT_FALSE(unit->Heal(50, false, false).IsHealed);
  EXPECT_EQ(Hp(grub), 1);
  EXPECT_EQ(Hp(post), 0);
}

TEST_F(Health, SettlesAKillInOrderAndOnlyOnce) {
  std::vector<std::string> events;
  Object listener;
  const auto note = [&](auto& event, std::string name) {
    // The name is captured by copy, since the parameter is gone by the time an event fires.
    event.Add(listener, [&, name] { events.push_back(name); });
  };
  note(post.AttackedByOtherUnit, "attacked");
  note(post.HealthChanged, "health");
  note(post.UnitDefeated, "defeated");
  note(post.EnabledStateChange, "disabled");
  EXPECT_TRUE(Strike(grub, post, kFatalHit).IsTargetDead);
  // Health and defeated are raised a second time after the unit is disabled, so a listener has to
  // cope with the repeat. The bounty and the loss still count once, even after another fatal
  // strike and a DestroyUnit.
  EXPECT_THAT(events, ElementsAre("attacked", "health", "defeated", "disabled", "health", "defeated"));

  Strike(grub, post, kFatalHit);
  post.DestroyUnit();
  StepSeconds(1);
  EXPECT_THAT(authority.bounties, ElementsAre(Pair(0, 15)));
  EXPECT_EQ(authority.players[0].unitsLost, 1);
}

TEST_F(Health, KeepsFallenGuardiansAndRemovesOtherUnits) {
  // Handles instead of references, because two of these units are removed during the test and a
  // handle then turns false.
  const Handle<UnitInfo> attacker = grub, summon = Spawn("summon", {5, 0, 0}), guardian = post;
  for (const auto& unit : {attacker, summon, guardian}) unit->DestroyUnit();
  StepSeconds(4.5);
  EXPECT_TRUE(attacker && summon && attacker->isDead);
  StepSeconds(1);
  EXPECT_THAT(LaneUtility::GetUnitsInLane(0), ElementsAre(guardian));
  EXPECT_TRUE(guardian->isDead);

  // Brought back this way, the guardian can fall anew and is counted again. The attacker's death
  // is no loss to the player, which makes 1 + 2 = 3.
  guardian->ResetHealth();
  guardian->ServerEnableUnit();
  EXPECT_TRUE(guardian->IsAlive());
  guardian->DestroyUnit();
  StepSeconds(1);
  EXPECT_EQ(authority.players[0].unitsLost, 3) << "the summon, and the guardian twice";
}

TEST_F(Health, PaysBountiesByWhoKilledWhom) {
  struct Case {
    const char* victim;
    LaneId victimLane;
    LaneId killerLane;
    std::map<int, int> expected;
  };
  // Lanes 0 and 2 act as one side, 1 and 3 as the other. A grub in lane 2 killed from lane 0 pays
  // lane 2, but killed from lane 1 it pays lane 1. The boss, and a champion felled by the other
  // side, pay both lanes of that side: a champion of lane 1 killed from 2 brings 40 to 0 and 40 to
  // 2.
  for (const Case& c : std::vector<Case>{{"grub", 2, 2, {{2, 12}}},  // 12.5 rounds to even
                                         {"grub", 2, 0, {{2, 12}}},
                                         {"grub", 2, 1, {{1, 12}}},
                                         {"grub", 1, kNoLane, {}},
                                         {"Great_BOSS", 0, 3, {{1, 125}, {3, 125}}},
                                         {"post", 1, 0, {{0, 15}}},
                                         {"champion", 1, 2, {{0, 40}, {2, 40}}},
                                         {"champion", 3, 3, {}},  // the void of its own lane
                                         {"champion", 3, 1, {}},
                                         {"champion", 0, kNoLane, {}}}) {
    authority.bounties.clear();
    Spawn(c.victim, {5, 0, 5}, c.victimLane).KilledByPlayerInLane(c.killerLane, false);
    EXPECT_EQ(authority.bounties, c.expected) << c.victim << " killed by lane " << int{c.killerLane};
  }
  // These counters run on across the cases, unlike the bounties. Four champions fell, and the one
  // killed from lane 2 gives player 2 a kill.
  EXPECT_EQ(authority.heroDeathsReported, 4);
  EXPECT_EQ(authority.players[2].heroKills, 1);
  EXPECT_EQ(authority.players[1].heroKills + authority.players[3].heroKills, 0);
}

TEST_F(Health, CountsAHeroFelledByAModAsFallenAndPaysNoOne) {
  UnitInfo& champion = Spawn("champion", {5, 0, 5}, 1);
  StepFrames();
  // The damage comes from a mod and not from a strike, so there is no killer to pay, yet the death
  // is counted.
  ApplyMod(champion, "duration: 0", "damage: {amount: 99999}");
  StepSeconds(1);
  EXPECT_TRUE(champion.isDead);
  EXPECT_EQ(authority.players[1].heroDeaths, 1);
  EXPECT_EQ(authority.heroDeathsReported, 1);
  EXPECT_TRUE(authority.bounties.empty());
}

TEST_F(Health, LosesALaneOnceToEveryAttackerInItTheFallenToo) {
  UnitInfo& bastion = Spawn("bastion", {0, 0, -40});
  Spawn("grub", {5, 0, 20});
  Spawn("grub", {-5, 0, 20}).DestroyUnit();
  StepFrames();

  Strike(grub, bastion, kFatalHit);
  bastion.DestroyUnit();
  bastion.DestroyUnit();
  // The grub destroyed beforehand still lies in the lane and counts, so 3 attackers times 2 make
  // 6. The two later DestroyUnit calls add no second loss.
  EXPECT_THAT(authority.lanesLost, ElementsAre(Pair(0, 6))) << "three attackers of tier 2";
  EXPECT_EQ(LaneUtility::HowManyUnitsOfFaction(UnitFaction::Attacker, 0), 0);
  EXPECT_TRUE(post.IsAlive());
}

TEST_F(Health, RemovesAtOnceAUnitHeldOutsideANumberedLane) {
  GameObject& stray = GameObject::Create("Stray Lane");
  // The new ancestors carry no lane number. The guardian is then neither kept as a fallen one nor
  // counted as lost, although it was spawned in lane 0.
  post.Host().SetParent(GameObject::Create("Units", stray));
  const Handle<UnitInfo> guardian = post;
  guardian->DestroyUnit();
  StepFrames(2);
  EXPECT_FALSE(guardian);
  StepSeconds(1);
  EXPECT_EQ(authority.players[0].unitsLost, 0);
}

TEST_F(Health, PushesAUnitAsFarAsItsResistanceAndTheGroundAllow) {
  UnitInfo& boss = Spawn("Great_BOSS", {0, 0, -20});
  StepFrames(2);
  int finished = 0;
  const Callback<> count(post, [&] { ++finished; });
  boss.Knockback(kForward, 8, 1, false, false, count);
  boss.Knockback(kRight, 8, 1, false, true, count);
  post.Knockback(kRight, 15, 0.5f, false, false, count);
  grub.Data().knockbackResistance = 1;
  grub.Knockback(kRight, 5, 0.5f, false, false, count);
  StepSeconds(0.6);

  // The boss covers 4 of the 8 it is pushed, and the second push, to the right, does not move it
  // off its line. The post gets about 10 of its 15, and a resistance of 1 holds the grub in place.
  EXPECT_THAT(boss.Position(), IsNear(Vec3(0, 0, -16), 0.3f));
  EXPECT_THAT(post.Position(), IsNear(Vec3(10, 0, 0), 0.7f));
  EXPECT_THAT(grub.Position(), IsNear(Vec3(0, 0, 20), 0.1f));
  EXPECT_EQ(finished, 2);

  // A cancelled push counts as finished: the callback runs and takes the count from 2 to 3.
  boss.Knockback(kForward, 10, 10, false, true, count);
  boss.CancelKnockback();
  StepFrames(2);
  EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace vorrak
