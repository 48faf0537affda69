/*
 * Builds the services object that service tests share and registers its parts as the current
 * services. The two settings assets are provided first, then the object is built from YAML that
 * names them, and its components are swapped into Service, so that code reaching for a service
 * finds the ones of this rig. Tests then feed the cache directly or through LogIn.
 */
#include "services/service_rig.h"

#include <algorithm>

#include <stdexcept>

#include "content/settings/deck_system_settings.h"
#include "services/player/career.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

constexpr auto kRewards = R"(
type: RewardsSettings
lastFreeBoosterKey: LastFreeBooster
boosterPackResetTimeInHours: 4
dailyWinCountKey: DailyWinCount
lastDailyWinKey: LastDailyWin
lastLoginKey: LastLogin
lastAdRewardKey: LastAdReward
adRewardCooldownTimeInHours: 6
adsWatchedCountKey: AdsWatched
dailyMultiWinRewardId: resupply_crate
boosterPackTiersId: [booster_bronze, booster_silver, booster_gold]
playerXpAmountKey: XP
noobieBundleId: noobie_items
maxXpLevels: 20
xpLevelMultiplier: 100
xpLevelSlopeModifier: 1
)";

constexpr auto kBattleStats = R"(
type: BattleStatsSettings
ratingKey: Rating
totalWinsKey: TotalWins
totalPlayedKey: TotalPlayed
)";

constexpr auto kServices = R"(
name: Services
CloudDataStore: {}
Catalogs: {}
UserData: {rewardSettings: test/rewards, statsSettings: test/battle_stats}
XpLevelProgress: {rewardSettings: test/rewards}
Wallet: {}
UserRewards: {rewardsSettings: test/rewards}
Career: {rewardsSettings: test/rewards, statsSettings: test/battle_stats}
HeldFetcher: {}
TestAccount: {}
ScriptedLobby: {}
)";

GameObject& BuildServices(TestWorld& world) {
  Assets::Provide("test/rewards", kRewards);
  Assets::Provide("test/battle_stats", kBattleStats);
  return world.Build(kServices);
}

template <class T>
T& Get(GameObject& object) {
  return *object.GetComponent<T>();
}

}  // namespace

// Decks of two match the two cards the profile owns. The settings are shared through
// DeckSystemUtility, so they reach more than this profile.
StarterDeckProfile::StarterDeckProfile() {
  auto rules = std::make_shared<DeckSystemSettings>();
  rules->deckSize = 2;
  DeckSystemUtility::Set(std::move(rules));
}

// Members are initialised in the order of their declaration: the world has to exist before the
// services are built in it, and the services before references to their components are taken.
ServiceRig::ServiceRig(WorldOptions options)
    : world(std::move(options)),
      services(BuildServices(world)),
      cache(Get<CloudDataStore>(services)),
      fetcher(Get<HeldFetcher>(services)),
      account(Get<TestAccount>(services)),
      lobby(Get<ScriptedLobby>(services)) {
  Service::SwapService<CloudDataStore>(cache);
  Service::SwapService<ICloudDataFetcher>(Handle<ICloudDataFetcher>(&fetcher));
  Service::SwapService<IAccount>(Handle<IAccount>(&account));
  Service::SwapService<ILobbyConnecter>(Handle<ILobbyConnecter>(&lobby));
  Service::SwapService<Wallet>(services.GetComponent<Wallet>());
  Service::SwapService<UserRewards>(services.GetComponent<UserRewards>());
  Service::SwapService<Career>(services.GetComponent<Career>());
  account.Become("player-1", "Ada");
  world.StepFrames();
}

void ServiceRig::LogIn(CombinedUserData record) {
  // UpdateCombinedData takes no record, so it has to lie ready in the fetcher before the call.
  fetcher.combined = std::move(record);
  cache.UpdateCombinedData();
}

InventoryItem ServiceRig::Item(std::string id, std::string itemClass, int remainingUses) {
  InventoryItem item;
  item.id = std::move(id);
  // Reads item.id, since id has been moved from by now. Two items made with the same id share this
  // instance id.
  item.instanceId = item.id + "-1";
  item.itemClass = std::move(itemClass);
  item.remainingUses = remainingUses;
  return item;
}

}  // namespace vorrak
