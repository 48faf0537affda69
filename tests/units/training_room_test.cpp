/*
 * Plays a short fight in a single world without a network: a hero, sent by a tap, kills a dummy
 * and is then hurt by a grub. The match settings come first, then the lane, then the units that
 * are placed in it.
 */
#include "hits.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "support/units/arena.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_network_callbacks.h"
#include "units/unit_stats_override.h"

namespace vorrak {
namespace {

UnitInfo& Place(TestWorld& world, std::string_view yaml) {
  UnitInfo& unit = *world.Build(yaml).GetComponent<UnitInfo>();
  // Lane 0 must be registered by now, since both the parent and the unit list come from it.
  unit.Host().SetParent(LaneUtility::GetUnitCollection(0));
  unit.SetCreatorLaneID(0);
  LaneUtility::Get(0)->UnitCollection.Add(unit);
  unit.GetComponent<UnitNetworkInstantiateFactory>()->BuildNetworkUnitBasedOnNetworkRole();
  // Makes the skills' hits count for real, as there is no server to settle predicted ones.
  unit.Skills().RemoveDummyFlagFromAllSkillActions();
  return unit;
}

TEST(UnitsInTheTrainingRoom, FightToTheDeathWithoutAServer) {
  TestWorld world({.isEditor = true});
  RecordingPresenter& presenter = PerWorld<RecordingPresenter>();
  MatchContext& match = MatchContext::Current();
  match.presenter = presenter;
  match.isTrainingRoom = true;
  match.phase = MatchPhase::Combat;
  ProvideSparringRoster();
  LoadSparringHeroLevels();
  world.Build("extends: sparring/lane").GetComponent<PlayerLaneIdentity>()->RegisterAs(0);

  UnitInfo& hero = Place(world, "extends: sparring/champion");
  // A handle, because the dummy is destroyed during the test and a reference would dangle.
  const Handle<UnitInfo> dummy = Place(world,
                                       "{extends: sparring/straw, position: [0, 0, 15], UnitStatsOverride: "
                                       "{maxHp: 200, startingHpPercent: 25}}");
  Place(world, "{extends: sparring/grub, position: [0, 0, -45]}");
  world.StepFrames(2);
  dummy->GetComponent<UnitStatsOverride>()->Override();
  EXPECT_EQ(Hp(hero), 600);

  // The tap gives x and z, which is where the dummy stands.
  presenter.tap({0, 15});
  ASSERT_TRUE(world.StepUntil([&] { return dummy->isDead; }, 4));
  // The dummy starts with 25% of 200 health, so one number of -50 accounts for its death.
  EXPECT_THAT(presenter.numbers, testing::ElementsAre(-50));
  EXPECT_TRUE(world.StepUntil([&] { return !dummy && Hp(hero) < 600; }, 15));
}

}  // namespace
}  // namespace vorrak
