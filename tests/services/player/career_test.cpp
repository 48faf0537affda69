/*
 * Feeds player data, statistics and inventories into the cache and checks what the career service
 * makes of them. The service is never told anything directly: each update of the cache reaches it
 * by itself, and the getters answer from what it took over. The last test covers the other path,
 * where the cache was filled before the service existed.
 */
#include "services/player/career.h"

#include <gtest/gtest.h>

#include "services/service.h"
#include "services/service_rig.h"

namespace vorrak {
namespace {

using Names = std::vector<std::string>;

InventoryItem Used(std::string id, std::string itemClass, int usageCount) {
  InventoryItem item = ServiceRig::Item(std::move(id), std::move(itemClass));
  item.usageCount = usageCount;
  return item;
}

struct CareerTest : ::testing::Test {
  void Store(TextMap data) { rig.cache.UpdateUserData(data); }

  // Must stay above career: members are built in the order they are declared, and
  // Service::Career() needs the service that the rig sets up.
  ServiceRig rig;
  Career& career = *Service::Career();
};

TEST_F(CareerTest, ReadsWinsGamesAndPortraitFromThePlayerData) {
  Store({{"TotalWins", "4"}, {"TotalPlayed", "9"}});
  EXPECT_EQ(career.Victories(), 4);
  EXPECT_EQ(career.TotalPlayed(), 9);
  EXPECT_EQ(career.CurrentPortrait(), "face_portrait_01") << "the default, with none chosen";

  Store({{"CurrentPortrait", ""}});
  EXPECT_EQ(career.CurrentPortrait(), "") << "an empty choice is a choice";
  Store({{"CurrentPortrait", "face_portrait_05"}});
  EXPECT_EQ(career.CurrentPortrait(), "face_portrait_05");
}

TEST_F(CareerTest, RemembersTheExperienceBeforeItsLastChange) {
  Store({{"XP", "120"}});
  Store({{"XP", "150"}});
  EXPECT_EQ(career.XP(), 150);
  EXPECT_EQ(career.OldXP(), 120);
  // With 150, the first 100 are used up by level 1, and the remaining 50 fall short of the 200 for
  // level 2.
  EXPECT_EQ(career.Level(), 2) << "passing level 1 takes 100, level 2 a further 200";

  // The old value moves only when the experience itself changes; if each update moved it, it would
  // now be 150.
  Store({{"TotalWins", "1"}});
  EXPECT_EQ(career.OldXP(), 120) << "an update without a change keeps the earlier value";
}

TEST_F(CareerTest, ReadsNoExperienceAsNone) {
  Store({{"TotalWins", "1"}});
  EXPECT_EQ(career.XP(), 0);
  EXPECT_EQ(career.OldXP(), 0);
  EXPECT_EQ(career.Level(), 1);
}

TEST_F(CareerTest, KeepsTheRatingWhenTheStatisticsLackIt) {
  rig.cache.UpdateUserStats(Amounts{{"Rating", 1210}});
  EXPECT_EQ(career.Rating(), 1210);
  // Statistics without a rating must not reset it to zero.
  rig.cache.UpdateUserStats(Amounts{{"Kills", 3}});
  EXPECT_EQ(career.Rating(), 1210);
}

TEST_F(CareerTest, PicksTheMostUsedHeroAndGuardiansInInventoryOrderOnTies) {
  rig.cache.UpdateInventory(
      std::vector{Used("vex", "Hero", -1), Used("kora", "Hero", 7), Used("lumen", "Hero", 2),
                  Used("ash", "Hero", 7), Used("g0", "Guardian", 0), Used("g4a", "Guardian", 4),
                  Used("g1", "Guardian", 1), Used("g9", "Guardian", 9), Used("g4b", "Guardian", 4)});

  // Kora and ash tie at 7, and kora stands first in the inventory. For the guardians 9 comes
  // first, then the two with 4 in inventory order; the limit of three leaves out g1 and g0.
  EXPECT_EQ(career.MostUsedHero(), "kora");
  EXPECT_EQ(career.MostUsedGuardians(), (Names{"g9", "g4a", "g4b"}));
}

// Fewer than three guardians give a shorter list, with no filling up. A hero with a negative count
// is not picked even when it is the only one owned.
TEST(CareerChoice, PicksOnlyFromWhatIsOwned) {
  const struct {
    std::vector<InventoryItem> inventory;
    std::string hero;
    Names guardians;
  } cases[] = {
      {{Used("g1", "Guardian", 3)}, "", {"g1"}},
      {{Used("vex", "Hero", -2)}, "", {}},
      {{}, "", {}},
  };
  for (const auto& [inventory, hero, guardians] : cases) {
    ServiceRig rig;
    rig.cache.UpdateInventory(inventory);
    EXPECT_EQ(Service::Career()->MostUsedHero(), hero);
    EXPECT_EQ(Service::Career()->MostUsedGuardians(), guardians);
  }
}

TEST_F(CareerTest, TakesOverWhatWasCachedBeforeItStarted) {
  Store({{"TotalWins", "4"}, {"XP", "150"}});
  rig.cache.UpdateUserStats(Amounts{{"Rating", 1210}});

  // Built after the updates and given none of its own, so its values can come only from the cache.
  GameObject& late =
      rig.world.Build("Career: {rewardsSettings: test/rewards, statsSettings: test/battle_stats}");
  rig.world.StepFrames();
  const Career& fresh = *late.GetComponent<Career>();
  EXPECT_EQ(fresh.Victories(), 4);
  EXPECT_EQ(fresh.XP(), 150);
  EXPECT_EQ(fresh.Rating(), 1210);
}

}  // namespace
}  // namespace vorrak
