/*
 * Checks what a finished match pays and how it moves ratings, first through whole matches against
 * a test backend, then by calling the reward rules on their own. A match test reaches the first
 * build phase, has the server end the match for a chosen team and steps until the server quits.
 * Everything owed must be written by then, so the checks that follow read the backend and the
 * results a seat received. Backend faults are set before the match is ended, because ending it
 * sets off the requests under test.
 */
#include "content/bots/bot_generator.h"
#include "content/settings/battle_stats_settings.h"
#include "content/settings/rewards_settings.h"
#include "match/end/rating_saver.h"
#include "match/end/rating_simulator.h"
#include "match/end/reward_rules.h"
#include "match/match_fixture.h"

namespace vorrak {
namespace {

using Fault = TestBackend::Fault;

// Lanes alternate between the teams: ada and cat play for TeamA, ben and dan for TeamB. Nobody
// builds, so the chosen winner and the numbers set here decide the outcome.
class RatedMatch : public testing::Test {
 protected:
  void SetUp() override {
    // Ended in its first build phase, a match pays a winner 20 + 2.5 = 22.5 and a loser 5 + 2 = 7,
    // before rounding and any first-win bonus.
    rewards.baseVictoryCurrencyReward = 20;
    rewards.victoryCurrencyRewardMultiplier = 2.5f;
    rewards.baseDefeatCurrencyReward = 5;
    rewards.defeatCurrencyRewardMultiplier = 2;
    rewards.firstWinCurrencyMultiplier = 1.5f;
    rewards.currencyToXpConversionRate = 2;
    // The expected changes fit a straight line over these ranges, from 400 below the opposing
    // average to 400 above it, with the fraction cut off. Ada, 98 above 902, gains 30 - 20 * 498 /
    // 800 = 17.55, so 17; dan, 103 above 502, loses 10 + 20 * 503 / 800 = 22.575, so 22. Cat and
    // ben lie beyond the ends and move by the full 30.
    stats.victoryRange = {10, 30};
    stats.lossRange = {30, 10};
    stats.differenceTreshhold = 400;
    SetRating("ada", 1000);
    SetRating("ben", 1200);
    SetRating("cat", 5);
    SetRating("dan", 605);
    // Ada alone is given an earlier win date, and with it the first-win bonus; cat wins beside her
    // without one and gets the plain sum.
    match.backend.Ask(backend::UpdatePlayerData{
        match.AccountOf("ada"),
        {{stats.totalPlayedKey, "41"}, {rewards.lastDailyWinKey, "2030-03-10 12:00:00Z"}}});
    ASSERT_TRUE(match.RunUntilBuildPhase(1));
    match.group.StepSeconds(0.5);
  }

  void SetRating(const std::string& name, int rating) {
    match.backend.Ask(backend::UpdateUserStatistics{match.AccountOf(name), {{"Rating", rating}}});
  }
  int Rating(const std::string& name) {
    return match.backend.Ask(backend::GetUserStatistics{match.AccountOf(name)}).statistics.at("Rating");
  }
  int Earned(const std::string& name) {
    return match.backend.Balance(match.AccountOf(name), "VP") - match.startingBalance;
  }
  backend::TextMap Data(const std::string& name) {
    return match.backend.Ask(backend::GetUserData{match.AccountOf(name)}).data;
  }

  // The order of these members matters: the seats and both settings are initialised from the
  // match. The settings are references into the server's world, so SetUp changes what the server
  // itself reads.
  TestMatch match{{.lanes = {"ada", "ben", "cat", "dan"}}};
  std::vector<MatchSeat> seats = match.JoinAll(Strategy::BuildsNothing);
  RewardsSettings& rewards =
      *In(match.server, [] { return Assets::Load<RewardsSettings>("settings/rewards"); });
  BattleStatsSettings& stats =
      *In(match.server, [] { return Assets::Load<BattleStatsSettings>("settings/battle_stats"); });
};

TEST_F(RatedMatch, WritesEveryRewardBeforeTheServerQuits) {
  EndWith(match, TEAM_ID::TeamA);
  ASSERT_TRUE(match.RunUntilServerQuits(10));

  // 22.5 rounds to 23, and the day's first win makes 34.5 of that.
  EXPECT_EQ(Earned("ada"), 34);
  EXPECT_EQ(Earned("cat"), 23);
  EXPECT_EQ(Earned("ben"), 7);
  EXPECT_EQ(Data("ada").at(stats.totalPlayedKey), "42");
  EXPECT_EQ(Data("ada").at(stats.totalWinsKey), "1");
  // XP is converted from the 34 actually paid, at 2 for each coin, and not from 34.5.
  EXPECT_EQ(Data("ada").at(rewards.playerXpAmountKey), "68");
  EXPECT_FALSE(Data("ben").contains(stats.totalWinsKey));

  // The teams average 502 and 902.
  EXPECT_EQ(Rating("ada"), 1017);
  EXPECT_EQ(Rating("cat"), 35);
  EXPECT_EQ(Rating("ben"), 1170);
  EXPECT_EQ(Rating("dan"), 583);

  const MatchResultsParams result = seats[0]->OwnResult().value();
  EXPECT_TRUE(result.recievedFirstWinBonus);
  EXPECT_EQ(std::tuple(result.currencyAward, result.oldPlayerRating, result.playerRating),
            std::tuple(34, 1000, 1017));

  // The seats built nothing, so an item's use is counted for being in the loadout, not for being
  // placed.
  int used = 0;
  for (const auto& item : match.backend.Ask(backend::GetUserInventory{match.AccountOf("ben")}).items) {
    used += item.customData.contains("usageCount") && item.customData.at("usageCount") == "1";
  }
  EXPECT_EQ(used, 4) << "the hero and three guardians";
}

TEST_F(RatedMatch, OneUnreadablePlayerLosesNoDataAndCostsTheOthersNothing) {
  // Ada's requests are the first of their kind.
  match.backend.Fail("get-user-data", Fault::ServerError, 1);
  // Each fault strikes a single request, so the other players' reads, and the test's own later
  // ones, go through.
  match.backend.Fail("get-user-statistics", Fault::ServerError, 1);
  EndWith(match, TEAM_ID::TeamB);
  ASSERT_TRUE(match.RunUntilServerQuits(10));
  EXPECT_TRUE(match.server.TakeError("could not be read"));
  std::ignore = match.server.TakeError("get-user");

  EXPECT_EQ(Data("ada").at(stats.totalPlayedKey), "41");
  EXPECT_EQ(Rating("ada"), 1000);
  EXPECT_EQ(Earned("ben"), 23);
  EXPECT_EQ(Rating("cat"), 0);
  // Only cat's 5 counts as opposition, which puts dan 600 above it and at the smallest gain, 10.
  // Had ada's 1000 been averaged in, the same line would give him 17.
  EXPECT_EQ(Rating("dan"), 615) << "against the one opponent whose rating is known";
}

TEST_F(RatedMatch, ASilentBackendDelaysTheResultsButDoesNotWithholdThem) {
  match.backend.Fail("", Fault::Silent);
  EndWith(match, TEAM_ID::TeamA);
  // The limit is far longer than the 10 seconds of the other tests because the server has to give
  // up on unanswered requests before it can send results.
  ASSERT_TRUE(match.RunUntilServerQuits(90));
  EXPECT_TRUE(match.server.TakeError("could not be read"));
  std::ignore = match.server.TakeError("get-user");
  EXPECT_TRUE(seats[0]->OwnResult().value().matchWon);
  EXPECT_EQ(Rating("ada"), 1000);
}

TEST_F(RatedMatch, RewardsOutlastAShortOutageAndEveryoneLeaving) {
  match.backend.Fail("", Fault::Silent);
  EndWith(match, TEAM_ID::TeamA);
  for (const MatchSeat& seat : seats) match.group.Remove(seat.world);
  // The server must still be running here: quitting with no players left would lose the rewards
  // that are waiting for the backend.
  EXPECT_FALSE(match.RunUntilServerQuits(6));
  match.backend.Heal();
  ASSERT_TRUE(match.RunUntilServerQuits(20));
  EXPECT_EQ(Earned("cat"), 23);
  EXPECT_EQ(Rating("ada"), 1017);
}

// New players rate 0, so the bots are drawn a rating around 0, as low as 100 below it; a rating never falls
// below 0, and a winning side rises from where it stood, its bots as well.
TEST(RatedMatchAgainstBots, EveryWinnerRisesFromARatingOfAtLeastNothing) {
  for (const std::int64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    // Each side has a human and a bot.
    TestMatch match({.lanes = {"ada", "ben", "bot", "bot"}, .seed = seed});
    const std::vector<MatchSeat> seats = match.JoinAll(Strategy::BuildsNothing);
    ASSERT_TRUE(match.RunUntilBuildPhase(1));
    match.group.StepSeconds(0.5);
    EndWith(match, TEAM_ID::TeamB);
    ASSERT_TRUE(match.RunUntilServerQuits(10));
    const std::vector<MatchResultsParams>& results = seats[0]->results;
    ASSERT_EQ(results.size(), 4u);
    for (const MatchResultsParams& result : results) {
      SCOPED_TRACE(result.userName);
      EXPECT_GE(result.oldPlayerRating, 0);
      if (result.matchWon) {
        EXPECT_GT(result.playerRating, result.oldPlayerRating);
      } else {
        // A loser already at 0 cannot fall further, so an unchanged rating has to pass.
        EXPECT_LE(result.playerRating, result.oldPlayerRating);
      }
    }
  }
}

// A bot comes in at the rating that the lobby gave it and showed the players, held within a bot's spread of
// the humans' ratings as the backend has them, whatever rating a client claimed in the lobby.
TEST(RatedMatchAgainstBots, ABotComesInAtTheRatingTheLobbyGaveItHeldNearTheHumans) {
  // With both humans at 500, a given 530 is near enough to stand, while 9999 is pulled down to
  // 599. The list names one bot for two bot lanes, which leaves the second to the server.
  for (const auto [given, expected] : {std::pair{530, 530}, {9999, 599}}) {
    SCOPED_TRACE(given);
    TestMatch match({.lanes = {"ada", "ben", "bot", "bot"},
                     .bots = {{.AccountID = "BOT1", .Rating = given, .DisplayName = "Given"}}});
    for (const std::string name : {"ada", "ben"})
      match.backend.Ask(backend::UpdateUserStatistics{match.AccountOf(name), {{"Rating", 500}}});
    const std::vector<MatchSeat> seats = match.JoinAll(Strategy::BuildsNothing);
    ASSERT_TRUE(match.RunUntilBuildPhase(1));
    EndWith(match, TEAM_ID::TeamB);
    ASSERT_TRUE(match.RunUntilServerQuits(10));
    ASSERT_EQ(seats[0]->results.size(), 4u);
    for (const MatchResultsParams& result : seats[0]->results) {
      SCOPED_TRACE(result.userName);
      if (result.accountID == "BOT1") {
        EXPECT_EQ(result.oldPlayerRating, expected);
      } else if (result.accountID != match.AccountOf("ada") && result.accountID != match.AccountOf("ben")) {
        // The other bot was made up on the match server, at a rating of 0.
        EXPECT_EQ(result.oldPlayerRating, 500 - kBotRatingSpread);
      }
    }
  }
}

// Runs the rewarders without a match, on settings small enough to follow by hand.
class RewardRules : public testing::Test {
 protected:
  RewardRules() {
    backend.AttachServer(world);
    // The settings have to be provided before the Build below, which refers to them by name.
    Assets::Provide("rewards", R"(
      {type: RewardsSettings, lastDailyWinKey: win, dailyWinCountKey: count, lastGrantedMultiWinRewardKey: grant,
       dailyWinUtcResetHour: 5, winsRequiredForDailyMultiWinReward: 3, dailyMultiWinRewardId: spark,
       maxXpLevels: 4, xpLevelMultiplier: 100, xpLevelSlopeModifier: 0, xpLevelRewards: [spark, storm, crate, crate]})");
    world.Build("XpLevelProgress: {rewardSettings: rewards}");
    player.playerAccountID = backend.CreatePlayer("ada").playerId;
    player.matchWon = true;
  }

  int Owned(const std::string& item) {
    // Grants travel to the backend as requests, so a few frames must pass before the count is
    // read.
    world.StepFrames(3);
    return backend.Uses(player.playerAccountID, item);
  }
  static const RewardsSettings& Settings() { return *Assets::Load<RewardsSettings>("rewards"); }

  // Declared before the world that is attached to it, so that it is destroyed after that world.
  TestBackend backend{TestBackend::SmallTitle()};
  // It is noon UTC on 12 March.
  TestWorld world;
  Player player;
};

TEST_F(RewardRules, TheDayTurnsAtTheResetHourOfLocalTime) {
  // With no offset the day began at 05:00 on 12 March, so a win at 04:59 belongs to the day before
  // and one at 05:00 to today. At -9 hours it began at 05:00 on 11 March, so a win at 04:00 that
  // day is the older one.
  const std::tuple<int, const char*, bool> cases[] = {
      {0, "2030-03-12 04:59:00Z", true},   {0, "2030-03-12 05:00:00Z", false},
      {-9, "2030-03-12 01:00:00Z", false},  // it is 03:00, so the day began yesterday
      {-9, "2030-03-11 04:00:00Z", true},  {0, "", false},
  };
  for (const auto& [offset, lastWin, isFirst] : cases) {
    ServerCloudData::TextMap data{{"win", lastWin}, {"count", "7"}};
    EXPECT_EQ(DailyWinsRewarder(Settings()).GetDailyVictoryRewards(data, player, offset).gotFirstWin, isFirst)
        << lastWin;
    EXPECT_EQ(data["count"], isFirst ? "1" : "8");
    // The date is stored in the player's local time although it is written with a Z, so it must be
    // compared with a shifted clock, never with plain UTC.
    EXPECT_EQ(ParseDate(data["win"]), Time::UtcNow() + std::chrono::hours(offset));
  }
}

TEST_F(RewardRules, TheThirdWinOfADayBringsItsItemOnce) {
  // The same map goes through all four calls, carrying the count and the grant date from one win
  // to the next.
  ServerCloudData::TextMap data;
  std::vector<bool> granted;
  for (int win = 0; win < 4; ++win) {
    granted.push_back(DailyWinsRewarder(Settings()).GetDailyVictoryRewards(data, player, 0).gotDailyVictory);
  }
  EXPECT_THAT(granted, testing::ElementsAre(false, false, true, false));
  EXPECT_EQ(Owned("spark"), 1);

  // This win would be the third, but the grant at 06:00 came after today's reset at 05:00, so the
  // item has already been given.
  data = {{"count", "2"}, {"grant", "2030-03-12 06:00:00Z"}};
  EXPECT_FALSE(DailyWinsRewarder(Settings()).GetDailyVictoryRewards(data, player, 0).gotDailyVictory);
  EXPECT_FALSE(data.contains("grant")) << "so that its stored value stays";
}

TEST_F(RewardRules, ALevelUpBringsTheItemOfTheFirstLevelGained) {
  // The arguments are the XP held before and the XP added. True reports a level gained, not an
  // item: going from 250 to 350 returns true and yet adds nothing to what is owned.
  const PlayerXpRewarder rewarder(Settings());
  EXPECT_FALSE(rewarder.AwardXp(player.playerAccountID, 0, 100));
  EXPECT_TRUE(rewarder.AwardXp(player.playerAccountID, 0, 250));
  EXPECT_TRUE(rewarder.AwardXp(player.playerAccountID, 250, 100)) << "but the table is too short for level 4";
  EXPECT_FALSE(rewarder.AwardXp(player.playerAccountID, 350, 100)) << "at the highest level";
  EXPECT_EQ(Owned("spark"), 1);
  EXPECT_EQ(Owned("storm") + Owned("crate"), 0);
}

TEST(RatingSimulation, SortsPlayersByTheirSkill) {
  TestWorld world;
  const auto players =
      Instantiate(Template("match/rating_simulator")).GetComponent<RatingSimulator>()->RunSimulation();
  // Only the two ends of the list are compared, so neighbours of similar skill may stand out of
  // order.
  EXPECT_GT(players.front().skill, players.back().skill);
  EXPECT_GT(players.front().wins, players.front().losses);
}

}  // namespace
}  // namespace vorrak
