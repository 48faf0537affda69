/*
 * Brings a two-player practice match to a build phase, puts attackers by hand around the end of a
 * lane and checks how far each team's resistance falls from 200. Values read from the server's
 * component show the rule itself, and those read through a seat show what reached a client. The
 * last test asks for the winner directly, without a match.
 */
#include "match/match_fixture.h"

namespace vorrak {
namespace {

// In a lane's own space, on either side of the line that attackers must not cross.
constexpr Vec3 kJustThrough{8, 0, -83.1f};
constexpr Vec3 kJustShort{8, 0, -82.9f};

// Attackers stand still in a build phase, which lets a test put them where it wants them.
class Resistance : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(match.RunUntilBuildPhase(1));
    match.group.StepSeconds(0.5);
  }

  // The frames let the server count the unit and the new resistance reach the clients, which tests
  // read straight after.
  void Leak(LaneId lane, const std::string& id) {
    SendAttacker(match, lane, id, kJustThrough);
    match.group.StepFrames(4);
  }
  int Tier(std::string_view id) { return DataOf(match, id).tier; }

  TestMatch match{{.lanes = {"ada", "ben"}, .isPractice = true, .waves = LoneGrubs(2)}};
  MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  MatchSeat ben = match.Join("ben", Strategy::BuildsNothing);
  TugOfWar& tug = match.OnServer<TugOfWar>();
};

TEST_F(Resistance, ALeakCostsItsTierABossFourTimesThatAndTheLastOneFifteenMore) {
  match.OnServer<ServerGameLogic>().economyCatalog->AurumDestroyOpposingPlayerZuvodivMultiplier = 3;
  const int gold = PlayerOn(match, 0).CurrentGoldAcquired();
  // Keeps the lane occupied while the boss leaks, so the 15 for the last attacker is not charged
  // yet.
  UnitInfo& straggler = SendAttacker(match, 1, kGrub, kJustShort);
  Leak(1, "void_boss_maw");
  int expected = 200 - 4 * Tier("void_boss_maw");
  EXPECT_EQ(ada->teamBResistance, expected);
  EXPECT_EQ(ada->teamAResistance, 200);

  tug.resistanceLossMultiplier = 2.5f;
  straggler.Host().SetPosition(straggler.Position() + kForward);
  match.group.StepFrames(4);
  // Multiplying before dividing gives 2.5 times the tier rounded down: a tier of 1 would cost 2,
  // and 17 with the 15.
  expected -= Tier(kGrub) * 5 / 2 + 15;
  EXPECT_EQ(tug.teamBResistance, expected);

  EXPECT_EQ(PlayerOn(match, 1).lanesLost, 1) << "once a wave";
  EXPECT_EQ(PlayerOn(match, 0).lanesTaken, 1);
  EXPECT_EQ(PlayerOn(match, 0).CurrentGoldAcquired() - gold, 3 * DataOf(match, kGrub).goldCost);
}

TEST_F(Resistance, ADestroyedBastionCostsTheTiersOfAllAttackersAndIsBackForTheNextWave) {
  SendAttacker(match, 0, "void_boss_maw", {0, 0, 0});
  SendAttacker(match, 0, kGrub, {6, 0, 0});
  const Handle<UnitInfo> bastion = UnitsNamed(match, 0, kBastion).at(0);
  In(match.server, [&] { bastion->DestroyUnit(); });
  // Here the boss counts its plain tier, not four times it.
  EXPECT_EQ(tug.teamAResistance, 200 - Tier("void_boss_maw") - Tier(kGrub));

  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  match.group.StepSeconds(4.5);
  EXPECT_TRUE(bastion->IsEnabled());
  EXPECT_EQ(ada->waveBonuses.at(0).zuvodivSurvived, 0);
}

TEST_F(Resistance, ATeamFallsBelowTwoAndTheMatchEndsOnce) {
  SendAttacker(match, 0, kGrub, {0, 0, 0});
  // The attacker left at the lane's start holds off the extra 15, so the leak ends at exactly 2,
  // which still stands.
  tug.teamAResistance = 2 + Tier(kGrub);
  Leak(0, kGrub);
  EXPECT_TRUE(ada->results.empty());

  for (int i = 0; i < 3; ++i) SendAttacker(match, 0, kGrub, kJustThrough);
  match.group.StepSeconds(0.5);
  // Only the first of the three leaks is charged, as the match is over by the second.
  EXPECT_EQ(ada->teamAResistance, 2 - Tier(kGrub));
  EXPECT_TRUE(ben->OwnResult().value().matchWon);
  EXPECT_EQ(CountLogged(match.server, "Match over at wave"), 1);
}

TEST(TugOfWarRules, NameTheWinnerByWhoHasFallenOrAtTheEndByWhoIsStronger) {
  using enum TEAM_ID;
  // Undefined means that the match goes on, None that it is a draw: 1 against 0 has both below 2.
  const std::tuple<int, int, bool, TEAM_ID> cases[] = {
      {2, 2, false, Undefined}, {1, 2, false, TeamB},    {200, -5, false, TeamA}, {1, 0, false, None},
      {150, 150, true, None},   {151, 150, true, TeamA}, {3, 4, true, TeamB},
  };
  TugOfWar tug;
  for (const auto& [a, b, isEnd, winner] : cases) {
    tug.teamAResistance = a;
    tug.teamBResistance = b;
    EXPECT_EQ(tug.DeterminePossibleWinningTeam(isEnd), winner) << a << " against " << b;
  }
}

}  // namespace
}  // namespace vorrak
