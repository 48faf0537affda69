/*
 * Runs a ServiceRig's player cache through logins, fetches, local merges and a logout, and checks
 * both what it holds and whom it tells. The fixture hangs one listener on each of five update
 * events, and these append to a shared list, so a test can compare the order as well as the
 * outcome. A login raises events of its own, so a test that looks at a later step empties the list
 * first.
 */
#include "services/data/cloud_data_store.h"

#include <gtest/gtest.h>

#include "services/service_rig.h"

namespace vorrak {
namespace {

struct CloudDataStoreTest : ::testing::Test {
  CloudDataStoreTest() {
    for (auto [event, name] : {std::pair{&rig.cache.UserDataUpdated, "user data"},
                               {&rig.cache.InventoryUpdated, "inventory"},
                               {&rig.cache.UserCurrenciesUpdated, "currencies"},
                               {&rig.cache.UserStatsUpdated, "statistics"},
                               {&rig.cache.CombinedDataUpdated, "combined"}}) {
      // Each lambda keeps its own string, since the loop's `name` is gone by the time an event is
      // raised.
      event->Add(rig.cache, [this, name = std::string(name)](bool success) {
        raised.push_back(name + (success ? "" : " failed"));
      });
    }
  }

  // The id has to be in the inventory: a missing item is found as null, and this would dereference
  // it.
  int UsesOf(const std::string& id) const { return rig.cache.FindInventoryItem(id)->remainingUses; }

  ServiceRig rig;
  std::vector<std::string> raised;
};

TEST_F(CloudDataStoreTest, ACombinedUpdateMergesEachKindInOrderAndAFailedOneTellsOnlyItsOwnListeners) {
  rig.LogIn({.id = "player-1", .currencies = {{"VP", 5}}, .data = {{"Xp", "12"}}});
  EXPECT_EQ(raised,
            (std::vector<std::string>{"user data", "inventory", "currencies", "statistics", "combined"}));
  EXPECT_EQ(rig.cache.UserData.at("Xp"), "12");

  raised.clear();
  // Without a prepared answer the next combined fetch fails, and the four partial events stay
  // silent.
  rig.fetcher.combined.reset();
  rig.cache.UpdateCombinedData();
  EXPECT_EQ(raised, std::vector<std::string>{"combined failed"});
  EXPECT_EQ(rig.cache.UserCurrencies.at("VP"), 5) << "a failure changes nothing";
}

TEST_F(CloudDataStoreTest, AFetchedInventoryUpdatesTheEntriesThatHoldersSeeWhileALocalMergeKeepsThem) {
  rig.LogIn({.inventory = {ServiceRig::Item("booster", "BoosterPack", 1),
                           ServiceRig::Item("booster", "BoosterPack", 9)}});
  // Held across the next fetch, this pointer shows 2 later, which proves that the entry is changed
  // in place and not replaced.
  const std::shared_ptr<InventoryItem> held = rig.cache.FindInventoryItem("booster");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->remainingUses, 1) << "of two entries in one answer, the first counts";
  EXPECT_EQ(rig.cache.InventoryItems.size(), 1u);

  rig.cache.UpdateInventory();
  rig.fetcher.AnswerInventory(
      {ServiceRig::Item("booster", "BoosterPack", 2), ServiceRig::Item("crate", "Crate", 1)});
  EXPECT_EQ(held->remainingUses, 2) << "a second pack shows at once";
  EXPECT_EQ(rig.cache.InventoryItems.size(), 2u);

  // This overload takes the items directly, with no fetch: the entry stays at 2 although 7 is
  // passed in.
  rig.cache.UpdateInventory(std::vector{ServiceRig::Item("booster", "BoosterPack", 7)});
  EXPECT_EQ(UsesOf("booster"), 2) << "the caller of a local merge has counted already";
}

TEST_F(CloudDataStoreTest, UsingUpAnItemTakesOneUseAndTheItemWithItsLastWithoutAnEvent) {
  rig.LogIn(
      {.inventory = {ServiceRig::Item("crate", "Crate", 5), ServiceRig::Item("pack", "BoosterPack", 1)}});
  raised.clear();
  // The crate goes from 5 uses to 4, the pack from 1 to 0 and out of the inventory, and an unknown
  // id is ignored.
  rig.cache.SubstractInventoryItem("crate");
  rig.cache.SubstractInventoryItem("pack");
  rig.cache.SubstractInventoryItem("nothing");
  EXPECT_EQ(UsesOf("crate"), 4);
  EXPECT_FALSE(rig.cache.FindInventoryItem("pack"));
  EXPECT_TRUE(raised.empty());
}

TEST_F(CloudDataStoreTest, ForgettingThePlayerKeepsTheCatalogueAndTheTitleDataAndANewLoginRefillsTheRest) {
  rig.cache.UpdateCatalog(std::vector<CatalogItem>(1));
  rig.cache.TitleData = {{"ServerVersion", "3"}};
  rig.LogIn({.stats = {{"Rating", 1200}},
             .inventory = {ServiceRig::Item("crate", "Crate")},
             .data = {{"Xp", "1"}}});
  rig.cache.ClearUser();
  EXPECT_FALSE(rig.cache.CombinedData);
  EXPECT_TRUE(rig.cache.InventoryItems.empty());
  EXPECT_TRUE(rig.cache.UserStats.empty());
  EXPECT_EQ(rig.cache.CatalogItems.size(), 1u);
  EXPECT_EQ(rig.cache.TitleData.size(), 1u);

  rig.LogIn({.stats = {{"Rating", 1300}}, .inventory = {ServiceRig::Item("crate", "Crate")}});
  EXPECT_EQ(rig.cache.UserStats.at("Rating"), 1300);
  EXPECT_EQ(rig.cache.InventoryItems.size(), 1u);
}

}  // namespace
}  // namespace vorrak
