/*
 * Checks how units find their targets and how lanes decide who belongs where. The fixture puts a
 * caster at the origin and the enemy bastion 30 behind it, and each test adds units around them.
 * Searches for one main target and searches over an area follow different rules: the first chooses
 * by criterion and may fall back on the bastion, the second returns a list sorted by distance
 * unless it is shuffled. Both draw on units registered in lanes, so destroying units or clearing
 * the lanes changes the results.
 */
#include "core/log.h"
#include "engine/physics/collider.h"
#include "match/lanes/lane.h"
#include "skills/actions/target_filter.h"
#include "support/units/arena.h"
#include "units/lanes/lane_utility.h"
#include "units/targeting/target_finder.h"

namespace vorrak {
namespace {

using testing::ElementsAre;

std::vector<UnitInfo*> UnitsOf(const std::vector<DistanceTarget>& targets) {
  std::vector<UnitInfo*> units;
  for (const DistanceTarget& target : targets) units.push_back(target.Unit.Get());
  return units;
}

struct Targeting : testing::Test, Arena {
  // Spawned before everything else, yet it must not win as an ordinary candidate while other foes
  // stand.
  UnitInfo& bastion = Spawn("bastion", {0, 0, -30});
  UnitInfo& caster = Spawn("straw");

  UnitInfo* Main(const MainTargetSearch& search = {}) { return TargetFinder::FindMain(caster, search).Get(); }
};

TEST_F(Targeting, ChoosesByCriterionAndTakesTheFirstOfEquals) {
  UnitInfo& near = Spawn("post", {0, 0, 4});
  UnitInfo& left = Spawn("post", {-8, 0, 0});
  UnitInfo& right = Spawn("post", {8, 0, 0});
  UnitInfo& healthy = Spawn("post", {0, 0, -6});
  // This post in lane 2 and the destroyed one below are closer than near, so they would be chosen
  // if lane or death were ignored.
  Spawn("post", {0, 0, 1}, 2);
  Spawn("post", {0, 0, 2}).DestroyUnit();
  left.SetUnitHealth(100);
  right.SetUnitHealth(100);

  EXPECT_EQ(Main({.criteria = TargetCriteria::Closest}), &near);
  // Left and right are both 8 away and both have 100 health; left was spawned first and wins each
  // tie.
  EXPECT_EQ(Main({.criteria = TargetCriteria::Farthest}), &left);
  EXPECT_EQ(Main({.criteria = TargetCriteria::LowestHealth}), &left);
  EXPECT_EQ(Main({.criteria = TargetCriteria::HighestHealth}), &near);
  EXPECT_EQ(Main({.criteria = TargetCriteria::Farthest, .range = 6}), &healthy);
  EXPECT_EQ(Main({.meetsConditions = [](UnitInfo& unit) { return unit.Position().x > 1; }}), &right);
  // With every faction allowed the bastion competes like the rest, and at 30 it is the farthest.
  EXPECT_EQ(Main({.relation = TargetFaction::All, .criteria = TargetCriteria::Farthest}), &bastion);
  EXPECT_EQ(Main({.relation = TargetFaction::Ally}), nullptr) << "never itself";

  UnitInfo& friendly = Spawn("straw", {0, 0, 20});
  ApplyMod(caster, "duration: 5", "status: {flags: Confuse}");
  StepFrames();
  // Confusion turns the search on the caster's own side, so the unit at 20 is taken although a foe
  // stands at 4.
  EXPECT_EQ(Main(), &friendly);
}

TEST_F(Targeting, FallsBackOnTheBastionOnlyWhenItStandsAlone) {
  // The bastion is returned from 30 away despite the range of 5, because no other foe is left. A
  // filter rules this out even if it accepts everyone, and so does a single living post, in range
  // or not.
  EXPECT_EQ(Main({.range = 5}), &bastion);
  const TargetFilterList anyFilter{{[](UnitInfo&) { return true; }}};
  EXPECT_EQ(Main({.filters = &anyFilter}), nullptr);
  Spawn("post", {0, 0, 10});
  EXPECT_EQ(Main({.range = 5}), nullptr);
}

TEST_F(Targeting, OwnsUpToTheCostlyBastionSearchWhetherDebugLinesPrintOrNot) {
  // Turning the debug lines off must not silence the message about the slow search.
  Log::Settings().printDebugs = false;
  EXPECT_EQ(TargetFinder::FindNearestZuvodiv({0, 0, 10}), &bastion);
  EXPECT_TRUE(server.HasLogged("Using this expensive method because no way of knowing what lane we in."));
}

TEST_F(Targeting, FindsTheUnitsInAnArea) {
  UnitInfo* ahead = &Spawn("post", {0, 0, 9});
  UnitInfo* left = &Spawn("post", {-3.5f, 0, 6});
  UnitInfo* right = &Spawn("post", {3.5f, 0, 5});
  UnitInfo* behind = &Spawn("post", {0, 0, -4});
  const GameObject& origin = caster.Host();
  const AreaSearch foes{.range = 10};

  // Nearest first: 4, then about 6.1 for right, 6.9 for left, and 9. A limit of 2 therefore keeps
  // the closest two.
  EXPECT_THAT(UnitsOf(TargetFinder::FindInRadius(origin, foes, false)),
              ElementsAre(behind, right, left, ahead));
  EXPECT_THAT(UnitsOf(TargetFinder::FindInRadius(origin, {.range = 40, .targetLimit = 2}, false)),
              ElementsAre(behind, right));
  // The four posts and the bastion, which needs its flag to be included.
  EXPECT_EQ(TargetFinder::FindInRadius(origin, {.range = 40, .willTargetZuvodiv = true}, false).size(), 5u);
  const AreaSearch friends{.range = 10, .relation = TargetFaction::Ally};
  // The last argument decides whether the origin's own unit may be in the result.
  EXPECT_THAT(UnitsOf(TargetFinder::FindInRadius(origin, friends, true)), ElementsAre(&caster));
  EXPECT_THAT(UnitsOf(TargetFinder::FindInRadius(origin, friends, false)), ElementsAre());

  // A width of 2 reaches 3 to the left and 1 to the right; the bodies add 1.
  EXPECT_THAT(UnitsOf(TargetFinder::FindInLine(origin, foes, 2, OrientationType::SourceFacing, 0, false)),
              ElementsAre(left, ahead));
  EXPECT_THAT(UnitsOf(TargetFinder::FindInLine(origin, foes, 2, OrientationType::SourceFacing, 180, false)),
              ElementsAre(behind));
  // 30 admits cosines above 0.833: the left unit has 0.864 and the right one 0.819.
  EXPECT_THAT(UnitsOf(TargetFinder::FindInCone(origin, foes, 30)), ElementsAre(left, ahead));
  EXPECT_FALSE(TargetFinder::IsInCone(origin, 300, kRight));

  // The same seed must repeat its order, and eight seeds must not all give the same one. No
  // particular order is expected, so a different shuffle would still pass.
  std::set<std::vector<UnitInfo*>> orders;
  for (int seed = 0; seed < 8; ++seed) {
    const auto shuffled = UnitsOf(TargetFinder::FindInRadius(origin, foes, false, true, seed));
    EXPECT_EQ(shuffled, UnitsOf(TargetFinder::FindInRadius(origin, foes, false, true, seed)));
    orders.insert(shuffled);
  }
  EXPECT_GT(orders.size(), 1u);

  // A body of several parts is still one unit to hit.
  ahead->Host().AddComponent<SphereCollider>().SetCenter({0, 1, 0});
  EXPECT_THAT(UnitsOf(TargetFinder::FindInRadius(origin, foes, false)),
              ElementsAre(behind, right, left, ahead));
  EXPECT_THAT(UnitsOf(TargetFinder::FindInCone(origin, foes, 30)), ElementsAre(left, ahead));
}

TEST_F(Targeting, TellsLanesApartAndLocksEmptyEnemyLanes) {
  // A lane reaches about 13 to each side of its center; beyond that a position belongs to no lane.
  EXPECT_EQ(LaneUtility::WhatLaneIsThisIn(LaneCenter(1) + kRight * 12.9f), 1);
  EXPECT_EQ(LaneUtility::WhatLaneIsThisIn(LaneCenter(1) + kRight * 13.1f), kNoLane);
  // Lanes pair up as even and next odd, and teams are made of all even or all odd lanes.
  EXPECT_EQ(LaneUtility::GetEnemyLaneId(4), 5);
  EXPECT_THAT(LaneUtility::GetTeamLanes(3), ElementsAre(1, 3, 5));
  EXPECT_THROW(LaneUtility::GetTeamLanes(TEAM_ID::None), std::out_of_range);
  // The caster stands in lane 0 but sides with lane 1, so allegiance does not follow from the lane
  // a unit is in.
  EXPECT_EQ(caster.GetUnitAllegianceToLane(2), UnitAllegiance::Enemy);
  EXPECT_EQ(caster.GetUnitAllegianceToLane(1), UnitAllegiance::Ally);

  EXPECT_FALSE(LaneUtility::IsLaneLocked(0, 1));
  EXPECT_FALSE(LaneUtility::IsThereBattleAtLane(0));
  caster.DestroyUnit();
  // The bastion still stands in lane 0 and does not keep it open. The lock holds against 1, the
  // opposing side, and not against 2, on the lane's own side.
  EXPECT_TRUE(LaneUtility::IsLaneLocked(0, 1));
  EXPECT_FALSE(LaneUtility::IsLaneLocked(0, 2));
}

TEST_F(Targeting, RelaysCardHitsUntilTheLanesAreCleared) {
  Object listener;
  float damage = 0;
  LaneUtility::UnitHitByCard().Add(listener, [&](UnitInfo&, float amount, LaneId) { damage += amount; });
  caster.HitByPlayerCard.Raise(caster, 7, 1);
  // Clearing cuts the relay although the caster itself lives on; a second relayed hit would make
  // the sum 107. The bastion is forgotten as well, so there is no fallback target.
  LaneUtility::ClearLanes();
  caster.HitByPlayerCard.Raise(caster, 100, 1);
  EXPECT_EQ(damage, 7);
  EXPECT_EQ(Main(), nullptr);
}

}  // namespace
}  // namespace vorrak
