/*
 * Applies mods to one unit in a simulated arena and checks what they do to its stats, health and
 * status as time passes. A mod is given as two pieces of text, one for its lifetime and stacking
 * and one for what it carries. Stat changes can be read in the same frame, while statuses and
 * damage begin with the next one, so the tests step frames between applying and checking. The
 * fixture counts the added and removed events of that unit.
 */
#include "engine/navigation/nav_agent.h"
#include "hits.h"
#include "support/units/arena.h"
#include "units/mods/unit_status_mod.h"
#include "units/movement/unit_nav_mesh_intermediary.h"

namespace vorrak {
namespace {

using enum UnitStatusEffects;

struct Mods : testing::Test, Arena {
  UnitInfo& unit = Spawn("post");
  UnitStats& stats = unit.Stats();
  UnitModsContainer& mods = unit.Mods();
  Object listener;
  int added = 0;
  int removed = 0;

  void SetUp() override {
    mods.ModAdded.Add(listener, [this] { ++added; });
    mods.ModRemoved.Add(listener, [this] { ++removed; });
    StepFrames();
  }
  void Apply(const std::string& config, const std::string& carrier = "") { ApplyMod(unit, config, carrier); }
};

TEST_F(Mods, ChangeStatsWithinTheirLimits) {
  struct Case {
    const char* change;
    std::function<float()> read;
    float expected;
  };
  const auto maxHp = [&] { return stats.RecalculateMaxHp(); };
  const auto attack = [&] { return stats.GetAttackRateModBonus(1); };
  // Some getters return the changed value and others just the bonus: range 4 with 50% reads 6, but
  // attack power 40 with 50% reads 20 and crit chance 10 with 15 reads 15. An attack rate of 1
  // halves the interval to 1 / (1 + 1) = 0.5, and 1000 stops at the floor of 0.1. Max health stops
  // at 1 and evasion at 0, while defense may go negative. The plain defense mod shows that the
  // attack floor holds as soon as the unit has a mod of whatever kind.
  for (const Case& c :
       std::vector<Case>{{"maxHp: 20%", maxHp, 600},
                         {"maxHp: -100%", maxHp, 1},
                         {"attackRate: 1", attack, 0.5f},
                         {"attackRate: -1", attack, 2},
                         {"attackRate: 1000", attack, 0.1f},
                         {"defense: 1", [&] { return stats.GetAttackRateModBonus(0); }, 0.1f},
                         {"defense: -30", [&] { return stats.GetDefense(); }, -30},
                         {"evasion: -30", [&] { return stats.GetEvasionChance(); }, 0},
                         {"range: 50%", [&] { return stats.GetAttackRangeModBonus(4); }, 6},
                         {"attackPower: 50%", [&] { return stats.GetAttackPowerModBonus(40); }, 20},
                         {"critChance: 15", [&] { return stats.GetCritChanceModBonus(10); }, 15},
                         {"moveSpeed: -25%", [&] { return unit.NavIntermediary()->Agent().speed; }, 3}}) {
    Apply("duration: 1", fmt::format("stats: {{{}}}", c.change));
    EXPECT_FLOAT_EQ(c.read(), c.expected) << c.change;
    // Outlasts the mod's 1 second, so that no case adds to the next.
    StepSeconds(1.1);
  }
  EXPECT_EQ(unit.NavIntermediary()->Agent().speed, 4);
  EXPECT_EQ(stats.GetAttackRateModBonus(0), 0) << "no limit holds without a mod";
}

TEST_F(Mods, StackUpToTheirLimitAndRefreshOnlyWhenTheySaySo) {
  for (int i = 0; i < 4; ++i) {
    Apply("name: plain, duration: 2, maxStacks: 3", "stats: {defense: 5}");
    Apply("name: fresh, duration: 2, maxStacks: 1, refresh: true");
    StepSeconds(0.4);
  }
  // The fourth application finds three stacks and is dropped: defense is 3 * 5 = 15, and the
  // events are three for plain and one for fresh. A refresh raises no added event.
  EXPECT_EQ(mods.GetStackCount("plain"), 3);
  EXPECT_EQ(stats.GetDefense(), 15);
  EXPECT_EQ(added, 4);
  // This is 2.2 s after the start. All plain stacks end with the first one's 2 seconds, though the
  // last came at 0.8 s, while fresh was renewed at 1.2 s and runs until 3.2 s.
  StepSeconds(0.6);
  EXPECT_FALSE(mods.HasMod("plain"));
  EXPECT_TRUE(mods.HasMod("fresh"));
}

TEST_F(Mods, GiveWayOnlyToAHigherPriorityAndNeverDouble) {
  int hits = 0;
  unit.HealthChanged.Add(listener, [&] { ++hits; });
  Apply("name: curse, permanent: true, priority: 1", "stats: {defense: -1}, damage: {amount: 100}");
  // All five applications fall within one frame. The first of these replaces the priority 1 curse,
  // the next two meet maxStacks 1, and the priority 0 curse after the loop is turned away, which
  // leaves -10.
  for (int i = 0; i < 3; ++i)
    Apply("name: curse, duration: 1, priority: 2, maxStacks: 1", "stats: {defense: -10}");
  Apply("name: curse, duration: 9, priority: 0", "stats: {defense: -100}");
  EXPECT_EQ(stats.GetDefense(), -10);
  EXPECT_EQ(mods.GetStackCount("curse"), 1);
  StepFrames(2);
  EXPECT_EQ(Hp(unit), 500) << "the replaced mod had not started, and never does";
  EXPECT_EQ(hits, 0);
}

TEST_F(Mods, EndAtOnceWhenRemovedAndMayRestartBeforeTheyLeave) {
  const std::string config = "name: daze, duration: 5", carrier = "status: {flags: Stun}";
  Apply(config, carrier);
  EXPECT_EQ(mods.GetStatusEffects(), None) << "until the next frame";
  StepFrames();
  mods.Remove("daze");
  // Removal ends the status at once, but the entry stays in the container until a later frame.
  // Applying the mod again in that gap must give one working stack.
  EXPECT_EQ(mods.GetStatusEffects(), None);
  EXPECT_TRUE(mods.HasMod("daze"));

  Apply(config, carrier);
  StepFrames(2);
  EXPECT_EQ(mods.GetStatusEffects(), Stun);
  EXPECT_EQ(mods.GetStackCount("daze"), 1);

  // Counting starts afresh here, so the 2 below comes from this one Remove and the frame after it.
  removed = 0;
  mods.Remove("daze");
  StepFrames();
  EXPECT_FALSE(mods.HasMod("daze"));
  EXPECT_EQ(removed, 2);
}

TEST_F(Mods, TickAnAmountFixedAtTheStartTimesThePresentStacks) {
  const auto poison = MakeMod("duration: 2.4", "damage: {amount: 10, percentOfHp: true, every: 1}");
  // The factor stretches the duration to 2.4 * 1.5 = 3.6 s, which gives ticks at 0, 1, 2 and 3 s.
  stats.ApplyMod(poison, 1.5f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Hp(unit), 450);
  // The first tick took 10% of 500, and 50 stays the amount although max health now doubles. Three
  // ticks of two stacks take 3 * 2 * 50 = 300, so 450 becomes 150.
  stats.ApplyMod(poison);
  Apply("duration: 9", "stats: {maxHp: 100%}");
  StepSeconds(6);
  EXPECT_FLOAT_EQ(Hp(unit), 150) << "three more ticks of two stacks in 3.6 s";

  // Without an interval the heal acts once, however long the mod lasts.
  Apply("duration: 3", "heal: {amount: 25}");
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Hp(unit), 175);

  // Even a duration of 0 lets the damage land once.
  Apply("duration: 0", "damage: {amount: 999}");
  StepSeconds(1);
  EXPECT_TRUE(unit.isDead);
  EXPECT_TRUE(authority.bounties.empty());
}

TEST_F(Mods, HoldAStatusForItsOwnLength) {
  Apply("duration: 5", "status: {flags: Stun, length: 1.5}");
  Apply("duration: 3", "status: {flags: Confuse}");
  StepSeconds(1.4);
  EXPECT_EQ(mods.GetStatusEffects(), Stun | Confuse);
  StepSeconds(0.3);
  EXPECT_EQ(mods.GetStatusEffects(), Confuse);
  StepSeconds(1.5);
  EXPECT_EQ(mods.GetStatusEffects(), None);
  // The mod that carried Stun is still there at 3.2 s of its 5, though its status ended at 1.5 s.
  // Confuse has no length of its own and left with its mod.
  EXPECT_EQ(mods.Count(), 1);
}

TEST_F(Mods, SpareBossesAndTheImmune) {
  UnitInfo& boss = Spawn("Great_BOSS", {0, 0, 20});
  ApplyMod(boss, "duration: 5, ignoreBosses: true", "stats: {defense: -50}");
  // A boss shrugs off the stun but still takes the stat change of the same mod.
  ApplyMod(boss, "duration: 5", "status: {flags: Stun}, stats: {defense: -5}");
  Apply("duration: 5", "status: {flags: ModImmune}");
  // The immunity is a status too, so it needs this frame before it can turn the late mod away.
  StepFrames();
  Apply("name: late, duration: 5");
  EXPECT_EQ(boss.Stats().GetDefense(), -5);
  EXPECT_EQ(boss.Mods().GetStatusEffects(), None);
  EXPECT_FALSE(mods.HasMod("late"));
}

}  // namespace
}  // namespace vorrak
