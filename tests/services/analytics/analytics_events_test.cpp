/*
 * Sends events through an Analytics component and reads them back from the list that the client
 * records. The first test fixes the name and the full parameter order of each event in its table;
 * the later ones fill records with known values and look parameters up by name. An event has to be
 * sent before Last is read, and Last then refers to the newest one. The device tests change the
 * system information or the platform and check the texts derived from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/build_versioning.h"
#include "engine/system_info.h"
#include "services/analytics/analytics_fixture.h"
#include "services/analytics/event_analytics.h"

namespace vorrak {
namespace {

using analytics::MatchEndStats;
using analytics::MatchStats;
using analytics::UserStats;

class AnalyticsEvents : public AnalyticsTest {
 protected:
  // Runs after the members below are built, so the component already exists when the client
  // starts. Events are sent only after that.
  void SetUp() override { StartClient(); }

  Analytics& analytics = MakeAnalytics();
  // The record is present though its fields keep their defaults, so events that take it carry the
  // whole user group.
  const std::optional<UserStats> stats = UserStats{};
  const std::vector<std::string> deck{"card_a", "card_b"};
};

TEST_F(AnalyticsEvents, EachCarriesPlatformThenItsGroupsThenItsOwnParameters) {
  struct Case {
    // Takes the component and the record as arguments, so most rows need no capture. The tutorial
    // rows capture this only to reach deck.
    std::function<void(Analytics&, const std::optional<UserStats>&)> send;
    std::string name;
    // Leaves out "platform", which the loop below puts in front of every list.
    Names parameters;
  };
  const std::vector<Case> cases{
      {[](Analytics& a, auto&) { a.NewPlayer("Ireland"); }, "newPlayer", {"userCountry"}},
      {[](Analytics& a, auto&) { a.NewDevice(); },
       "clientDevice",
       {"deviceName", "deviceType", "operatingSystem", "userLanguage"}},
      {[](Analytics& a, auto&) { a.GameStarted(0, "1.2"); },
       "gameStarted",
       {"sessionNumber", "serverVersion", "clientVersion"}},
      {[](Analytics& a, auto& s) { a.LoginSuccess(s, 0, 0); }, "loginSuccess",
       Joined({kUserGroup, {"sessionNumber", "serverVersion", "clientVersion", "userRanking"}})},
      {[](Analytics& a, auto& s) { a.Transaction(s, {}); }, "transaction",
       Joined({kUserGroup, kTransactionGroup})},
      {[](Analytics& a, auto& s) { a.UpgradeEnded(s, "card_a", true, 0, 2, "", ""); }, "upgradeEnded",
       Joined({kUserGroup,
               {"cardID", "isCurrentlyIndeck", "xpGained", "newCardLevel", "upgradeStartTransactionID",
                "upgradeEndTransactionID"}})},
      {[](Analytics& a, auto& s) { a.OpenChest(s, "pack", "Booster_Pack", 0, "", 0, 0); }, "openChest",
       Joined(
           {kUserGroup, {"chestID", "chestType", "timeAvailable", "transactionID", "scGained", "hcGained"}})},
      {[](Analytics& a, auto& s) { a.MatchBegin(s, {}); }, "matchBegin", Joined({kUserGroup, kMatchGroup})},
      {[](Analytics& a, auto& s) { a.MatchEnded(s, {}, {}); }, "matchEnd",
       Joined({kUserGroup, kMatchGroup, kMatchEndGroup})},
      {[](Analytics& a, auto& s) { a.LevelUp(s, 7); }, "levelUp",
       Joined({kUserGroup, {"newLevel", "levelUpName"}})},
      {[](Analytics& a, auto& s) { a.SocialConnect(s, "Facebook", ""); }, "socialConnect",
       Joined({kUserGroup, {"socialNetworkType", "socialNetworkId", "socialPlatform"}})},
      {[](Analytics& a, auto& s) { a.AchievementReached(s, "first", "1", 5, 1); }, "achievementReached",
       Joined({kUserGroup, {"achievementName", "achievementStep", "scGained", "hcGained"}})},
      {[](Analytics& a, auto&) { a.LoginFailed("bad password"); }, "loginFailed", {"errorType"}},
      {[](Analytics& a, auto& s) { a.NewUserFlow(*s, "Intro", "Lanes", "Basics"); }, "newUserFlow",
       Joined({kBasicGroup, {"nufStage", "nufStep", "nufProgression", "clientVersion"}})},
      {[this](Analytics& a, auto&) { a.TutorialMatchBegin({}, deck, 0); }, "tutorialMatchBegin",
       Joined({kBasicGroup, {"deck", "tutorialMatchNumber"}})},
      {[this](Analytics& a, auto&) { a.TutorialMatchEnded({}, deck, 0, {}); }, "tutorialMatchEnd",
       Joined({kBasicGroup, {"deck", "tutorialMatchNumber"}, kMatchEndGroup})},
  };
  for (const Case& c : cases) {
    // Counted before sending, so that the check below proves exactly one new event per call and
    // not merely that some event exists.
    const std::size_t before = Recorded().size();
    c.send(analytics, stats);
    // Stops the test here on a mismatch, because Last would otherwise describe the event of an
    // earlier row, or read an empty list.
    ASSERT_EQ(Recorded().size(), before + 1) << c.name;
    EXPECT_EQ(Last().Name(), c.name);
    // Compares whole lists, so a missing, additional or reordered parameter fails. For newPlayer
    // the expected list is platform, userCountry.
    EXPECT_EQ(Last().ParameterNames(), Joined({{"platform"}, c.parameters})) << c.name;
    EXPECT_TRUE(world.HasLogged("Analytics: Sending " + c.name + " event.")) << c.name;
  }
}

// An absent record drops its names altogether instead of sending them with default values: none of
// the 26 user parameters appears, while platform stays in front.
TEST_F(AnalyticsEvents, LeaveOutTheGroupOfAnAbsentRecord) {
  analytics.SocialConnect(std::nullopt, "Facebook", "");
  EXPECT_EQ(Last().ParameterNames(),
            (Names{"platform", "socialNetworkType", "socialNetworkId", "socialPlatform"}));
  // The network name was passed as "Facebook" and arrives in capitals under this parameter.
  EXPECT_EQ(Last()["socialPlatform"], Value("FACEBOOK"));

  analytics.LevelUp(std::nullopt, 3);
  EXPECT_EQ(Last().ParameterNames(), (Names{"platform", "newLevel", "levelUpName"}));
}

TEST_F(AnalyticsEvents, CarryTheUserGroupFromItsRecord) {
  UserStats user;
  user.Xp = 1200;
  user.Level = 4;
  user.Medals = 9;
  user.Sc = 350;
  user.Hc = 12;
  user.BackendId = "A1B2";
  user.JoinedClan = true;
  // The counters from here on take the distinct values 21 to 31, so two fields swapped by mistake
  // cannot both match.
  user.MultiPlayerMatches = 21;
  user.SinglePlayerMatches = 22;
  user.Upgrades = 23;
  user.MultiplayerMatchesWon = 24;
  user.ChestsOpened = 25;
  user.CardsUnlocked = 26;
  user.MaxArenaReached = 27;
  user.HasSpentHc = true;
  user.HasSpentRm = false;
  user.HasSpentRmLastMo = true;
  user.HasSpentRmLastWeek = false;
  user.ConnectedToFb = true;
  user.Achievements = 28;
  user.SinglePlayerMissionsCompleted = 29;
  user.ChestsAvailable = 30;
  user.BattleBoxActive = true;
  user.BattleBoxStars = 31;
  user.CurrentClanId = "clan";
  // Set as a date, but sent as text in the same form that ParseDate reads here.
  user.FirstEpicCard = *ParseDate("2026-03-04 05:06:07Z");
  analytics.LevelUp(user, 5);

  // The first 26 rows are the user group; the last two belong to the level up event, whose name is
  // built from the level, so 5 gives "Level: 5".
  const std::vector<std::pair<std::string, Value>> expected{
      {"userXP", 1200},
      {"userLevel", 4},
      {"medals", 9},
      {"userSC", 350},
      {"userHC", 12},
      {"backendID", "A1B2"},
      {"hasJoinedClan", true},
      {"numMultiplayerMatchesPlayed", 21},
      {"numSinglePlayerMatchesPlayed", 22},
      {"numUpgrades", 23},
      {"numMultiplayerMatchesWon", 24},
      {"numChestsOpened", 25},
      {"numCardsUnlocked", 26},
      {"maxArenaReached", 27},
      {"hasSpentHC", true},
      {"hasSpentRealMoney", false},
      {"hasSpentRealMoneyLast30Days", true},
      {"hasSpentRealMoneyLast7Days", false},
      {"hasConnectedToFacebook", true},
      {"numAchievements", 28},
      {"numSinglePlayerMissionsCompleted", 29},
      {"numChestsAvailable", 30},
      {"isBattleBoxActive", true},
      {"numStarsForBattleBox", 31},
      {"currentClanID", "clan"},
      {"firstEpicCard", "2026-03-04 05:06:07Z"},
      {"newLevel", 5},
      {"levelUpName", "Level: 5"},
  };
  // Looks each value up by name, so the order of the rows does not matter here. The order is
  // checked by the table of the first test.
  for (const auto& [parameter, value] : expected) EXPECT_EQ(Last()[parameter], value) << parameter;
}

TEST_F(AnalyticsEvents, CarryTheMatchGroupsFromTheirRecords) {
  MatchStats match;
  match.MatchId = "m1";
  match.EnemyId = "a,b";
  match.MissionId = "mission";
  match.IsSinglePlayer = true;
  match.MissionNumber = 3;
  match.EnemyLevel = 8;
  // Set as a number but expected as the text "21", unlike enemyLevel, which stays a number.
  match.ArenaLevel = 21;
  MatchEndStats end;
  end.EnemyBasedDestroyed = 2;
  end.OwnBasesDestroyed = 1;
  end.CardUsage = 14;
  // 40.5 and 2.25 have exact binary forms, so comparing them for equality involves no rounding.
  end.AvgDmgByCards = 40.5f;
  end.AvgDmgByCardDivByEnergy = 2.25f;
  end.PlayerWon = true;
  end.CardMostUsed = "card_b";
  // Sent without a user record, so the event holds only the two match groups after platform.
  analytics.MatchEnded(std::nullopt, match, end);

  const std::vector<std::pair<std::string, Value>> expected{
      {"arenaLevel", "21"},
      {"matchID", "m1"},
      {"isSinglePlayer", true},
      {"missionID", "mission"},
      {"missionNumber", 3},
      {"enemyLevel", 8},
      {"enemyID", "a,b"},
      {"enemyBasesDestroyed", 2},
      {"ownBasesDestroyed", 1},
      {"cardMostUsed", "card_b"},
      {"averageDamageDealtByCards", 40.5f},
      {"averageDamageDealtByCardsDividedByEnergy", 2.25f},
      {"cardUsage", 14},
      {"success", true},
  };
  for (const auto& [parameter, value] : expected) EXPECT_EQ(Last()[parameter], value) << parameter;
}

TEST_F(AnalyticsEvents, CarryTheTransactionWithItsProducts) {
  analytics::Transaction purchase;
  purchase.ScSpent = 0;
  purchase.HcSpent = 300;
  purchase.productsSpent.virtualCurrencies.push_back({"GP", "PREMIUM", 300});
  purchase.productsRecieved.items.push_back({"guardian_x", "Guardian", 1});
  // Real currency is an optional single product, while items and virtual currencies are lists.
  purchase.productsRecieved.realCurrency = analytics::Product{"", "USD", 2};
  purchase.TransactionType = "PURCHASE";
  purchase.PaymentCountry = "N/A";
  purchase.ProductId = "guardian_x";
  purchase.TransactionName = "Purchase of guardian_x";
  analytics.Transaction(std::nullopt, purchase);

  EXPECT_EQ(Last()["hcSpent"], Value(300));
  // Empty lists are still written as [], but an unset realCurrency leaves its key out. The
  // received products below show the key when it is set.
  EXPECT_EQ(Last()["productsSpent"].ToJson(),
            R"({"items":[],"virtualCurrencies":[{"name":"GP","type":"PREMIUM","amount":300}]})");
  EXPECT_EQ(Last()["productsReceived"].ToJson(),
            R"({"items":[{"name":"guardian_x","type":"Guardian","amount":1}],"virtualCurrencies":[],)"
            R"("realCurrency":{"type":"USD","amount":2}})");
  EXPECT_EQ(Last()["transactionType"], Value("PURCHASE"));
  EXPECT_EQ(Last()["paymentCountry"], Value("N/A"));
  EXPECT_EQ(Last()["productID"], Value("guardian_x"));
  EXPECT_EQ(Last()["transactionName"], Value("Purchase of guardian_x"));
}

TEST_F(AnalyticsEvents, NameTheOnboardingStepsTheWayTheServiceReadsThem) {
  // The onboarding passes the ending step first and the next one second.
  analytics.NewUserFlow({}, "Ending Step", "Next Step", "Basics");
  // The two texts cross over: the first argument arrives as nufStep and the second as nufStage,
  // although the event lists nufStage before nufStep.
  EXPECT_EQ(Last()["nufStep"], Value("Ending Step"));
  EXPECT_EQ(Last()["nufStage"], Value("Next Step"));
  EXPECT_EQ(Last()["nufProgression"], Value("Basics"));
}

TEST_F(AnalyticsEvents, SendOnlyTheBasicGroupOfATutorialMatch) {
  UserStats user;
  user.Xp = 40;
  user.ChestsOpened = 3;
  // Hands a full user record to a call that sends only the basic part, so the opened chests set
  // above must not reach the event.
  analytics.TutorialMatchBegin(user, deck, 2);
  EXPECT_EQ(Last()["userXP"], Value(40));
  // Looking up a parameter that the event does not have gives a null value, which is how its
  // absence is tested.
  EXPECT_TRUE(Last()["numChestsOpened"].IsNull());
  EXPECT_EQ(Last()["deck"], Value::List({"card_a", "card_b"}));
  EXPECT_EQ(Last()["tutorialMatchNumber"], Value(2));
}

TEST_F(AnalyticsEvents, GiveTheBuildVersionToALogin) {
  // Set after SetUp has started the client, so the login below shows that a later change of
  // version is still picked up.
  client.SetClientVersion("client 3");
  analytics.LoginSuccess(stats, 0, 0);
  EXPECT_EQ(Last()["serverVersion"], Value(BuildVersioning::LongVersion()));
  EXPECT_EQ(Last()["clientVersion"], Value("client 3"));
  EXPECT_EQ(Last()["sessionNumber"], Value(0));
}

TEST_F(AnalyticsEvents, DescribeTheDevice) {
  struct Case {
    DeviceType type;
    std::string text;
  };
  for (const Case& c : {Case{DeviceType::Handheld, "HANDHELD"}, Case{DeviceType::Console, "CONSOLE"},
                        Case{DeviceType::Desktop, "PC"}, Case{DeviceType::Unknown, "UNKNOWN"}}) {
    // Overwrites the current system information in place. The lookups are static and read it anew
    // at each call, so no service object has to be rebuilt.
    SystemInfo::Current().deviceType = c.type;
    EXPECT_EQ(EventAnalyticsWrapper::GetDeviceType(), c.text);
  }
  // Only the system name decides the text, not the version after it: "Darwin 23.1" gives OSX. A
  // name that is not known gives UNKNOWN.
  for (const auto& [system, text] :
       std::vector<std::pair<std::string, std::string>>{{"Linux 6.1.0", "LINUX"},
                                                        {"Darwin 23.1", "OSX"},
                                                        {"Windows 10", "WINDOWS"},
                                                        {"Haiku 1", "UNKNOWN"}}) {
    SystemInfo::Current().operatingSystem = system;
    EXPECT_EQ(EventAnalyticsWrapper::GetOperatingSystem(), text) << system;
  }

  SystemInfo::Current().deviceName = "Workstation";
  SystemInfo::Current().language = "English";
  // The loop above ends with "Haiku 1" in this field, so it has to be set again for the event to
  // report LINUX.
  SystemInfo::Current().operatingSystem = "Linux 6.1.0";
  analytics.NewDevice();
  EXPECT_EQ(Last()["deviceName"], Value("Workstation"));
  // The language is shortened to its first three letters, from "English" to "Eng".
  EXPECT_EQ(Last()["userLanguage"], Value("Eng"));
  EXPECT_EQ(Last()["operatingSystem"], Value("LINUX"));
}

// Stands outside the fixture because each platform needs a world of its own, and the fixture would
// already have built one with default settings.
TEST(AnalyticsPlatform, NamesPhonesAsTheServiceKnowsThem) {
  for (const auto& [platform, name, system] : std::vector<std::tuple<Platform, std::string, std::string>>{
           {Platform::Android, "Android", "ANDROID"}, {Platform::IPhone, "IPhonePlayer", "IOS"}}) {
    // Lives for one pass of the loop, so the world of one platform is gone before the next is
    // built.
    TestWorld world({.platform = platform});
    EXPECT_EQ(EventAnalyticsWrapper::PlatformName(), name);
    EXPECT_EQ(EventAnalyticsWrapper::GetOperatingSystem(), system);
  }
}

}  // namespace
}  // namespace vorrak
