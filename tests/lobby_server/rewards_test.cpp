/*
 * Checks what the lobby pays out, how often, and what a player's stored data holds afterwards. A
 * request travels from the visitor through the lobby to the test backend, so the tests look at
 * both ends: the callbacks the player heard, and the balance, item uses and dates the backend
 * keeps. Tests set the past by storing dates and counts straight in the backend before asking. The
 * last test runs without a lobby fixture and restarts the leaderboard payout against one lasting
 * backend.
 */
#include "lobby_server/lobby_fixture.h"
#include "lobby_server/rewards/card_leveler.h"

namespace vorrak {
namespace {

using namespace std::chrono_literals;
using std::string;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Must run before the scene that reads these assets is loaded. In the uncommon tables the entry is
// chosen by the level being reached: level 1 needs 2 copies and 100 VP, level 2 needs 3 copies and
// 200 VP, and three entries make level 2 the last.
void ProvideSettings() {
  Assets::Provide("settings/rewards", R"(
    {type: RewardsSettings, noobieBundleId: noobie_items,
     lastFreeBoosterKey: LastBooster, boosterPackResetTimeInHours: 24, freeBoosterPackId: crate,
     loginCountKey: Logins, lastLoginKey: LastLogin, dailyLoginUtcResetHour: 22, dailyLoginRewards: [spark, storm],
     lastAdRewardKey: LastAd, adsWatchedCountKey: Ads, adRewardCooldownTimeInHours: 6, maxAdsBeforeCooldown: 2,
     adRewardId: storm, leaderboardName: Rating,
     leaderboardRewardGroup: [{standingRange: [0, 9], rewardId: storm}, {standingRange: [0, 219], rewardId: spark}]})");
  Assets::Provide("settings/deck_system", R"(
    {type: DeckSystemSettings, deckSize: 7,
     commonCardsPerLevel: [1], uncommonCardsPerLevel: [1, 2, 3], rareCardsPerLevel: [1],
     commonUpgradePricePerLevel: [0], uncommonUpgradePricePerLevel: [0, 100, 200], rareUpgradePricePerLevel: [0]})");
}

// It is about 12:00 UTC, which is 21:00 for this lobby.
class LobbyRewards : public LobbyFixture {
 protected:
  LobbyRewards() : LobbyFixture({.region = Region::Seoul, .prepare = ProvideSettings}) {}

  // All repeats are sent before the network settles, so they reach the lobby while the first is
  // still being worked on. UserInvited takes a number of friends in front of the id, hence the
  // branch.
  std::vector<string> Ask(std::string_view call, int times = 1) {
    for (; times > 0; --times) {
      if (call == "UserInvited") {
        ann.Call(call, 3, ann.id);
      } else {
        ann.Call(call, ann.id);
      }
    }
    Settle();
    return ann.News();
  }

  std::vector<string> LevelUp(const string& card, int times = 1) {
    for (; times > 0; --times) ann.Call("LevelUp", ann.id, card);
    Settle();
    return ann.News();
  }

  // Goes straight to the backend, past the lobby. With copies at 0 it adds currency alone.
  void Give(const string& item, int copies, int currency) {
    for (; copies > 0; --copies) backend.Ask(backend::GrantItem{ann.id, item});
    backend.Ask(backend::AddCurrency{ann.id, "VP", currency});
  }

  DateTime Now() { return In(lobby.world, Time::UtcNow); }
  void Store(const string& key, const string& value) {
    backend.Ask(backend::UpdatePlayerData{ann.id, {{key, value}}});
  }
  string Stored(const string& key) { return backend.Ask(backend::GetUserData{ann.id}).data[key]; }
  // The result is negative when the stored date lies ahead of UTC, as a date written in lobby time
  // does. Text that is no date makes value() throw.
  double MinutesAgo(const string& key) { return (Now() - ParseDate(Stored(key)).value()) / 1.0min; }
  backend::ItemInstance Item() { return backend.Ask(backend::GetUserInventory{ann.id}).items.at(0); }

  Visitor& ann = Join("ann");
};

// UserInvited has to stay first. It answers GrantedVP even when it pays 0, so counting its answers
// proves nothing, and the tests skip it with subspan(1).
constexpr std::pair<std::string_view, std::string_view> kRules[] = {
    {"UserInvited", "GrantedVP"},
    {"UnlockBooster", "ShowUnlockedBooster"},
    {"GrantDailyLoginReward", "ShowDailyLoginReward"},
    {"GrantNoobieItems", "GrantedNoobieItems"},
    {"GrantAdReward", "ShowAdReward"}};

TEST_F(LobbyRewards, EachIsGrantedOnceHoweverFastItIsAskedFor) {
  // The first two writes lose their answer, so a repeated write must not pay a second time.
  backend.Fail(backend::ChangePlayer::kPath, TestBackend::Fault::LostAnswer, 2);
  for (const auto& [request, answer] : kRules) {
    Ask(request, 5);
    group.StepSeconds(5);
    ann.News();
  }
  Ask("GrantNoobieItems");

  // Two advertisements are allowed before the cooldown, yet five requests at once bring one
  // reward: a request that arrives while another is in progress is dropped.
  for (const auto& [request, answer] : std::span(kRules).subspan(1))
    EXPECT_EQ(ann.Count(answer), 1) << request;
  // The starter bundle holds 50 coins, two sparks and a crate.
  EXPECT_EQ(backend.Balance(ann.id, "VP"), 100 + 50);
  // One spark is the first daily login reward and two come from the bundle. Likewise one crate is
  // the free booster and the other is from the bundle.
  EXPECT_EQ(backend.Uses(ann.id, "spark"), 1 + 2);
  EXPECT_EQ(backend.Uses(ann.id, "crate"), 1 + 1);
  EXPECT_EQ(backend.Uses(ann.id, "storm"), 1);
}

TEST_F(LobbyRewards, AFailedGrantSpendsNothingAndIsNoSuccess) {
  // Reads fail in the first round and writes in the second. The booster reports an error both
  // times, and the invitation answers in just one of the rounds, with 0.
  for (const char* failing : {"/server/get-", backend::ChangePlayer::kPath}) {
    backend.Fail(failing, TestBackend::Fault::ServerError);
    for (const auto& [request, answer] : kRules) Ask(request);
    backend.Heal();
  }
  EXPECT_EQ(ann.Count("ShowBoosterError"), 2);
  EXPECT_EQ(ann.Count("GrantedVP"), 1);
  EXPECT_EQ(ann.First<int>("GrantedVP"), 0);
  for (const auto& [request, answer] : std::span(kRules).subspan(1))
    EXPECT_EQ(ann.Count(answer), 0) << request;

  // Every reward is still to be had, so the failed rounds left no date or count behind that would
  // hold it back.
  for (const auto& [request, answer] : kRules) EXPECT_THAT(Ask(request), ElementsAre(answer));
  EXPECT_EQ(ann.First<int>("GrantedVP"), 100);
}

TEST_F(LobbyRewards, NoOneAsksForAnother) {
  Visitor& eve = Join("eve");
  eve.Call("UserInvited", 3, ann.id);
  eve.Call("LevelUp", ann.id, "spark");
  for (const auto& [request, answer] : std::span(kRules).subspan(1)) eve.Call(request, ann.id);
  Settle();
  // Counted at the backend, because a reward granted to ann would not have to show in anything eve
  // hears.
  EXPECT_EQ(backend.CountRequests("/server/"), 0);
}

TEST_F(LobbyRewards, TheBoosterWaitsItsHours) {
  // The wait is 24 hours, so 23:59 is too early and is answered with an error. An unreadable date
  // gives neither a crate nor an error.
  Store("LastBooster", DateText(Now() - 24h + 1min));
  EXPECT_THAT(Ask("UnlockBooster"), ElementsAre("ShowBoosterError"));
  Store("LastBooster", "not a date");
  EXPECT_THAT(Ask("UnlockBooster"), IsEmpty());
  Store("LastBooster", DateText(Now() - 24h));
  EXPECT_THAT(Ask("UnlockBooster"), ElementsAre("ShowUnlockedBooster"));
  // The stored date lies about two minutes before the grant, so the next crate is due after
  // roughly 23 hours and 58 minutes.
  EXPECT_NEAR(MinutesAgo("LastBooster"), 2, 0.1);
}

TEST_F(LobbyRewards, TheLoginDayBeginsAtTheLatestResetInLobbyTime) {
  // It is 12:00 UTC and 21:00 in the lobby, both before 22:00, so the latest reset is yesterday's:
  // midnight less two hours. A login at that very moment belongs to the current day, and one a
  // second earlier to the day before.
  const DateTime lastReset = StartOfDay(Now()) - 2h;
  const auto askAfterLoginAt = [&](DateTime time) {
    Store("LastLogin", DateText(time));
    return Ask("GrantDailyLoginReward");
  };
  EXPECT_THAT(askAfterLoginAt(lastReset), IsEmpty());
  for (const auto& [index, item] : {std::pair{0, "spark"}, {1, "storm"}}) {
    askAfterLoginAt(lastReset - 1s);
    EXPECT_THAT((ann.Last<int, string>("ShowDailyLoginReward")), FieldsAre(index, item));
    EXPECT_THAT(Ask("GrantDailyLoginReward"), IsEmpty());
  }

  // There are two rewards, so a third day has none to give. The date is written all the same, in
  // lobby time and so nine hours ahead of UTC, while the count stays at 2.
  EXPECT_THAT(askAfterLoginAt(lastReset - 1s), IsEmpty());
  EXPECT_NEAR(MinutesAgo("LastLogin"), -9 * 60, 0.1);
  EXPECT_EQ(Stored("Logins"), "2");
  // A negative count must not be used as an index into the rewards.
  Store("Logins", "-1");
  EXPECT_THAT(askAfterLoginAt(lastReset - 1s), IsEmpty());
}

TEST_F(LobbyRewards, AdvertisementsAreCappedUntilAWindowPassesWithoutOne) {
  for (int i = 0; i < 3; ++i) Ask("GrantAdReward");
  EXPECT_EQ(ann.Count("ShowAdReward"), 2);
  EXPECT_NEAR(MinutesAgo("LastAd"), 1, 0.1);

  // Just over six hours without an advertisement opens a new window, and the count starts again at
  // 1 instead of going on from 2.
  Store("LastAd", DateText(Now() - 6h - 1s));
  EXPECT_THAT(Ask("GrantAdReward"), ElementsAre("ShowAdReward"));
  EXPECT_EQ(Stored("Ads"), "1");
}

TEST_F(LobbyRewards, InvitationsPayOnceAWeek) {
  const DateTime today = StartOfDay(In(lobby.world, Time::LocalNow));
  const std::tuple<string, string, int, string> cases[] = {
      {DateText(today - 6 * 24h), "4", 0, "4"},
      {DateText(today - 7 * 24h), "4", 100, "7"},
      {"not a date", "2147483646", 100, "2147483647"},
  };
  for (const auto& [lastDate, count, amount, newCount] : cases) {
    Store("LastInvitedDate", lastDate);
    Store("InviteCount", count);
    EXPECT_THAT(Ask("UserInvited"), ElementsAre("GrantedVP"));
    EXPECT_EQ(ann.First<int>("GrantedVP"), amount) << lastDate;
    EXPECT_EQ(Stored("InviteCount"), newCount);
  }
}

TEST_F(LobbyRewards, ALevelIsPaidForOnceAndWhollyOrNotAtAll) {
  const auto refusalOf = [&](const string& card) {
    EXPECT_THAT(LevelUp(card), ElementsAre("ErrorUpgradingCard"));
    return ann.First("ErrorUpgradingCard");
  };
  constexpr auto kTooPoor = "Remaining Uses is less than Requierd or Not Enough Currency.";
  EXPECT_EQ(refusalOf("spark"), "Card not found in inventory.");
  // The copies suffice for level 1, but 99 VP is one short of the price. The next gift brings the
  // balance to 350, and the failed save must leave it there.
  Give("spark", 3, 99);
  EXPECT_EQ(refusalOf("spark"), kTooPoor);
  Give("spark", 0, 251);
  backend.Fail(backend::ChangePlayer::kPath, TestBackend::Fault::ServerError, 1);
  EXPECT_EQ(refusalOf("spark"), "Error Saving Card Level.");

  // Three quick requests give one level and one answer: 350 - 100 leaves 250 VP, and one of the
  // three copies is used up.
  EXPECT_THAT(LevelUp("spark", 3), ElementsAre("LeveledUp"));
  EXPECT_THAT((ann.Last<string, int>("LeveledUp")), FieldsAre("spark", 1));
  EXPECT_EQ(backend.Balance(ann.id, "VP"), 250);
  EXPECT_EQ(Item().remainingUses, 2);
  EXPECT_EQ(Item().customData.at("level"), "1");
  // 250 VP would cover the 200 for level 2, so this refusal comes from the copies: 2 are left and
  // 3 are needed.
  EXPECT_EQ(refusalOf("spark"), kTooPoor);

  // Now there are 5 copies and 251 VP. Level 2 takes 2 copies and 200 VP, leaving 3 and 51.
  Give("spark", 3, 1);
  EXPECT_THAT(LevelUp("spark"), ElementsAre("LeveledUp"));
  EXPECT_EQ(refusalOf("spark"), "Already Max Level");
  EXPECT_EQ(backend.Balance(ann.id, "VP"), 51);
  EXPECT_EQ(Item().remainingUses, 3);
}

TEST_F(LobbyRewards, SpareCopiesAtTheLastLevelCanBecomeCurrency) {
  In(lobby.world, [] {
    CardLeveler& leveler = *FindComponent<CardLeveler>();
    // The field is looked up by the text of its name and written as a raw bool, so a change to its
    // name or type in CardLeveler has to be followed here.
    const auto field = TypeInfo::Of(leveler)->FindField("DeductExtraCardsOnMaxLevel", &leveler);
    *static_cast<bool*>(field.info->In(field.instance)) = true;
    leveler.SetCurrencyMultiplier(0.335f);
  });
  Give("spark", 5, 200);
  backend.Ask(backend::UpdateInventoryItemData{ann.id, Item().instanceId, {{"level", "1"}}});
  EXPECT_THAT(LevelUp("spark"), ElementsAre("LeveledUp"));

  // Reaching the last level leaves 3 copies and no VP. The first request then turns the two spare
  // copies into 100 VP and keeps one. The second finds nothing spare and must change nothing,
  // though both answer that the level is the highest.
  for (int i = 0; i < 2; ++i) {
    EXPECT_THAT(LevelUp("spark"), ElementsAre("ErrorUpgradingCard"));
    EXPECT_EQ(ann.First("ErrorUpgradingCard"), "Already Max Level");
    EXPECT_EQ(Item().remainingUses, 1);
    EXPECT_EQ(backend.Balance(ann.id, "VP"), 100);
  }
}

TEST(LiveOperations, PayEveryRankOnceASeasonThroughFailedReadsAndRepeatedRunsAndOnlyWhenAsked) {
  TestBackend backend(TestBackend::SmallTitle());
  std::vector<string> ranking;
  // The last ten players fall outside the widest reward range, which ends at standing 219.
  for (int rank = 0; rank < 230; ++rank)
    ranking.push_back(backend.CreatePlayer(fmt::format("player{}", rank)).playerId);
  // Each run is a fresh world on the same backend, so whatever stops the third run from paying
  // again has to be remembered there. The first run lacks the right argument and must pay nothing.
  for (const char* argument : {"something_else", "reset_leaderboards", "reset_leaderboards"}) {
    TestWorld world({.isServer = true, .isHeadless = true, .arguments = {"vorrak-lobby", argument}});
    backend.AttachServer(world);
    // In the season of the world's date.
    for (int rank = 0; rank < 230; ++rank)
      backend.Ask(backend::UpdateUserStatistics{ranking[rank], {{"Rating", 1000 - rank}}});
    ProvideSettings();
    Scenes::LoadNow("Lobby_LiveOps");
    world.StepSeconds(1);
    backend.Fail(backend::GetLeaderboardPage::kPath, TestBackend::Fault::ServerError, 1);
    world.StepSeconds(15);
    backend.Heal();
    // The failed page read shows up as an error just in the runs that pay, which also proves that
    // the run without the argument never asked for the leaderboard.
    EXPECT_EQ(world.TakeError("Internal error"), argument == string("reset_leaderboards"));
  }

  for (int rank = 0; rank < 230; ++rank) {
    EXPECT_EQ(backend.Uses(ranking[rank], "storm"), rank < 10 ? 1 : 0) << rank;
    EXPECT_EQ(backend.Uses(ranking[rank], "spark"), rank < 220 ? 1 : 0) << rank;
  }
}

}  // namespace
}  // namespace vorrak
