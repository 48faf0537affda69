/*
 * Plays out short fights in an arena and checks where units stand, what health they have left and
 * what the server logged. Tests spawn units from named assets, start the combat phase and then
 * step time, either for a fixed span or until a condition holds within a limit. Several spawn a
 * unit with no position, which puts it at the origin, so distances and signs of z are read from
 * there. The last tests go below whole fights, to the decision trace, the skill check and the
 * movement component.
 */
#include "hits.h"
#include "support/units/arena.h"
#include "units/ai/decision_trace.h"
#include "units/ai/skill_validator.h"
#include "units/ai/unit_ai.h"
#include "units/lanes/lane_utility.h"
#include "units/movement/unit_movement_behavior.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Joins the arena's helpers to a test fixture, so each test starts with an arena of its own.
struct Combat : testing::Test, Arena {};

TEST_F(Combat, WaitsForTheCombatPhaseThenCastsItsPassiveOnceAndAttacks) {
  UnitInfo& monk = Spawn("monk");
  UnitInfo& straw = Spawn("straw", {0, 0, 12});
  // Still before the combat phase: the monk may neither walk nor cast its passive, though a target
  // is there.
  StepSeconds(1);
  EXPECT_THAT(monk.Position(), IsNear(Vec3(), 0.1f));
  EXPECT_FALSE(monk.Mods().HasMod("tough"));

  StartCombat();
  ASSERT_TRUE(StepUntil([&] { return straw.isDead; }, 12));
  // 3.0 give or take 0.5 allows 2.5 to 3.5, so standing outside its reach fails the check.
  EXPECT_NEAR(glm::distance(monk.Position(), straw.Position()), 3.0, 0.5)
      << "it stops within its reach of 3.5";
  EXPECT_EQ(monk.Mods().GetStackCount("tough"), 1);
  EXPECT_THAT(authority.bounties, ElementsAre(Pair(0, 12)));
  EXPECT_TRUE(server.HasLogged("A passive was cast toughen"));
}

TEST_F(Combat, TracesEachSkillByItsShownName) {
  // The asset has to exist in every world before the spawn that names it.
  InEveryWorld([] {
    Assets::Provide("sparring/tracer", "{extends: sparring/swordsman, UnitAI: {tracesDecisions: true}}");
  });
  Spawn("tracer");
  UnitInfo& straw = Spawn("straw", {0, 0, 6});
  StartCombat();
  ASSERT_TRUE(StepUntil([&] { return straw.isDead; }, 20));
  EXPECT_TRUE(server.HasLogged("</color> used Sparring/slash on <color=yellow>"));
  EXPECT_TRUE(server.HasLogged("TickExecuteSkillAttackAction - Skill Sparring/slash Finished Execution"));
}

TEST_F(Combat, SurroundsATargetThatOthersAlreadyBlock) {
  UnitInfo& wall = Spawn("wall");
  std::vector<UnitInfo*> grubs;
  // All six start on one side, in a line from z 10 to z 25, so a grub at negative z must have
  // walked around the wall.
  for (int i = 0; i < 6; ++i) grubs.push_back(&Spawn("grub", {0, 0, 10 + 3.0f * i}));
  StartCombat();
  StepSeconds(12);

  int behind = 0;
  for (const UnitInfo* grub : grubs) {
    EXPECT_LT(glm::length(grub->Position()), 3.5f);
    behind += grub->Position().z < 0;
    for (const UnitInfo* other : grubs) {
      if (other != grub) EXPECT_GT(glm::distance(grub->Position(), other->Position()), 1.2f);
    }
  }
  EXPECT_GT(behind, 0);
  const float before = Hp(wall);
  StepSeconds(5);
  // Six grubs with 10 a bite every 1.2 seconds take 250 in 5 seconds. The margin of 30 is three
  // bites, as the window may cut a bite off at either end.
  EXPECT_NEAR(before - Hp(wall), 6 * 10 * 5 / 1.2, 30) << "all six bite about once a second";
}

TEST_F(Combat, StopsABlowAndAWalkWhileStunned) {
  UnitInfo& wall = Spawn("wall");
  UnitInfo& biting = Spawn("grub", {0, 0, 2.2f});
  UnitInfo& walking = Spawn("grub", {0, 0, -30});
  StartCombat();
  for (UnitInfo* grub : {&biting, &walking}) ApplyMod(*grub, "duration: 2", "status: {flags: Stun}");
  // The stun lasts 2 seconds. The place is noted at 0.3 and compared at 1.8, still inside it; the
  // next check comes at 3.8, well after it.
  StepSeconds(0.3);
  const Vec3 stunnedAt = walking.Position();
  StepSeconds(1.5);
  EXPECT_EQ(Hp(wall), 100000);
  // Compared exactly, since a stunned unit may not even drift.
  EXPECT_EQ(walking.Position(), stunnedAt);
  StepSeconds(2);
  EXPECT_LT(Hp(wall), 100000);
  EXPECT_GT(walking.Position().z, stunnedAt.z + 5);
}

TEST_F(Combat, TakesTheBastionAfterTheLastGuardianButNotAsASummon) {
  Spawn("bastion", {0, 0, -20});
  UnitInfo& post = Spawn("post");
  Spawn("grub", {0, 0, 6});
  UnitInfo& summon = Spawn("summon", {0, 0, 30}, 2);
  Spawn("bastion", {0, 0, -20}, 2);
  // The summon attacks too and has a bastion with no guardian before it, so only its being a
  // summon holds it back.
  summon.faction = UnitFaction::Attacker;
  StartCombat();
  // Leaves the guardian so little health that the grub soon kills it and the way to the bastion
  // opens within the limit.
  post.SetUnitHealth(10);
  ASSERT_TRUE(StepUntil([&] { return !authority.lanesLost.empty(); }, 20));
  EXPECT_TRUE(post.isDead);
  // Exactly one entry: the bastion near the summon was not taken.
  EXPECT_THAT(authority.lanesLost, ElementsAre(Pair(0, 2)));
  EXPECT_NEAR(summon.Position().z, 30, 0.1);
}

TEST_F(Combat, FightsAgainOnceRevived) {
  UnitInfo& swordsman = Spawn("swordsman");
  UnitAI& agent = *swordsman.GetComponent<UnitAI>();
  StartCombat();
  swordsman.DestroyUnit();
  StepSeconds(1);
  agent.StopMoving();
  EXPECT_TRUE(swordsman.isDead) << "pausing the match does not raise it";

  // Health, the unit itself and its agent are restored by separate calls, and the fight below
  // needs all three.
  swordsman.ResetHealth();
  swordsman.ServerEnableUnit();
  agent.OnUnitReset();
  EXPECT_FALSE(swordsman.isDead);
  StartBuildPhase();
  UnitInfo& straw = Spawn("straw", {0, 0, 8});
  // Clears cooldowns left from the first fight, which could use up the 4 seconds allowed below.
  swordsman.Skills().ResetCoolDowns();
  StartCombat();
  EXPECT_TRUE(StepUntil([&] { return Hp(straw) < 100; }, 4));
}

TEST_F(Combat, ObeysATargetOrAPlaceGivenFromOutside) {
  UnitInfo& swordsman = Spawn("swordsman");
  UnitInfo& near = Spawn("straw", {0, 0, 8});
  UnitInfo& far = Spawn("straw", {0, 0, -14});
  UnitAI& agent = *swordsman.GetComponent<UnitAI>();
  StartCombat();
  // The far straw stands at 14 and the near one at 8, so the agent goes for it only because it was
  // told to.
  agent.SetOverrideUnitTarget(far.View().Id());
  ASSERT_TRUE(StepUntil([&] { return Hp(far) < 100; }, 6));
  EXPECT_EQ(Hp(near), 100);

  // The place now takes over from the target given before: the unit leaves the straw and walks on.
  agent.SetOverrideLocationTarget({6, 0, -25});
  StepSeconds(6);
  EXPECT_THAT(swordsman.Position(), IsNear(Vec3(6, 0, -25), 0.6f));
}

TEST_F(Combat, TracesItsDecisionsOnlyWhenAskedAndInOneEntryAtATime) {
  UnitInfo& post = Spawn("post");
  post.assetID = "Rift_Guardian_post";
  DecisionTrace trace;
  // Not enabled yet, so this entry is dropped and not kept for a later dump.
  trace.Append("unasked");
  trace.Dump();
  EXPECT_FALSE(server.HasLogged("unasked"));

  trace.Enable(post);
  const std::string header = "<color=cyan>" + post.Host().Name() + "</color> UnitAI Log Dump";
  trace.Append("Moving.");
  trace.Append("Moving.");
  trace.Append("Arrived");
  trace.Dump();
  // The entry is "Moving." with its own full stop, and the repeat adds one more dot, hence two
  // before the line break.
  EXPECT_TRUE(server.HasLogged(header + "Moving..\nArrived")) << "a repeat adds a dot to the last entry";

  std::string entries;
  for (int i = 0; i < 71; ++i) {
    trace.Append("step {}", i);
    entries += fmt::format("{}step {}", i ? "\n" : "", i);
  }
  // No Dump was called: the 71st entry makes the trace write itself out, marked as incomplete, and
  // start empty again.
  EXPECT_TRUE(server.HasLogged(header + " (INCOMPLETE) \n" + entries));
  trace.Dump();
  EXPECT_FALSE(server.HasLogged(header + "step")) << "nothing was left over";
}

TEST_F(Combat, ASkillIsReadyOnlyOffCooldownAndWithAClearHead) {
  struct Case {
    const char* status;
    float cooldown;
    bool isReady;
  };
  // Fear does not keep a skill from being ready, while a stun, confusion or half a second of
  // cooldown does.
  for (const Case& c : std::vector<Case>{
           {"", 0, true}, {"Fear", 0, true}, {"", 0.5f, false}, {"Stun", 0, false}, {"Confuse", 0, false}}) {
    UnitInfo& swordsman = Spawn("swordsman");
    UnitSkillContainer& slash = *swordsman.Skills().GetSkillsList().at(0);
    slash.RemainingCooldown = c.cooldown;
    if (*c.status) ApplyMod(swordsman, "duration: 5", fmt::format("status: {{flags: {}}}", c.status));
    StepFrames();
    EXPECT_EQ(SkillValidator::CanExecute(slash, swordsman.Mods()), c.isReady)
        << c.status << " " << c.cooldown;
    // The ready ones come first.
    EXPECT_EQ(server.HasLogged("Skill is not valid False"), !c.isReady);
    // Removed so that the next case starts with a single swordsman.
    swordsman.Host().Destroy();
  }
}

TEST_F(Combat, WalksToAMarkerByTheMovementTree) {
  UnitInfo& post = Spawn("post");
  auto& movement = post.Host().AddComponent<UnitMovementBehavior>();
  Object listener;
  std::string events;
  movement.BeginMovement.Add(listener, [&] { events += "begin "; });
  movement.ChangeDestination.Add(listener, [&](GameObject& marker) { events += marker.Name() + " "; });
  movement.Arrived.Add(listener, [&] { events += "arrived"; });
  movement.MoveTowards(server.Build("{name: far, position: [0, 0, 40]}"));
  StepSeconds(1);
  // Given while the first walk is still under way, so the unit turns around before it reaches the
  // far marker.
  movement.MoveTowards(server.Build("{name: near, position: [5, 0, 0]}"));
  StepSeconds(4);
  // A new marker on the way reports a change of destination but no second begin, and the marker
  // given up never reports an arrival.
  EXPECT_EQ(events, "begin far near arrived");
  EXPECT_THAT(post.Position(), IsNear(Vec3(5, 0, 0), 0.5f));
}

}  // namespace
}  // namespace vorrak
