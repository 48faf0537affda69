/*
 * Checks how the booster store counts packs and opens them, with a rig standing in for the
 * player's inventory and the backend. The fixture wires the controller to a view, a timer tracker
 * and reward settings provided as a test asset. Opening a pack is asynchronous: the controller
 * announces the wait, the rig's fetcher holds the request, and the test then answers or fails it.
 */
#include "ui/collection_store/stores/booster_store.h"
#include "content/settings/rewards_settings.h"
#include "engine/assets.h"
#include "services/rewards/booster_pack_timer_tracker.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "support/common/test_world.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/store_rig.h"
#include "ui/collection_store/stores/booster_show.h"

namespace vorrak {
namespace {

constexpr auto kRewards = R"(
type: RewardsSettings
boosterPackTiersId: [bronze_container, gold_container]
freeBoosterPackId: bronze_container
lastFreeBoosterKey: LastFreeBooster
boosterPackResetTimeInHours: 8
)";

// The order of the members matters. `provided` registers the settings before `rewards` and
// `controller` ask for them by path, and `controller` comes last because it takes the others.
class BoosterStore : public testing::Test {
 protected:
  // Runs after the members are built, so `rewards` already holds the component that is swapped in
  // as the service.
  BoosterStore() { Service::SwapService(rewards); }

  // Returns a value only so that a member initialiser can call it, which puts the registration
  // between `rig` and `rewards`.
  static bool Provided() {
    Assets::Provide("test/rewards", kRewards);
    return true;
  }

  TestWorld world;
  StoreRig rig{world};
  bool provided = Provided();
  Handle<UserRewards> rewards =
      world.Build("UserRewards: {rewardsSettings: test/rewards}").GetComponent<UserRewards>();
  ItemFactory& factory = *world.Build("ItemFactory: {}").GetComponent<ItemFactory>();
  BoosterPackTimerTracker& tracker =
      *world.Build("BoosterPackTimerTracker: {}").GetComponent<BoosterPackTimerTracker>();
  BoosterPacksStoreView& view =
      *world.Build("BoosterPacksStoreView: {}").GetComponent<BoosterPacksStoreView>();
  BoosterPacksStoreController controller{
      &view, nullptr, factory, Assets::Load<RewardsSettings>("test/rewards"), &tracker, nullptr, nullptr};
};

// The settings name `bronze_container` as the free booster, so a ready reward adds one to bronze,
// 2 + 1 = 3, and nothing to gold.
TEST_F(BoosterStore, CountsTheUnopenedPacksOfAKindAndTheReadyFreeBooster) {
  rig.Own("bronze_container", 2);
  for (auto [freeIsReady, bronze, gold] : {std::tuple{true, 3, 0}, {false, 2, 0}}) {
    tracker.SetRewardStatus(freeIsReady);
    EXPECT_EQ(controller.GetRewardCount("bronze"), bronze) << freeIsReady;
    EXPECT_EQ(controller.GetRewardCount("gold"), gold) << freeIsReady;
  }
  EXPECT_EQ(BoosterContainerId("gold"), "gold_container");
  // An id that already has the suffix comes back unchanged, so either form can be passed.
  EXPECT_EQ(BoosterContainerId("gold_container"), "gold_container");
}

TEST_F(BoosterStore, OpensAHeldPackThroughTheBackendAndEndsTheWaitOnEitherAnswer) {
  std::vector<std::string> heard;
  view.StartedProgress.Add(view, [&] { heard.push_back("busy"); });
  view.ProgressFinished.Add(view, [&] { heard.push_back("done"); });
  view.ProgressError.Add(view, [&](const std::string& term) { heard.push_back(term); });

  // With no gold pack held, the wait still begins and ends, but the backend is not asked.
  controller.OnRewardButtonClicked("gold");
  EXPECT_TRUE(rig.fetcher.containersOpened.empty());
  EXPECT_THAT(heard, testing::ElementsAre("busy", "done"));

  rig.Own("gold_container", 1);
  heard.clear();
  controller.OnRewardButtonClicked("gold");
  EXPECT_THAT(rig.fetcher.containersOpened, testing::ElementsAre("gold_container"));
  // A failure ends the wait with a message term in place of "done", and the pack stays in the
  // inventory, which is what lets the next click try again.
  rig.fetcher.FailContainer("offline");
  EXPECT_THAT(heard, testing::ElementsAre("busy", "DialogMessages/booster_opening_error"));
  EXPECT_NE(rig.cache.FindInventoryItem("gold_container"), nullptr);

  heard.clear();
  controller.OnRewardButtonClicked("gold");
  // Only the successful answer takes the pack out of the cached inventory.
  rig.fetcher.AnswerContainer({{.id = "card_meteor", .incrementedCount = 2}});
  EXPECT_THAT(heard, testing::ElementsAre("busy", "done"));
  EXPECT_EQ(rig.cache.FindInventoryItem("gold_container"), nullptr);
}

}  // namespace
}  // namespace vorrak
