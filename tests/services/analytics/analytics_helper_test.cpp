/*
 * Checks how AnalyticsHelper turns player data, match settings, match statistics, orders and the
 * selected deck into the records that analytics events carry. The helper is called through static
 * functions and finds its sources through Service, so the fixtures first swap in components whose
 * fields the tests fill directly. Tests that swap nothing in show which defaults come back when a
 * source is absent. The world must be built first, because the components are created in it and
 * its clock decides how old a stored date is.
 */
#include <gtest/gtest.h>

#include "content/match_settings.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "services/account/account.h"
#include "services/analytics/analytics_helper.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_statistics.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "services/social/social_service.h"
#include "services/store/item_store.h"
#include "support/common/test_world.h"
#include "support/services/test_account.h"
#include "support/services/test_social_login.h"

namespace vorrak {
namespace {

using std::chrono::days;
using std::chrono::hours;

// The player data that the cache holds, with no backend behind it.
class AnalyticsHelperTest : public ::testing::Test {
 protected:
  // Runs after store is built, and makes it the one the helper finds when it looks the service up.
  AnalyticsHelperTest() { Service::SwapService<CloudDataStore>(store); }

  // Counts back from the clock of the world in steps of 24 hours. From the start date below, 10
  // gives January 5 at noon, in the text form that the cache stores.
  std::string DaysAgo(int count) { return DateText(Time::UtcNow() - days(count)); }

  // A fixed start date makes the ages of stored dates independent of the day on which the tests
  // run.
  TestWorld world{{.startDate = *ParseDate("2027-01-15 12:00:00Z")}};
  CloudDataStore& store = GameObject::Create("Cloud Data").AddComponent<CloudDataStore>();
};

TEST_F(AnalyticsHelperTest, ReadsStoredValuesOfAnyText) {
  store.UserData = {{"HasSpentHc", "false"},
                    {"Upgrades", "12"},
                    {"Name", "Ana"},
                    {"Broken", "12a"},
                    {"Half", "1.5"},
                    {"Empty", ""},
                    {"When", "2026-12-24 08:30:00Z"}};
  // The stored text is "false", yet the answer is true, because only the presence of the key
  // counts.
  EXPECT_TRUE(AnalyticsHelper::GetBool("HasSpentHc")) << "a flag is its key being there";
  EXPECT_TRUE(AnalyticsHelper::GetBool("Empty"));
  EXPECT_FALSE(AnalyticsHelper::GetBool("ChestsOpened"));

  // The whole text has to be an integer: "12a" gives 0 and not 12, and "1.5" gives 0 and not 1. A
  // missing key gives 0 too.
  for (const auto& [key, number] : std::vector<std::pair<std::string, int>>{
           {"Upgrades", 12}, {"Broken", 0}, {"Half", 0}, {"Empty", 0}, {"ChestsOpened", 0}}) {
    EXPECT_EQ(AnalyticsHelper::GetInt(key), number) << key;
  }
  EXPECT_EQ(AnalyticsHelper::GetString("Name"), "Ana");
  EXPECT_EQ(AnalyticsHelper::GetString("Missing"), "");
  EXPECT_EQ(AnalyticsHelper::GetDate("When"), *ParseDate("2026-12-24 08:30:00Z"));
  // A missing key and a text that is no date, as in the next line, both give the earliest date
  // instead of failing.
  EXPECT_EQ(AnalyticsHelper::GetDate("FirstEpicCard"), kEarliestDate);
  EXPECT_EQ(AnalyticsHelper::GetDate("Name"), kEarliestDate);
}

// HaveDaysPassed answers true while the stored time is still within the given number of days,
// which is the reverse of what its name suggests.
TEST_F(AnalyticsHelperTest, TellsWhetherAStoredTimeIsWithinTheLastDays) {
  struct Case {
    std::string stored;
    int days;
    bool within;
  };
  // Ages count in whole days: 7 days and 23 hours still pass a limit of 7, while 8 days do not. A
  // time in the future counts as within, and a text that is no date does not.
  const std::vector<Case> cases{
      {DaysAgo(10), 30, true},   {DaysAgo(10), 7, false},
      {DaysAgo(7), 7, true},     {DateText(Time::UtcNow() - days(7) - hours(23)), 7, true},
      {DaysAgo(8), 7, false},    {DateText(Time::UtcNow() + days(3)), 7, true},
      {"not a date", 30, false},
  };
  for (const Case& c : cases) {
    store.UserData["RMPurchase"] = c.stored;
    EXPECT_EQ(AnalyticsHelper::HaveDaysPassed("RMPurchase", c.days), c.within) << c.stored << " " << c.days;
  }
  // With the key gone the answer is false, as it is for an unreadable date.
  store.UserData.clear();
  EXPECT_FALSE(AnalyticsHelper::HaveDaysPassed("RMPurchase", 30));
}

TEST_F(AnalyticsHelperTest, FillsTheUserStatsFromThePlayerData) {
  store.UserData = {{"HasSpentHc", "false"},      {"RMPurchase", DaysAgo(10)},
                    {"MultiPlayerMatches", "40"}, {"MultiplayerMatchesWon", "22"},
                    {"SinglePlayerMatches", "5"}, {"Upgrades", "9"}};
  // The single RMPurchase date sets three flags: its presence means real money was spent, and its
  // age of 10 days is within the last month but not within the last week.
  const analytics::UserStats stats = AnalyticsHelper::GetUserStats();
  EXPECT_EQ(stats.ChestsOpened, 0);
  EXPECT_TRUE(stats.HasSpentHc);
  EXPECT_TRUE(stats.HasSpentRm);
  EXPECT_TRUE(stats.HasSpentRmLastMo);
  EXPECT_FALSE(stats.HasSpentRmLastWeek);
  EXPECT_EQ(stats.MultiPlayerMatches, 40);
  EXPECT_EQ(stats.MultiplayerMatchesWon, 22);
  EXPECT_EQ(stats.SinglePlayerMatches, 5);
  EXPECT_EQ(stats.Upgrades, 9);
  EXPECT_EQ(stats.FirstEpicCard, kEarliestDate);
  EXPECT_EQ(stats.Medals, 0);
  EXPECT_FALSE(stats.JoinedClan);
}

TEST_F(AnalyticsHelperTest, FillsTheBasicStatsFromWalletAccountAndSocialLogin) {
  // VP ends up in Sc and GP in Hc. The two amounts differ so that a swap would show.
  store.UserCurrencies = {{"VP", 350}, {"GP", 12}};
  Wallet& wallet = store.Host().AddComponent<Wallet>();
  Service::SwapService<Wallet>(wallet);
  TestAccount& account = GameObject::Create("Account").AddComponent<TestAccount>();
  account.Become("A1B2", "Ana");
  Service::SwapService<IAccount>(account);
  // Starts out not logged in, so the first read of the user stats below gives no connection.
  TestSocialLogin& social = GameObject::Create("Social").AddComponent<TestSocialLogin>();
  Service::SwapService<IFacebook>(social);
  world.StepFrames();

  const analytics::BasicUserStats basic = AnalyticsHelper::GetBasicUserStats();
  EXPECT_EQ(basic.Sc, 350);
  EXPECT_EQ(basic.Hc, 12);
  EXPECT_EQ(basic.BackendId, "A1B2");
  EXPECT_EQ(basic.Medals, 0);
  EXPECT_FALSE(AnalyticsHelper::GetUserStats().ConnectedToFb);

  social.loggedIn = true;
  // Read anew after the login changed, because the record is a snapshot. The full user stats also
  // hold the basic fields, hence the repeated checks of currency and id.
  const analytics::UserStats user = AnalyticsHelper::GetUserStats();
  EXPECT_TRUE(user.ConnectedToFb);
  EXPECT_EQ(user.Sc, 350);
  EXPECT_EQ(user.BackendId, "A1B2");
}

// Swaps no data store in, so the helper has to cope with a missing service and return defaults.
TEST(AnalyticsHelper, ReadsNothingWithoutTheCache) {
  TestWorld world;
  EXPECT_FALSE(AnalyticsHelper::GetBool("HasSpentHc"));
  EXPECT_EQ(AnalyticsHelper::GetInt("Upgrades"), 0);
  EXPECT_FALSE(AnalyticsHelper::GetUserStats().HasSpentRm);
  EXPECT_EQ(AnalyticsHelper::GetBasicUserStats().BackendId, "");
}

class AnalyticsMatchStats : public ::testing::Test {
 protected:
  AnalyticsMatchStats() { Service::SwapService<MatchSettings>(settings); }

  // Sets only the id, team, rating and level, the fields that the opponent checks below depend on.
  static PlayerLoadoutData Player(std::string id, TEAM_ID team, int rating, int level) {
    PlayerLoadoutData player;
    player.AccountID = std::move(id);
    player.team = team;
    player.Rating = rating;
    player.Level = level;
    return player;
  }

  TestWorld world;
  MatchSettings& settings = GameObject::Create("Match Settings").AddComponent<MatchSettings>();
};

// The ally stands between the two opponents in the list, so the players have to be chosen by team
// and not by position. The ids are joined by commas in list order.
TEST_F(AnalyticsMatchStats, DescribeTheOpponentsOfTheOwnTeam) {
  settings.PlayersInMatch = {Player("me", TEAM_ID::TeamA, 900, 9), Player("a", TEAM_ID::TeamB, 20, 3),
                             Player("ally", TEAM_ID::TeamA, 700, 12), Player("b", TEAM_ID::TeamB, 21, 4)};
  const analytics::MatchStats stats = AnalyticsHelper::GetMatchStats(TEAM_ID::TeamA);
  EXPECT_EQ(stats.EnemyId, "a,b");
  EXPECT_EQ(stats.ArenaLevel, 21) << "20.5 rounded up";
  EXPECT_EQ(stats.EnemyLevel, 4) << "3.5 rounded up";
  EXPECT_FALSE(stats.IsSinglePlayer);
  EXPECT_EQ(stats.MatchId, "");
  EXPECT_EQ(stats.MissionId, "");
  EXPECT_EQ(stats.MissionNumber, 0);

  // Seen from the other team, the ratings 900 and 700 average to 800, and the levels 9 and 12 to
  // 10.5. With the 20.5 above, this pins halves as going up, since rounding to the even number
  // would give 10 and 20.
  const analytics::MatchStats other = AnalyticsHelper::GetMatchStats(TEAM_ID::TeamB);
  EXPECT_EQ(other.EnemyId, "me,ally");
  EXPECT_EQ(other.ArenaLevel, 800);
  EXPECT_EQ(other.EnemyLevel, 11) << "10.5 rounded up";
}

TEST_F(AnalyticsMatchStats, NameTheBotOfAPracticeMatch) {
  // A bot is listed like any other opponent, and its id is passed on unchanged.
  settings.PlayersInMatch = {Player("me", TEAM_ID::TeamA, 100, 2), Player("BOT123", TEAM_ID::TeamB, 90, 2)};
  EXPECT_EQ(AnalyticsHelper::GetMatchStats(TEAM_ID::TeamA).EnemyId, "BOT123");
}

TEST_F(AnalyticsMatchStats, LeaveTheOpponentsOutWithoutAny) {
  // With no players at all the averages are 0 instead of a division by zero, and the match does
  // not count as single player.
  const analytics::MatchStats none = AnalyticsHelper::GetMatchStats(TEAM_ID::TeamA);
  EXPECT_EQ(none.EnemyId, "");
  EXPECT_EQ(none.ArenaLevel, 0);
  EXPECT_FALSE(none.IsSinglePlayer);

  // One player without an opponent is what makes a match single player; the empty list above does
  // not.
  settings.PlayersInMatch = {Player("me", TEAM_ID::TeamA, 100, 2)};
  const analytics::MatchStats alone = AnalyticsHelper::GetMatchStats(TEAM_ID::TeamA);
  EXPECT_TRUE(alone.IsSinglePlayer);
  EXPECT_EQ(alone.EnemyId, "");
  EXPECT_EQ(alone.EnemyLevel, 0);
}

// No card was played and no damage reported, so both averages would divide by zero. They have to
// come out as 0.
TEST(AnalyticsMatchEnd, ReportsAMatchWithoutCards) {
  TestWorld world;
  MatchStatistics statistics;
  statistics.DestroyedEnemyBase();
  statistics.playerWon = true;
  const analytics::MatchEndStats stats = AnalyticsHelper::GetMatchEndStats(statistics);
  EXPECT_EQ(stats.CardMostUsed, "");
  EXPECT_EQ(stats.AvgDmgByCards, 0);
  EXPECT_EQ(stats.AvgDmgByCardDivByEnergy, 0);
  EXPECT_EQ(stats.CardUsage, 0);
  EXPECT_EQ(stats.EnemyBasedDestroyed, 1);
  EXPECT_EQ(stats.OwnBasesDestroyed, 0);
  EXPECT_TRUE(stats.PlayerWon);
}

TEST(AnalyticsMatchEnd, ReportsTheCardsPlayed) {
  TestWorld world;
  MatchStatistics statistics;
  statistics.UsedCard(4, "fire");
  statistics.UsedCard(2, "ice");
  statistics.UsedCard(4, "fire");
  statistics.ReportCardDamage(30);
  statistics.ReportCardDamage(50);
  statistics.DestroyedOwnBase();
  const analytics::MatchEndStats stats = AnalyticsHelper::GetMatchEndStats(statistics);
  EXPECT_EQ(stats.CardMostUsed, "fire");
  EXPECT_EQ(stats.CardUsage, 3);
  // The average is taken over damage reports and not over cards played: 30 and 50 make 80, and 80
  // over 2 reports is 40, while 3 cards were used.
  EXPECT_FLOAT_EQ(stats.AvgDmgByCards, 40);
  // The plasma is the sum of the first arguments of UsedCard, 4 + 2 + 4 = 10.
  EXPECT_FLOAT_EQ(stats.AvgDmgByCardDivByEnergy, 4) << "40 over 10 plasma";
  EXPECT_EQ(stats.OwnBasesDestroyed, 1);
  EXPECT_FALSE(stats.PlayerWon);
}

TEST(AnalyticsTransaction, DescribesAPurchaseWithEitherCurrency) {
  TestWorld world;
  Order guardian{.itemId = "guardian_x", .currencyId = "GP", .price = 300, .type = ItemType::Guardian};
  guardian.itemCount = {{"guardian_x", 1}};
  // The currency decides where the price goes: GP fills HcSpent and is typed PREMIUM, while VP, in
  // the second order below, fills ScSpent and is typed GRIND. The other amount stays 0.
  const analytics::Transaction premium = AnalyticsHelper::GetTransaction(guardian);
  EXPECT_EQ(premium.HcSpent, 300);
  EXPECT_EQ(premium.ScSpent, 0);
  // Asserted and not just expected, because the lines below index into the list.
  ASSERT_EQ(premium.productsSpent.virtualCurrencies.size(), 1u);
  EXPECT_EQ(premium.productsSpent.virtualCurrencies[0].name, "GP");
  EXPECT_EQ(premium.productsSpent.virtualCurrencies[0].type, "PREMIUM");
  EXPECT_EQ(premium.productsSpent.virtualCurrencies[0].amount, 300);
  EXPECT_TRUE(premium.productsSpent.items.empty());
  ASSERT_EQ(premium.productsRecieved.items.size(), 1u);
  EXPECT_EQ(premium.productsRecieved.items[0].name, "guardian_x");
  EXPECT_EQ(premium.productsRecieved.items[0].type, "Guardian");
  EXPECT_EQ(premium.productsRecieved.items[0].amount, 1);
  EXPECT_EQ(premium.TransactionName, "Purchase of guardian_x");
  EXPECT_EQ(premium.TransactionType, "PURCHASE");
  EXPECT_EQ(premium.PaymentCountry, "N/A");
  EXPECT_EQ(premium.ProductId, "guardian_x");
  EXPECT_EQ(premium.ProductType, "Guardian");
  EXPECT_EQ(premium.TransactionServer, "") << "no store server on the desktop";
  EXPECT_EQ(premium.TransactionId, "");
  EXPECT_EQ(premium.RealMoneySpent, 0);

  Order cards{.itemId = "card_bundle", .currencyId = "VP", .price = 120, .type = ItemType::Card};
  // Bought as one bundle but holding two kinds of card. Each entry of itemCount becomes a received
  // product of its own, with its count as the amount.
  cards.itemCount = {{"fire", 3}, {"ice", 2}};
  const analytics::Transaction standard = AnalyticsHelper::GetTransaction(cards);
  EXPECT_EQ(standard.ScSpent, 120);
  EXPECT_EQ(standard.HcSpent, 0);
  EXPECT_EQ(standard.productsSpent.virtualCurrencies[0].type, "GRIND");
  ASSERT_EQ(standard.productsRecieved.items.size(), 2u);
  EXPECT_EQ(standard.productsRecieved.items[1].name, "ice");
  EXPECT_EQ(standard.productsRecieved.items[1].amount, 2);
}

TEST(AnalyticsTransaction, NamesTheStoreServerOfAPhone) {
  for (const auto& [platform, server] : std::vector<std::pair<Platform, std::string>>{
           {Platform::Android, "GOOGLE"}, {Platform::IPhone, "APPLE"}}) {
    // Rebuilt for each platform, since the platform is fixed when the world is made and the helper
    // takes the store server from it.
    TestWorld world({.platform = platform});
    EXPECT_EQ(AnalyticsHelper::GetTransaction({.itemId = "x", .currencyId = "VP"}).TransactionServer, server);
  }
}

TEST(AnalyticsSelectedDeck, GivesTheFilledSlotsOfTheSelectedDeck) {
  TestWorld world;
  // Asked before any deck is selected, which must give an empty list and not fail.
  EXPECT_TRUE(AnalyticsHelper::GetSelectedDeck().empty());
  LoadoutSelector::SetDeck(std::make_shared<Deck>(std::vector<std::string>{"fire", "", "ice", ""}, "Deck 1"),
                           false);
  // The cards come back in the order of their slots, without gaps.
  EXPECT_EQ(AnalyticsHelper::GetSelectedDeck(), (std::vector<std::string>{"fire", "ice"}));
}

}  // namespace
}  // namespace vorrak
