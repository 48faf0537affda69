/*
 * Checks what gold and plasma do over a match: what placing, upgrading, selling and surviving a
 * wave cost or pay, and which of the tutorial's requests the server heeds. The Economy fixture
 * brings two players who build nothing to the first build phase, so that the gold moves by what a
 * test does and by what the wave pays. A test usually sets the gold on the server, sends a request
 * from a player's world and compares the server's gold and units, and at times the player's own
 * record, with sums worked out from the unit data. The tutorial and plasma tests set up matches of
 * their own, as they need other plans.
 */
#include "match/lanes/enemy_wave_spawner.h"
#include "match/match_fixture.h"
#include "skills/effects/unit_mod.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"

namespace vorrak {
namespace {

class Economy : public testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here also skips the test's body, so the tests can rely on being in the
    // first build phase.
    ASSERT_TRUE(match.RunUntilBuildPhase(1));
    match.group.StepSeconds(0.5);
  }

  int Gold() { return PlayerOn(match, 0).CurrentGoldAcquired(); }
  // Read from the unit data, so that a new price does not break the sums in the tests.
  int Cost(std::string_view id) { return DataOf(match, id).goldCost; }
  // Throws if the lane has no such unit, so a test stops there and does not go on with a wrong id.
  ViewId IdOf(std::string_view id, LaneId lane = 0) { return UnitsNamed(match, lane, id).at(0)->View().Id(); }
  const EconomyCatalog& Catalog() { return match.OnServer<ServerGameLogic>().Economy(); }
  // Counts every unit in lane 0, the hero and the bastion among them, so tests compare it with an
  // earlier count and not with zero.
  int UnitCount() {
    return In(match.server, [] { return LaneUtility::Get(0)->UnitCollection.Length(); });
  }

  // Has to stand before the two seats: members are built in the order of their declaration, and
  // both seats join this match as they are built.
  TestMatch match{{.lanes = {"ada", "ben"}, .waves = LoneGrubs(3)}};
  MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  MatchSeat ben = match.Join("ben", Strategy::BuildsNothing);
};

TEST_F(Economy, PlacingTakesTheCostAndNeedsNoMoreThanThat) {
  // One gold short, and with the flag that waives the cost set to true.
  PlayerOn(match, 0).SetCurrentGold(Cost(kTank) - 1);
  Place(match, ada, kTank, kBuildSpot, true);
  EXPECT_TRUE(UnitsNamed(match, 0, kTank).empty()) << "only a hero's cost can be waived";

  // Exactly the price is enough and leaves 0. The point lies 2 above the ground, yet the tank ends
  // up on the build spot itself, as the last check shows.
  PlayerOn(match, 0).SetCurrentGold(Cost(kTank));
  Place(match, ada, kTank, kBuildSpot + kUp * 2.0f);
  ASSERT_EQ(UnitsNamed(match, 0, kTank).size(), 1u);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(ada->Record().CurrentGoldAcquired(), 0);
  // Ben's copy is compared with a position worked out in ada's world, so the two clients must
  // agree on where her lane lies and not just on the place within it.
  const auto copy = In(ben.world, [&] { return NetworkView::FindComponent<UnitInfo>(IdOf(kTank)); });
  EXPECT_THAT(copy->Position(), IsNear(In(ada.world, [&] { return ada->InOwnLane(kBuildSpot); }), 0.01f));
}

TEST_F(Economy, RefusesWhatIsNotThePlayersToPlace) {
  const int gold = Gold();
  const int units = UnitCount();
  // Each is asked for with the cost waived, so that a lack of gold cannot be the reason for the
  // refusal. The last is the upgraded form of the tank, which is reached through an upgrade and
  // not by placing it.
  for (const char* id :
       {kHero, "guardian_ember_regent", kBastion, kGrub, "rift_summon_golem", "guardian_bulwark_2"}) {
    Place(match, ada, id, kBuildSpot, true);
    // The whole lane is counted, so that a unit that came in under another name would be noticed
    // too.
    EXPECT_EQ(UnitCount(), units) << id;
  }
  // The first three are not finite or far outside the map. The last is an ordinary point, but not
  // one where ada may build.
  for (const Vec3& point : {Vec3(NAN, 0, -30), Vec3(0, kInfinity, -30), Vec3(1e30f), Vec3(0, 0, 120)}) {
    Place(match, ada, kTank, point);
    EXPECT_EQ(UnitCount(), units) << point.z;
  }
  // The refusals so far send nothing back to the player. An id that names no unit does report a
  // failed placement, and costs no gold either.
  EXPECT_EQ(ada->failedPlacements, 0);
  Place(match, ada, "../settings/rewards");
  EXPECT_EQ(ada->failedPlacements, 1);
  EXPECT_EQ(Gold(), gold);
}

TEST_F(Economy, EachBastionFacesUpItsOwnLane) {
  EXPECT_THAT(UnitsNamed(match, 0, kBastion).at(0)->Host().Forward(), IsNear(kForward, 0.01f));
  EXPECT_THAT(UnitsNamed(match, 1, kBastion).at(0)->Host().Forward(), IsNear(-kForward, 0.01f));
}

TEST_F(Economy, ASaleRefundsTheLastPriceInItsWaveAndAShareOfAllLater) {
  constexpr auto kBetterTank = "guardian_bulwark_2";
  const auto buildAndUpgrade = [&] {
    PlayerOn(match, 0).SetCurrentGold(1000);
    Place(match, ada, kTank);
    Send(match, ada, "RegisterMatchUnitUpgradedCallback", IdOf(kTank));
    EXPECT_TRUE(UnitsNamed(match, 0, kTank).empty());
    EXPECT_EQ(Gold(), 1000 - Cost(kTank) - Cost(kBetterTank));
  };
  // With prices of 100 and 60, building and upgrading leave 840. A sale in the same wave gives
  // back the last price alone, 60, which makes 900.
  buildAndUpgrade();
  Send(match, ada, "RegisterMatchUnitSoldCallback", IdOf(kBetterTank));
  EXPECT_EQ(Gold(), 1000 - Cost(kTank));

  buildAndUpgrade();
  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  // Once the wave's bonus is in.
  match.group.StepSeconds(0.2);
  // Twice in one frame, and while the unit is on its way back to its place.
  const int before = Gold();
  // The first call is only queued and Send adds the second before the group steps, so both reach
  // the server together. One sale may be paid: with prices of 100 and 60, half of 160 is 80, while
  // two would make 160. The two seconds give a late second payment time to show.
  In(ada.world, [&] { ada->View().Call("RegisterMatchUnitSoldCallback", To::Server, IdOf(kBetterTank)); });
  Send(match, ada, "RegisterMatchUnitSoldCallback", IdOf(kBetterTank));
  match.group.StepSeconds(2);
  EXPECT_EQ(Gold() - before, (Cost(kTank) + Cost(kBetterTank)) / 2);
}

// An upgrade bought as the build phase opens, before the guardian is back from the wave, stands on the
// guardian's cells, and comes back to them after each wave.
TEST_F(Economy, AGuardianUpgradedBeforeItIsBackFromTheWaveStandsOnItsCells) {
  constexpr auto kBetterTank = "guardian_bulwark_2";
  PlayerOn(match, 0).SetCurrentGold(1000);
  Place(match, ada, kTank);
  const Vec3 home = UnitsNamed(match, 0, kTank).at(0)->Position();
  ASSERT_TRUE(match.RunUntilCombat());
  // Stands in for a fight that has drawn the guardian away. Without it the guardian might be at
  // home already, and the test would show nothing.
  In(match.server, [&] { UnitsNamed(match, 0, kTank).at(0)->Host().SetPosition(home + kForward * 6.0f); });
  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  // Sent without a step after the phase opens, while the old guardian is still away from its
  // cells.
  Send(match, ada, "RegisterMatchUnitUpgradedCallback", IdOf(kTank));
  ASSERT_EQ(UnitsNamed(match, 0, kBetterTank).size(), 1u);
  match.group.StepSeconds(3);
  EXPECT_THAT(UnitsNamed(match, 0, kBetterTank).at(0)->Position(), IsNear(home, 0.3f));
  // The current position could be right by chance of movement. This is the place noted for later
  // build phases, so it must have been taken over from the old guardian too.
  EXPECT_THAT(UnitsNamed(match, 0, kBetterTank).at(0)->buildPhasePosition, IsNear(home, 0.3f));
}

TEST_F(Economy, OnlyOwnGuardiansCanBeSoldUpgradedOrDestroyed) {
  Place(match, ben, kTank);
  SendAttacker(match, 0, kGrub, {0, 0, 0});
  UnitInfo& summon = SendAttacker(match, 0, "rift_summon_golem", {5, 0, 0});
  // Now the golem is a defender in ada's own lane and no part of the wave, and still not a
  // guardian that she has bought.
  summon.faction = UnitFaction::Defender;
  summon.isWaveAttacker = false;
  const int gold = Gold();
  for (const ViewId id :
       {IdOf(kTank, 1), IdOf(kHero), IdOf(kBastion), IdOf(kGrub), IdOf("rift_summon_golem"), ViewId{1}}) {
    for (const char* call : {"RegisterMatchUnitSoldCallback", "RegisterMatchUnitUpgradedCallback",
                             "NetworkDestroyGameObjectCallback"}) {
      Send(match, ada, call, id);
      // An assertion and not an expectation, since the calls that follow need the unit to be there
      // still.
      ASSERT_TRUE(In(match.server, [&] { return NetworkView::Find(id); })) << call << " " << id.id;
    }
  }
  EXPECT_EQ(Gold(), gold);

  // The counterpart: the same call works when it comes from the owner, so the refusals above are
  // not due to a call that does nothing.
  Send(match, ben, "NetworkDestroyGameObjectCallback", IdOf(kTank, 1));
  EXPECT_TRUE(UnitsNamed(match, 1, kTank).empty());
}

TEST_F(Economy, AWavesEndRestoresTheLaneAndPaysForWhatSurvived) {
  PlayerOn(match, 0).SetCurrentGold(1000);
  Place(match, ada, kTank);
  Place(match, ada, kSniper, {-5, 0, -36});
  ASSERT_TRUE(match.RunUntilCombat());
  const Handle<UnitInfo> fallen = UnitsNamed(match, 0, kTank).at(0);
  const Vec3 home = fallen->Position();
  const Handle<UnitInfo> summon = SendAttacker(match, 0, "rift_summon_golem", {0, 0, -60});
  In(match.server, [&] {
    summon->isWaveAttacker = false;
    summon->ChangeFaction(UnitFaction::Defender);
    // Moved one step aside before it falls, so that its return to the old place can be told from
    // simply getting up where it fell.
    fallen->Host().SetPosition(home + kRight);
    fallen->DestroyUnit();
    match.OnServer<ServerGameLogic>().economyCatalog->AurumGuardianWaveSurvivalBonusMultiplier = 0.5f;
    match.OnServer<ServerGameLogic>().economyCatalog->AurumSurviveEnemyWaveBonusMultiplier = 2;
  });
  const MatchContext& context = In(match.server, MatchContext::Current);
  int goldAsTheWaveEnded = 0;
  ASSERT_TRUE(match.group.StepUntil(
      [&] {
        // Noted on each step of the combat phase, so it ends as the last amount before the wave
        // was paid for.
        if (context.phase == MatchPhase::Combat) goldAsTheWaveEnded = Gold();
        return context.wave == 2 && context.phase == MatchPhase::Build;
      },
      240));
  // The sniper alone counts as a surviving guardian: the tank has fallen and the golem was
  // summoned. Halves go to the even number, so a price of 75 gives 37.5 and pays 38, while 85
  // gives 42.5 and pays 42. The last entry is the price of the wave's one grub, doubled by the
  // multiplier set above.
  const PlayerEndOfWaveBonuses expected{
      .aurumWaveCleared = 50,
      .guardianSurvived = static_cast<std::int16_t>(RoundHalfToEven(Cost(kSniper) / 2.0)),
      .zuvodivSurvived = static_cast<std::int16_t>(2 * Cost(kGrub))};
  // Paid as the build phase opens, so that the player knows at once what there is to spend in it.
  match.group.StepSeconds(0.5);
  const int gold = Gold();
  EXPECT_EQ(gold - goldAsTheWaveEnded, 50 + expected.guardianSurvived + expected.zuvodivSurvived);
  EXPECT_THAT(ada->waveBonuses, testing::ElementsAre(expected));
  EXPECT_EQ(ada->Record().CurrentGoldAcquired(), gold);

  match.group.StepSeconds(3.3);
  // The same handle still holds, so the guardian was switched off when it fell and is now switched
  // on again, not made anew.
  EXPECT_TRUE(fallen->IsEnabled());
  EXPECT_EQ(In(match.server, [&] { return fallen->Stats().GetHealthRatio(); }), 1);
  EXPECT_THAT(fallen->Position(), IsNear(home, 0.3f));

  match.group.StepSeconds(3);
  EXPECT_EQ(Gold(), gold) << "nothing more is paid for the wave";
  EXPECT_THAT(ada->waveBonuses, testing::SizeIs(1));
  // The handle is empty: a summoned unit does not outlast its wave.
  EXPECT_FALSE(summon);
}

// A hero that fell in the wave stands again as the build phase opens, and the wave's bonus raises its level
// then, as any gold does.
TEST_F(Economy, AHeroThatFellInTheWaveLevelsWithTheWavesBonusAsTheBuildPhaseOpens) {
  const auto hero = [&] {
    return In(match.server, [] { return FindComponent<ServerGameLogic>()->Heroes().GetHeroByLaneId(0); });
  };
  ASSERT_TRUE(hero());
  // GetGoldToNextLevel is a total and not a remainder, so setting the total to it lifts the hero
  // by one level.
  In(match.server, [&] { PlayerOn(match, 0).SetTotalGoldAcquired(hero()->GetGoldToNextLevel()); });
  const int level = hero()->Level();
  ASSERT_GE(level, 1) << "a hero at its first level levels even while it is down";
  ASSERT_TRUE(match.RunUntilCombat());
  In(match.server, [&] {
    // One gold below the next threshold, so that a wave bonus of any size is enough for the level.
    PlayerOn(match, 0).SetTotalGoldAcquired(hero()->GetGoldToNextLevel() - 1);
    hero()->Unit().SetUnitHealth(0);
  });
  match.group.StepSeconds(1);
  ASSERT_EQ(hero()->Level(), level);

  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  match.group.StepSeconds(0.5);
  EXPECT_EQ(hero()->Level(), level + 1);
}

TEST(Plasma, IsHeldAtZeroInTheFirstBuildPhaseAndThenGrowsToTheCap) {
  // Both ranges hold for 1, with rates of 9 and 2. After 2 seconds of combat, 2 x 2 = 4 shows that
  // the second is used, as 2 x 9 would have reached the cap of 6. After 5 seconds it would be 10,
  // and the cap holds it at 6.
  TestMatch match({.sceneOverrides = R"(Logic/PlasmaGenerator:
                     {plasmaCap: 6, plasmaGenRateRanges: [{range: [0, 5], rate: 9}, {range: [1, 1], rate: 2}]})"});
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilBuildPhase(1));
  // Given by hand in the first build phase, and gone again by the time combat begins.
  PlayerOn(match, 0).SetPlasma(3);
  ASSERT_TRUE(match.RunUntilCombat());
  EXPECT_NEAR(PlayerOn(match, 0).CurrentPlasma(), 0, 0.1);
  match.group.StepSeconds(2);
  EXPECT_NEAR(PlayerOn(match, 0).CurrentPlasma(), 4, 0.1) << "the later range counts";
  match.group.StepSeconds(3);
  EXPECT_EQ(ada->Record().ChargesAvailable(), 6);
}

TEST(TutorialRequests, CountOnlyWhereNothingIsAtStake) {
  // Against a bot rated and for practice, the tutorial, and a local match.
  const std::pair<MatchPlan, bool> cases[] = {{{}, false},
                                              {{.isPractice = true}, false},
                                              {{.isPractice = true, .isOnboarding = true}, true},
                                              {{.isLocal = true}, true}};
  for (const auto& [plan, isHeeded] : cases) {
    TestMatch match(plan);
    // A guest in a local match brings a stock loadout; in the other cases ada joins with the one
    // that the match has for her.
    const MatchSeat ada =
        plan.isLocal ? match.Join("guest", Strategy::BuildsNothing,
                                  In(match.server, [] { return StockLoadout("FastMatch1", "Guest"); }))
                     : match.Join("ada", Strategy::BuildsNothing);
    ASSERT_TRUE(match.RunUntilBuildPhase(1));
    const int gold = PlayerOn(match, 0).CurrentGoldAcquired();
    UnitInfo& grub = SendAttacker(match, 0, kGrub, {0, 0, 0});
    match.group.StepFrames(2);

    Send(match, ada, "GrantOnboardingBonusResources", 100, 0);
    Send(match, ada, "AdjustResistanceLossMultiplier", 0.5f);
    Send(match, ada, "AdjustUnitHealth", -1, UnitFaction::Attacker, 0.25f);
    Send(match, ada, "BuildPhaseTimerAdjustment", 1.0f);
    EXPECT_EQ(PlayerOn(match, 0).CurrentGoldAcquired() - gold, isHeeded ? 100 : 0);
    EXPECT_EQ(match.OnServer<TugOfWar>().resistanceLossMultiplier, isHeeded ? 0.5f : 1);
    EXPECT_FLOAT_EQ(In(match.server, [&] { return grub.Stats().GetHealthRatio(); }), isHeeded ? 0.25f : 1);
    // The player sees the creature weakened as it is.
    EXPECT_FLOAT_EQ(
        In(ada.world,
           [&] { return NetworkView::FindComponent<UnitInfo>(grub.View().Id())->Stats().GetHealthRatio(); }),
        isHeeded ? 0.25f : 1);
    // Combat comes within 4 seconds only if the request has cut the build phase short. Otherwise
    // this runs out, and the next wait covers the rest of the phase.
    EXPECT_EQ(match.RunUntilCombat(4), isHeeded);

    ASSERT_TRUE(match.RunUntilCombat());
    match.group.StepSeconds(1);
    Send(match, ada, "PauseUnitsServer");
    const Vec3 pausedAt = grub.Position();
    match.group.StepSeconds(1);
    EXPECT_EQ(glm::distance(grub.Position(), pausedAt) < 0.1f, isHeeded);
    Send(match, ada, "UnpauseUnitsServer");
    match.group.StepSeconds(1);
    // Checked in all cases: a grub that walks on after the hold shows that the hold, and not some
    // obstacle, kept it still.
    EXPECT_GT(glm::distance(grub.Position(), pausedAt), 1);
  }
}

// The tutorial holds the fight while a lesson's words are read. A creature that the wave sends in after the
// hold began is held as well, until the hold ends.
TEST(TutorialRequests, AHoldKeepsStillWhatComesIntoTheFightAfterIt) {
  TestMatch match({.isPractice = true, .isOnboarding = true});
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilCombat());
  match.group.StepSeconds(1);
  Send(match, ada, "PauseUnitsServer");
  match.group.StepFrames(2);
  UnitInfo& grub = SendAttacker(match, 0, kGrub, {0, 0, 0});
  // The place is read two frames after the grub came in, so that its entry is not taken for a step
  // forward.
  match.group.StepFrames(2);
  const Vec3 heldAt = grub.Position();
  match.group.StepSeconds(1);
  EXPECT_LT(glm::distance(grub.Position(), heldAt), 0.1f) << "a creature sent in during the hold";
  Send(match, ada, "UnpauseUnitsServer");
  match.group.StepSeconds(1);
  EXPECT_GT(glm::distance(grub.Position(), heldAt), 1);
}

// A burn already on a creature when the hold begins waits with it, and burns on once the hold ends.
TEST(TutorialRequests, AHoldKeepsABurnFromTicking) {
  TestMatch match({.isPractice = true, .isOnboarding = true});
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilCombat());
  UnitInfo& grub = SendAttacker(match, 0, kGrub, {0, 0, 0});
  In(match.server, [&] {
    // 3 damage each second for 30 seconds. Three ticks, or 9 health, would be due during the hold
    // below, and the burn still has time left when the hold ends.
    Assets::Provide("test/burn",
                    "{type: UnitMod, config: {duration: 30}, carrier: {damage: {amount: 3, every: 1}}}");
    grub.Stats().ApplyMod(Assets::Load<UnitMod>("test/burn"));
  });
  match.group.StepSeconds(1);
  Send(match, ada, "PauseUnitsServer");
  const float held = grub.Stats().CurrentHp();
  match.group.StepSeconds(3);
  EXPECT_EQ(grub.Stats().CurrentHp(), held);
  Send(match, ada, "UnpauseUnitsServer");
  match.group.StepSeconds(2);
  EXPECT_LT(grub.Stats().CurrentHp(), held);
}

// A hold in the thick of a fight: blows on their way, projectiles in flight and a hero whose copy on its
// player's side fights on (a scripted player holds nothing of its own) all wait, and nothing falls.
TEST(TutorialRequests, AHoldInTheThickOfAFightKeepsEveryUnitsHealthAndTheGold) {
  TestMatch match({.isPractice = true, .isOnboarding = true});
  const MatchSeat ada = match.Join("ada", Strategy::Builder);
  ASSERT_TRUE(match.RunUntilBuildPhase(5, 600));
  ASSERT_TRUE(match.RunUntilCombat());
  match.group.StepSeconds(9);
  // The id is part of the key because many units share a name. Only the living are listed, so a
  // unit that falls or joins changes the map as surely as a wound does.
  const auto health = [&] {
    return In(match.server, [] {
      std::map<std::string, float> units;
      for (const auto& unit : ServerGameLogic::AliveUnits())
        units[fmt::format("{} {}", unit->Host().Name(), unit->View().Id().id)] = unit->Stats().CurrentHp();
      return units;
    });
  };
  // Called on the view directly and followed by a single frame, so that the health is noted while
  // blows and projectiles from before the hold are still under way.
  In(ada.world, [&] { ada->View().Call("PauseUnitsServer", To::Server); });
  match.group.StepFrames(1);
  const auto held = health();
  const int gold = PlayerOn(match, 0).CurrentGoldAcquired();
  ASSERT_GT(held.size(), 20u) << "a fight under way";
  match.group.StepSeconds(8);
  EXPECT_EQ(health(), held);
  EXPECT_EQ(PlayerOn(match, 0).CurrentGoldAcquired(), gold);
  Send(match, ada, "UnpauseUnitsServer");
  match.group.StepSeconds(4);
  EXPECT_NE(health(), held) << "the fight goes on once it is let go";
}

}  // namespace
}  // namespace vorrak
