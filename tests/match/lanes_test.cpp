/*
 * Checks the lanes themselves: where they stand, which units they hold, what they conclude from
 * those units and how waves enter them. The Lanes fixture builds a client's lanes in a single
 * world without a match, and its tests add units to lane 0 and ask that lane about them. The tests
 * of entering waves need the phases, so they run a whole match and read the positions on the
 * server. The endless wave list and the text of the guardian usage are tried on bare objects.
 */
#include "match/lanes/anchor.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "match/lanes/lane_life.h"
#include "match/lanes/lane_spawner.h"
#include "match/lanes/lane_switch_controller.h"
#include "match/lanes/player_lane_identity.h"
#include "match/lanes/unit_combat_spawner.h"
#include "match/match_fixture.h"
#include "match/protocol/guardian_match_usage.h"

namespace vorrak {
namespace {

using enum UnitFaction;
using testing::ElementsAre;

// A client's six lanes.
class Lanes : public testing::Test {
 protected:
  // The lanes are made in the constructor's body, when the world that has to hold them has already
  // been built as a member.
  Lanes() { Instantiate(Template("maps/causeway_spawner")).GetComponent<LaneSpawner>()->Spawn(3, 6); }

  // Places a unit in lane 0 at a point given in the lane's own coordinates. The path decides
  // whether it is a void unit: "void/void_grub" contains the word, while "guardian_zuvodiv" does
  // not, as its letters run v, o, d. Each unit gets a view id of its own, from 101 upwards.
  UnitInfo& Add(const std::string& path, UnitFaction faction, Vec3 local = {}) {
    const UnitSpawn spawn{.position = Own().LaneObj->TransformPoint(local),
                          .faction = faction,
                          .isVoid = Contains(path, "void")};
    return InstantiateUnit(*Template("units/" + path).Prototype().GetComponent<UnitInfo>(), spawn,
                           {++lastViewId});
  }
  static Lane& Own() { return *LaneUtility::Get(0); }

  TestWorld world{{.omitsClientData = true}};
  int lastViewId = 100;
};

TEST_F(Lanes, StandOnAClientExactlyWhereTheServerHasThem) {
  const GameObject& map = Template("maps/causeway").Prototype();
  for (LaneId id = 0; id < kMaxLanes; ++id) {
    const Lane& lane = *LaneUtility::Get(id);
    // The lanes made by the spawner are matched by name with those in the map, so the names have
    // to agree as well as the places.
    const GameObject& onServer = *map.FindChild(lane.LaneObj->Name());
    EXPECT_THAT(lane.BastionPoint->Position(), IsNear(onServer.TransformPoint({0, 0, -90}), 0.001f))
        << int{id};
    EXPECT_EQ(LaneUtility::WhatLaneIsThisIn(lane.BastionPoint->Position()), id);
  }
}

TEST_F(Lanes, KnowWhenTheyLeakAndWhenTheirWaveIsDead) {
  Add("guardians/guardian_zuvodiv", Defender);
  UnitInfo& grub = Add("void/void_grub", Attacker);
  // The zuvodiv does not count as a defence: with a living attacker and no other defender, the
  // lane has leaked.
  EXPECT_TRUE(Own().Leaked());
  EXPECT_FALSE(Own().IsWaveDead());

  // Dead but still in the lane's list, so the lane has to go by health and not by mere presence.
  grub.Stats().SetCurrentHp(0);
  Add("guardians/guardian_delta_watch", Attacker);
  EXPECT_TRUE(Own().IsLeaking());
  EXPECT_FALSE(Own().Leaked()) << "a hero is no leak";
  EXPECT_TRUE(Own().IsWaveDead());

  Add("guardians/guardian_delta_watch", Defender);
  EXPECT_FALSE(Own().IsLeaking());
  EXPECT_FALSE(Own().IsWaveDead()) << "two heroes are still fighting";

  grub.Host().DestroyNow();
  // The zuvodiv and the two heroes. Destroying the grub takes it off the list without a call to
  // Remove.
  EXPECT_EQ(Own().UnitCollection.Length(), 3);
}

TEST_F(Lanes, ListTheirWaveAttackersInTheOrderTheyCame) {
  UnitInfo& first = Add("void/void_grub", Attacker);
  Add("guardians/guardian_zuvodiv", Defender);
  UnitInfo& second = Add("void/void_grub", Attacker);
  UnitInfo& third = Add("void/void_grub", Attacker);
  const auto listed = [] {
    std::vector<const UnitInfo*> units;
    for (const Handle<UnitInfo>& unit : Own().UnitCollection.GetWaveAttackers()) units.push_back(unit.Get());
    return units;
  };
  EXPECT_THAT(listed(), ElementsAre(&first, &second, &third));

  // The two ways out of the list: the second grub is destroyed, while the first is taken off and
  // goes on existing.
  second.Host().DestroyNow();
  Own().UnitCollection.Remove(first);
  EXPECT_THAT(listed(), ElementsAre(&third));
}

TEST_F(Lanes, FocusOnTheFightOrElseOnHome) {
  const auto at = [](float z) { return IsNear(Own().LaneObj->TransformPoint({0, 0, z}), 0.001f); };
  Add("guardians/guardian_zuvodiv", Defender, {0, 0, -90});
  EXPECT_THAT(Own().GetAverageUnitPosition(), IsNear(Own().Anchor->GetHomePosition(), 0.001f));
  // Home is moved to -30 so that the expected places below are simple sums.
  Own().Anchor->HomePositionTransform->SetPosition(Own().LaneObj->TransformPoint({0, 0, -30}));

  UnitInfo& grub = Add("void/void_grub", Attacker, {0, 0, -10});
  // Halfway between the grub at -10 and home at -30. With the grub past home, at -50, the mean
  // would be -40, but the focus stays close to home.
  EXPECT_THAT(Own().GetAverageUnitPosition(), at(-20));
  grub.Host().SetLocalPosition({0, 0, -50});
  EXPECT_THAT(Own().GetAverageUnitPosition(), at(-29)) << "leaning back once they are through";
  Add("guardians/guardian_bulwark_1", Defender, {0, 0, -40});
  // With a guardian in the fight, home no longer counts: the mean of -50 and -40 is -45.
  EXPECT_THAT(Own().GetAverageUnitPosition(), at(-45));

  // The timers belong to the caller and carry over from one call to the next. No time passes
  // between these three calls, yet their answers differ, so their order matters.
  Lane::SampleTimers timers;
  EXPECT_THAT(Own().GetAverageUnitPositionWithDelay(timers), at(-30)) << "only noted at first";
  EXPECT_THAT(Own().GetAverageUnitPositionWithDelay(timers), at(-45));
  EXPECT_THAT(Own().GetAverageUnitPositionWithDelay(timers), at(-30));
}

TEST_F(Lanes, MeasureTheirLifeByTheirGuardiansAlone) {
  const auto life = [] { return MatchLaneLifeCalculator::CalculateHpStatsForLane(Own().UnitCollection); };
  Add("guardians/guardian_zuvodiv", Defender);
  Add("void/void_grub", Attacker);
  // With no guardian there is nothing to measure, and the life is not a number. It is written and
  // read back here because that value has to survive the trip to a client.
  EXPECT_TRUE(std::isnan(BitStream::Of(LaneLife{0, life()}).Read<LaneLife>().Life));

  UnitInfo& hurt = Add("guardians/guardian_bulwark_1", Defender);
  Add("guardians/guardian_bulwark_1", Defender);
  // One guardian at half and one at full health: (0.5 + 1) / 2 = 0.75. Once the hurt one is
  // disabled it adds nothing but still counts in the divisor: (0 + 1) / 2 = 0.5.
  hurt.Stats().SetCurrentHp(hurt.Stats().RecalculateMaxHp() / 2);
  EXPECT_FLOAT_EQ(life(), 0.75f);
  hurt.SetEnabled(false);
  EXPECT_FLOAT_EQ(life(), 0.5f);
}

TEST_F(Lanes, ReportASwitchAFrameLaterUnlessItIsFrozen) {
  auto& controller = GameObject::Create("Switch").AddComponent<LaneSwitchController>();
  std::vector<int> reported;
  controller.TransitionToLaneFinishEvent.Add(world, [&](LaneId lane) { reported.push_back(lane); });
  controller.TransitionToLane(2);
  // Freezing drops the switch to lane 2 that is under way, but does not block the later one to
  // lane 4, which alone is reported.
  controller.FreezeTransitionToLane();
  controller.TransitionToLane(4);
  EXPECT_TRUE(reported.empty());
  world.StepFrames(2);
  EXPECT_THAT(reported, ElementsAre(4));
}

TEST(Waves, EnterInFormationAcrossTheRiftOfEitherTeam) {
  TestMatch match({.waves = {{{kGrub, "x", kGrub}, {"x", kGrub, "x"}}}});
  match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilBuildPhase(1));
  // Nothing has entered after 7.4 seconds, and the whole wave is in after 12.6.
  match.group.StepSeconds(7.4);
  EXPECT_TRUE(UnitsNamed(match, 0, kGrub).empty());
  match.group.StepSeconds(5.2);

  const World::Scope scope(match.server);
  for (const LaneId lane : {0, 1}) {
    std::vector<Vec3> places;
    for (const auto& grub : UnitsNamed(match, lane, kGrub)) {
      places.push_back(
          match.OnServer<EnemyWaveSpawner>().EntryPoint(lane).InverseTransformPoint(grub->Position()));
    }
    // Seen from the entry point, columns are 4.5 apart from positive to negative x, and the second
    // row stands 2.5 along z. Lane 1 gives the same numbers, as each lane is measured from its own
    // entry point.
    EXPECT_THAT(places, ElementsAre(IsNear(Vec3(4.5f, 0, 0), 0.1f), IsNear(Vec3(-4.5f, 0, 0), 0.1f),
                                    IsNear(Vec3(0, 0, 2.5f), 0.1f)));
  }
}

TEST(Waves, ACellWithoutUnitDataCostsNothingAndStopsNothing) {
  TestMatch match({.waves = {{{kGrub, "void_nothing"}}, {{kGrub}}}});
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  match.group.StepSeconds(4.5);
  EXPECT_EQ(ada->waveBonuses.size(), 1u);
  // The cell without data adds nothing, so the first wave, number 0 here, costs as much as its one
  // grub.
  EXPECT_EQ(In(match.server, [&] { return match.OnServer<EnemyWaveSpawner>().GetWaveCost(0); }),
            DataOf(match, kGrub).goldCost);
  EXPECT_TRUE(match.server.TakeError("which has no unit data"));
}

TEST(Waves, RepeatTheEndlessListInOrderOrAtRandom) {
  TestWorld world;
  EnemyWaveSpawner spawner;
  spawner.EndlessWaveList = {4, 0, 9};
  int cycle = 0;
  std::vector<int> picks;
  for (int i = 0; i < 4; ++i) picks.push_back(spawner.ChooseEndlessWaveNumber(cycle));
  // An entry of 0 comes out as wave 1, and after the third entry the list starts again.
  EXPECT_THAT(picks, ElementsAre(4, 1, 9, 4));

  spawner.WillRandomizeEndlessWaveList = true;
  std::set<int> drawn;
  // The cycle is set back to 1 for each draw, so all forty start alike. The entry of 0 is not
  // drawn, neither as 0 nor as 1. If 4 and 9 are equally likely, the chance that one of them is
  // missing after forty draws is below one in a billion.
  for (int i = 0; i < 40; ++i) drawn.insert(spawner.ChooseEndlessWaveNumber(cycle = 1));
  EXPECT_THAT(drawn, ElementsAre(4, 9));
}

TEST(GuardianUsage, KeepsItsOrderThroughItsText) {
  GuardianMatchUsage usage;
  usage.InitializeUsage("zed", std::vector<std::string>{"g2", "", "g1"});
  usage.AddUsage("zed", "g1");
  usage.AddUsage("zed", "g1");
  usage.AddUsage("abe", "g3");
  usage.AddUser("nil");
  // Users and guardians stand in the order in which they were added, so zed comes before abe and
  // g2 before g1. The guardian without an id is left out, while a user without guardians keeps an
  // entry.
  EXPECT_EQ(usage.GetEncoded(), "zed-g2=0,g1=2?abe-g3=1?nil-");

  // A negative count is kept. Of a guardian named twice, the first count stays. An entry with an
  // unreadable count or no name is dropped without losing the one after it, and a question mark at
  // the end adds no user.
  for (const auto& [text, again] : {std::pair{"zed-g2=0,g1=-2?nil-", "zed-g2=0,g1=-2?nil-"},
                                    {"a-g=1,g=2", "a-g=1"},
                                    {"", ""},
                                    {"a-g=x,=,h=1?", "a-h=1"}}) {
    EXPECT_EQ(GuardianMatchUsage(text).GetEncoded(), again);
  }
}

}  // namespace
}  // namespace vorrak
