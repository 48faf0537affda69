/*
 * Runs a server and two clients over a delayed network and checks that the clients' copies of
 * units end up like the server's. Movement travels as records of changed fields, and health goes
 * to those who watch the lane. Clients also predict hits and pushes, which the server's state
 * later confirms or overrides. Most checks therefore act on the server's unit, step long enough
 * for messages to arrive, and then look at the copies; code that must run as a client goes through
 * In.
 */
#include "hits.h"
#include "support/units/arena.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/looks/unit_animator.h"
#include "units/movement/unit_movement_smoother.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::Pair;

std::vector<std::pair<MoveData, int>> FieldsOf(std::optional<BitStream> record) {
  std::vector<std::pair<MoveData, int>> fields;
  // A record is a run of tag and 16-bit value pairs closed by FINISHED. Without a record nothing
  // is read and the list stays empty.
  for (MoveData tag; record && (tag = record->Read<MoveData>()) != MoveData::FINISHED;) {
    fields.emplace_back(tag, record->Read<std::int16_t>());
  }
  return fields;
}

TEST(SendRateData, SendsEverythingTwiceAndThenOnlyChanges) {
  SendRateData observer(10, 0);
  MoveState state{.position = {1.239f, 0, -1.239f}, .velocity = Vec3(0, 0, 4), .yaw = 90};
  // The full state of seven fields goes out twice, so one lost record does no harm. After that an
  // unchanged state gives no record at all.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(FieldsOf(observer.NextRecord(state, 0)).size(), 7u);
  EXPECT_FALSE(observer.NextRecord(state, 0));

  state.position = {-1.239f, 0, 400};
  // Values travel as whole hundredths, cut toward zero: -1.239 becomes -123. 400 would be 40000
  // and is held at the 16-bit limit of 32767. The height did not change and is left out.
  EXPECT_THAT(FieldsOf(observer.NextRecord(state, 0)),
              ElementsAre(Pair(MoveData::PosX, -123), Pair(MoveData::PosZ, 32767)));

  observer.SetNewSendRate(1);
  EXPECT_FALSE(observer.CanSendHealthSync());
  // A new rate starts again with full records, although the state is the same as before.
  EXPECT_EQ(FieldsOf(observer.NextRecord(state, 0)).size(), 7u);
  EXPECT_FALSE(observer.TickSent(0.9));
  EXPECT_TRUE(observer.TickSent(1.1));
  observer.SetNewSendRate(0);
  // A rate of 0 sends nothing, however much time goes by.
  EXPECT_FALSE(observer.TickSent(1e6));
}

struct Replication : testing::Test, Arena {
  // Copies run 0.03 to 0.07 s behind, and records may overtake one another.
  Replication() : Arena(2) { network.SetDelay(0.03, 0.07); }

  void ExpectCopiesMatch(const UnitInfo& unit) {
    for (int client : {0, 1}) {
      SCOPED_TRACE(fmt::format("{} on client {}", unit.assetID, client));
      const UnitInfo& copy = Copy(client, unit);
      EXPECT_FLOAT_EQ(Hp(copy), Hp(unit));
      // Positions are sent in hundredths, so a copy can't match exactly; health and death must.
      EXPECT_THAT(copy.Position(), IsNear(unit.Position(), 0.03f));
      EXPECT_EQ(copy.isDead, unit.isDead);
    }
  }
};

TEST_F(Replication, EndsABattleWithTheSameStateEverywhere) {
  std::vector<UnitInfo*> guardians{&Spawn("swordsman", {-3, 0, -10}), &Spawn("monk", {3, 0, -10}),
                                   &Spawn("bouncer", {0, 0, -7}), &Spawn("post", {0, 0, 14})};
  Spawn("champion", {0, 0, -45});
  // Ids instead of references, because the grubs are gone by the time they are looked up.
  std::vector<ViewId> grubs;
  for (int i = 0; i < 6; ++i) {
    UnitInfo& grub = Spawn("grub", {-7.5f + 3 * i, 0, 20});
    ApplyMod(grub, "duration: 4", "damage: {amount: 3, every: 1}, stats: {moveSpeed: -20%}");
    grubs.push_back(grub.View().Id());
  }
  StartCombat();
  guardians.back()->SetUnitHealth(10);
  ASSERT_TRUE(StepUntil([] { return LaneUtility::HowManyVoidLeftOnLane(0, false) == 0; }, 60));
  StepSeconds(6);

  EXPECT_TRUE(guardians.back()->isDead);
  // Six grubs at 12 and a further 15 make 87, all under lane 0.
  EXPECT_THAT(authority.bounties, ElementsAre(Pair(0, 6 * 12 + 15)));
  for (const UnitInfo* guardian : guardians) ExpectCopiesMatch(*guardian);
  for (int client : {0, 1}) {
    EXPECT_EQ(Presenter(client).voidDeaths, 6);
    for (const ViewId grub : grubs) EXPECT_FALSE(Copy(client, grub));
  }
}

TEST_F(Replication, PredictsEachHitOnceWithTheServersRolls) {
  Spawn("champion", {0, 0, -45});
  StartCombat();
  Spawn("swordsman");
  UnitInfo& boss = Spawn("Great_BOSS", {0, 0, 2.2f});
  StepFrames();
  Object listener;
  std::vector<int> hits;
  // Records each change as new health minus old, so a drop from 480 to 460 is stored as -20. The
  // lambda keeps the last health itself, which is why it is mutable.
  boss.HealthChanged.Add(
      listener, [&, last = Hp(boss)]() mutable { hits.push_back(Hp(boss) - std::exchange(last, Hp(boss))); });
  for (int frame = 0; frame < 900 && hits.size() < 20; ++frame) {
    StepFrames();
    // Checked after every frame: a copy may lag behind the server's health but must not fall below
    // it.
    for (int client : {0, 1}) ASSERT_GE(Hp(Copy(client, boss)), Hp(boss));
  }
  StepSeconds(0.3);
  EXPECT_THAT(hits, testing::IsSupersetOf({-20, -40}));
  // Comparing whole lists catches a number that is shown twice, missing, out of order or rolled
  // differently from the server's.
  for (int client : {0, 1}) EXPECT_EQ(Presenter(client).numbers, hits);
}

// Lanes stand side by side, so a number over a far lane would float at the edge of the view.
TEST_F(Replication, ShowsTheNumbersOfALanesHitsOnlyToTheClientsWatchingIt) {
  Presenter(1).watchedLane = 1;
  Spawn("swordsman", {0, 0, -2}, 1);
  UnitInfo& grub = Spawn("grub", {0, 0, 2}, 1);
  StartCombat();
  // Waits for a real hit first; otherwise the empty list of client 0 would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return Hp(grub) < grub.Stats().RecalculateMaxHp(); }, 20));
  StepSeconds(0.5);
  EXPECT_THAT(Presenter(0).numbers, testing::IsEmpty()) << "watching lane 0";
  EXPECT_THAT(Presenter(1).numbers, testing::Not(testing::IsEmpty())) << "watching lane 1";
}

TEST_F(Replication, ShowsAWalkAsASteadyGlide) {
  Spawn("wall", {0, 0, -20});
  UnitInfo& grub = Spawn("grub", {0, 0, 20});
  const UnitInfo& copy = Copy(0, grub);
  StepSeconds(1);
  StartCombat();
  StepSeconds(1.5);
  EXPECT_TRUE(In(*clients[0], [&] { return copy.Animator().CurrentStateInfo().IsName("ForwardSpeed"); }));

  // The distance covered in one frame at speed 5.
  const float stride = 5 * frameSeconds;
  int stumbles = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const Vec3 before = copy.Position();
    StepFrames();
    const float step = glm::distance(before, copy.Position());
    ASSERT_LE(step, stride * 1.2f) << "frame " << frame;
    // Slow frames count in the first 120 alone, so a grub that comes to a halt later is not taken
    // for a stumble.
    stumbles += frame < 120 && step < stride / 2;
  }
  EXPECT_LE(stumbles, 2) << "only a record later than any before may leave it waiting for a frame";
  ExpectCopiesMatch(grub);
}

TEST_F(Replication, KeepsAnUnchangedFieldFromARecordThatWasNotApplied) {
  UnitInfo& post = Spawn("post");
  StepSeconds(1);
  UnitMovementSmoother& smoother = *Copy(0, post).Smoother();
  // While the smoother is off, the record with x = 4 arrives but is not applied. The later move
  // changes z alone, so x is not sent again, and the copy must have kept it from the earlier
  // record or it would stay at x = 0.
  In(*clients[0], [&] { smoother.SetEnabled(false); });
  post.Host().SetPosition({4, 0, 0});
  StepSeconds(1);
  In(*clients[0], [&] { smoother.SetEnabled(true); });
  post.Host().SetPosition({4, 0, 3});
  StepSeconds(1);
  ExpectCopiesMatch(post);
}

TEST_F(Replication, PlaysAPushAndGivesUpOnOneThatTheServerIgnored) {
  Spawn("bouncer");
  UnitInfo& straw = Spawn("straw", {0, 0, 2.2f});
  StartCombat();
  StepSeconds(2);
  EXPECT_NEAR(straw.Position().z, 8.2, 0.3);
  ExpectCopiesMatch(straw);

  // Just this client plays the push. The server moves the unit elsewhere, and the copy has to end
  // there.
  In(*clients[0], [&] { Copy(0, straw).Knockback(kRight, 5, 0.3f, true, false); });
  straw.Host().SetPosition({-4, 0, 15});
  StepSeconds(2);
  ExpectCopiesMatch(straw);
}

TEST_F(Replication, SendsHealthOnlyToWatchersAndRepairsAFalseDeath) {
  Spawn("wall", {}, 1);
  UnitInfo& grub = Spawn("grub", {0, 0, 2.2f}, 1);
  StepSeconds(0.5);
  grub.SetUnitHealth(70);
  StepSeconds(0.5);
  // No client watches lane 1 here, so the copy still shows the old health until its send rate is
  // raised.
  EXPECT_EQ(Hp(Copy(0, grub)), 100);
  In(*clients[0], [&] { Copy(0, grub).Smoother()->SetPlayerSendRate(kUnitSendRateForObservedLane); });
  StepSeconds(1);
  EXPECT_EQ(Hp(Copy(0, grub)), 70);

  Object listener;
  Copy(0, grub).UnitDefeated.Add(listener, [] { ADD_FAILURE() << "a prediction decides no death"; });
  // The predicted hit takes the copy to 0 health but must not raise its defeat; the server's 70
  // then comes back.
  In(*clients[0], [&] { Strike(Copy(0, grub), Copy(0, grub), {.amount = 999, .isDummy = true}); });
  EXPECT_EQ(Hp(Copy(0, grub)), 0);
  StartCombat();
  StepSeconds(0.5);
  EXPECT_EQ(Hp(Copy(0, grub)), 70);
}

TEST_F(Replication, RefusesTheServersCallsFromAClient) {
  UnitInfo& grub = Spawn("grub");
  StepSeconds(0.5);
  In(*clients[1], [&] {
    NetworkView& view = Copy(1, grub).View();
    view.Call("SetUnitHealthCallback", To::Others, 0.0f, false, false);
    view.Call("ChangeFactionOnClients", To::Server, UnitFaction::Defender);
    view.Call("CastSkillCallback", To::Server, "bite", 1, view.Id());
    view.Call("StartUnitAnimationCallback", To::Server, "Death1", 1.0f);
  });
  StepSeconds(1);
  for (const char* call : {"SetUnitHealthCallback", "ChangeFactionOnClients", "CastSkillCallback",
                           "StartUnitAnimationCallback"}) {
    // The logged errors show that the calls reached the server and were refused, not merely lost
    // on the way.
    EXPECT_TRUE(server.TakeError(call));
  }
  EXPECT_EQ(Hp(grub), 100);
  EXPECT_EQ(grub.faction, UnitFaction::Attacker);
  ExpectCopiesMatch(grub);
}

}  // namespace
}  // namespace vorrak
