/*
 * Feeds user data and inventory to the rewards service through the rig's cache and checks the
 * times and counts it reports. An update of the user data makes the service read its keys again.
 * What the service changes itself is looked up in the same cache. The keys, waits and tier ids
 * come from the settings that ServiceRig provides.
 */
#include "services/rewards/user_rewards.h"

#include <gtest/gtest.h>

#include "services/player/wallet.h"
#include "services/service.h"
#include "services/service_rig.h"

namespace vorrak {
namespace {

using std::chrono::days;
using std::chrono::hours;

struct UserRewardsTest : ::testing::Test {
  void Store(TextMap data) { rig.cache.UpdateUserData(data); }

  // Declared first, because building it registers the UserRewards that the next member looks up.
  // The exact comparisons with now need a clock that does not run on by itself.
  ServiceRig rig;
  UserRewards& rewards = *Service::UserRewards();
  const DateTime now = Time::UtcNow();
};

TEST_F(UserRewardsTest, GivesANewPlayerEveryTimedRewardAtOnce) {
  Store({{"Unrelated", "1"}});

  // Without a stored time the last claim is dated back by twice the wait: 2 x 4 hours gives 8.
  EXPECT_EQ(rewards.LastFreeBooster, now - hours(8)) << "twice the booster's wait";
  EXPECT_EQ(rewards.LastDailyWin, now - days(2));
  EXPECT_EQ(rewards.LastDailyLogin, now - days(2));
  EXPECT_EQ(rewards.LastAdReward, now - days(6)) << "the advertisement wait counted in days";
  EXPECT_EQ(rewards.TotalDailyWins, 0);
  EXPECT_EQ(rewards.TotalAdViewsInTimespan, 0);
}

TEST_F(UserRewardsTest, ReadsTheStoredTimesAndCounts) {
  Store({{"LastFreeBooster", "2030-03-12 09:00:00Z"},
         {"DailyWinCount", "2"},
         {"LastDailyWin", "2030-03-12 08:30:00Z"},
         {"LastAdReward", "2030-03-11 23:00:00Z"},
         {"AdsWatched", "3"}});

  EXPECT_EQ(rewards.LastFreeBooster, ParseDate("2030-03-12 09:00:00Z"));
  EXPECT_EQ(rewards.TotalDailyWins, 2);
  EXPECT_EQ(rewards.LastDailyWin, ParseDate("2030-03-12 08:30:00Z"));
  EXPECT_EQ(rewards.LastDailyLogin, now - days(2)) << "no login key";
  EXPECT_EQ(rewards.LastAdReward, ParseDate("2030-03-11 23:00:00Z"));
  EXPECT_EQ(rewards.TotalAdViewsInTimespan, 3);

  // An update merges into the cached data, so a key has to be erased by hand to be absent from the
  // next read.
  rig.cache.UserData.erase("DailyWinCount");
  rig.cache.UserData.erase("AdsWatched");
  Store({{"Unrelated", "1"}});
  EXPECT_EQ(rewards.TotalDailyWins, 2) << "an absent count keeps its value";
  EXPECT_EQ(rewards.TotalAdViewsInTimespan, 3);
}

TEST_F(UserRewardsTest, KeepsItsOwnWriteAgainstTheUpdateThatTheWriteRaises) {
  // Assigned straight to the map, which raises no event, so the service has not read this older
  // time.
  rig.cache.UserData = {{"LastFreeBooster", "2030-03-01 00:00:00Z"}};
  int updates = 0;
  rig.cache.UserDataUpdated.Add(rig.cache, [&] { ++updates; });

  rewards.UpdateFreeBoosterTime();
  EXPECT_EQ(updates, 1);
  // The field keeps the clock's full precision while the cache holds whole seconds; reading its
  // own write back would cut off the fraction.
  EXPECT_EQ(rewards.LastFreeBooster, now - std::chrono::minutes(2));
  EXPECT_EQ(ParseDate(rig.cache.UserData.at("LastFreeBooster")),
            std::chrono::floor<std::chrono::seconds>(rewards.LastFreeBooster))
      << "stored to the second";

  rig.cache.UserData["LastFreeBooster"] = "2030-03-02 00:00:00Z";
  Store({{"Unrelated", "1"}});
  EXPECT_EQ(rewards.LastFreeBooster, ParseDate("2030-03-02 00:00:00Z")) << "the next update is read again";
}

TEST_F(UserRewardsTest, ResetsTheDailyWinsInTheCache) {
  Store({{"DailyWinCount", "2"}});
  rewards.ResetDailyWins();
  EXPECT_EQ(rewards.TotalDailyWins, 0);
  EXPECT_EQ(rig.cache.UserData.at("DailyWinCount"), "0");
}

TEST_F(UserRewardsTest, CountsTheBoosterPacksOfEachTierOnly) {
  rig.cache.UpdateInventory(std::vector{ServiceRig::Item("booster_gold", "BoosterPack", 2),
                                        ServiceRig::Item("booster_bronze", "BoosterPack", 3),
                                        ServiceRig::Item("booster_promo", "BoosterPack", 5)});

  // Rows follow the order of the tiers in the settings, not of the inventory, and a tier the
  // player lacks is listed with 0.
  EXPECT_EQ(rewards.GetBoosterRewards(),
            (std::vector<std::pair<std::string, int>>{
                {"booster_bronze", 3}, {"booster_silver", 0}, {"booster_gold", 2}}));
  EXPECT_EQ(rewards.BoosterRewardCount("booster_gold"), 2);
  EXPECT_EQ(rewards.BoosterRewardCount("booster_promo"), 0) << "not a tier";
  // 3 + 0 + 2 = 5; the promo packs would make it 10.
  EXPECT_EQ(rewards.BoosterRewardCount(), 5);
}

TEST_F(UserRewardsTest, UsesUpResupplyCratesInTheCacheOnly) {
  EXPECT_EQ(rewards.ResupplyCrates(), 0);
  // No item is there to take a use from, and the call has to pass quietly.
  rewards.ConsumeResupplyCrate();

  rig.cache.UpdateInventory(std::vector{ServiceRig::Item("resupply_crate", "Reward", 2)});
  EXPECT_EQ(rewards.ResupplyCrates(), 2);
  rewards.ConsumeResupplyCrate();
  EXPECT_EQ(rewards.ResupplyCrates(), 1);
  EXPECT_EQ(rig.cache.FindInventoryItem("resupply_crate")->remainingUses, 1);
}

TEST_F(UserRewardsTest, TakesAnOpenedContainerAndAddsWhatItHeld) {
  // The amount of a currency item stands in the catalogue, so vp_50 must be known there before the
  // reward is parsed: 10 + 50 = 60 VP.
  rig.cache.UpdateCatalog(
      std::vector{CatalogItem{.id = "vp_50", .itemClass = "StandardCurrency", .amount = 50}});
  rig.cache.UpdateUserCurrencies(Amounts{{"VP", 10}});
  rig.cache.UpdateInventory(std::vector{ServiceRig::Item("booster_gold", "BoosterPack", 2)});

  rewards.ParseReward("booster_gold",
                      {ServiceRig::Item("vp_50", "StandardCurrency"), ServiceRig::Item("bolt", "Card")});

  EXPECT_EQ(rig.cache.FindInventoryItem("booster_gold")->remainingUses, 1);
  EXPECT_EQ(Service::Wallet()->StandardAmount(), 60);
  EXPECT_TRUE(rig.cache.FindInventoryItem("bolt"));
  EXPECT_FALSE(rig.cache.FindInventoryItem("vp_50")) << "currency goes to the wallet, not the inventory";
}

}  // namespace
}  // namespace vorrak
