/*
 * Carries the player's reward requests out and turns the answers into events that other code
 * listens to. Most requests go to the lobby as remote calls, and the lobby answers by invoking the
 * methods that Describe registers as callable from the server; the resupply crate is opened
 * through the cloud data fetcher instead. The starter items take one more step, since the
 * inventory has to be refreshed before decks are made from it. InviteRewards follows the same
 * pattern for the bonus on invited friends.
 */
#include "services/rewards/rewards_handler.h"

#include "content/settings/rewards_settings.h"
#include "core/log.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/player/user_data.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kResupplyChestType = "Resupply_Crate";

// Adds up incrementedCount over the entries whose class is the enum's name. Entries of 50 and 25
// in the wanted currency plus a card give 75; a list without that currency gives 0.
int Gained(const std::vector<InventoryItem>& items, ItemType currencyClass) {
  const std::string itemClass = EnumName(currencyClass);
  int total = 0;
  for (const InventoryItem& item : items) {
    if (item.itemClass == itemClass) total += item.incrementedCount;
  }
  return total;
}

}  // namespace

VORRAK_TYPE(RewardsHandler);
VORRAK_TYPE(InviteRewards);

void RewardsHandler::Describe(Type<RewardsHandler>& type) {
  type.Field("rewardSettings", &RewardsHandler::rewardSettings)
      .Call("ShowUnlockedBooster", &RewardsHandler::ShowUnlockedBooster, From::Server)
      .Call("ShowBoosterError", &RewardsHandler::ShowBoosterError, From::Server)
      .Call("ShowAdReward", &RewardsHandler::ShowAdReward, From::Server)
      .Call("GrantedNoobieItems", &RewardsHandler::GrantedNoobieItems, From::Server)
      .Call("ShowDailyLoginReward", &RewardsHandler::ShowDailyLoginReward, From::Server);
}

void RewardsHandler::UnlockFreeBooster() {
  Lobby().RPC("UnlockBooster", AccountID());
}

void RewardsHandler::GrantNoobieItems() {
  Log::Message("Asking the lobby for a new account's starter items");
  Lobby().RPC("GrantNoobieItems", AccountID());
}

void RewardsHandler::OpenResupplyCrate() {
  const std::string& id = rewardSettings->dailyMultiWinRewardId;
  Log::Message("Resupply Crate ID: {}", id);
  Service::CloudDataFetcher()->UnlockContainer(id, {*this, &RewardsHandler::OnCrateOpened},
                                               {*this, [this](const std::string& error) {
                                                  // A failure has to be raised too, or a listener
                                                  // would wait forever. The nullopt tells it apart
                                                  // from a crate that opened with an empty item list.
                                                  ResupplyCrateOpened.Raise(std::nullopt);
                                                  Log::Error(error);
                                                }});
}

void RewardsHandler::OnCrateOpened(const std::vector<InventoryItem>& items) {
  ResupplyCrateOpened.Raise(items);
  // Listeners have had their items by now, so a client without analytics loses only the
  // statistics.
  if (const Handle<Analytics> analytics = Service::Analytics()) {
    analytics->OpenChest(AnalyticsHelper::GetUserStats(), rewardSettings->dailyMultiWinRewardId,
                         kResupplyChestType, 0, "", Gained(items, ItemType::StandardCurrency),
                         Gained(items, ItemType::PremiumCurrency));
  }
}

void RewardsHandler::ShowUnlockedBooster() {
  Log::Message("Got Unlocked Booster");
  BoosterPackUnlocked.Raise();
}

void RewardsHandler::ShowBoosterError() {
  Log::Message("Error Unlocking Booster");
  BoosterPackRefused.Raise();
}

void RewardsHandler::ShowAdReward() {
  AdRewardGranted.Raise();
  // The lobby's call carries no amount, so the currencies are asked for again. The event comes
  // before that request, so a listener should not expect the new balance yet.
  Service::CloudData()->UpdateUserCurrencies();
}

void RewardsHandler::ShowDailyLoginReward(int day, const std::string& /*itemId*/) {
  DailyLoginRewardGranted.Raise(day);
}

// The starter decks need the cards that came with the bundle, so they wait for the inventory, whether or not
// it could be fetched. A second arrival before then still makes them once.
void RewardsHandler::GrantedNoobieItems() {
  Service::Account()->SetIsNew(false);
  CloudDataStore& cache = *Service::CloudData();
  cache.InventoryUpdated.Remove(*this, &RewardsHandler::MakeStarterDecks);
  cache.InventoryUpdated.Add(*this, &RewardsHandler::MakeStarterDecks);
  // Has to follow the Add: an update raised during this call would otherwise find nobody to make
  // the decks.
  cache.UpdateInventory();
  Log::Message("The starter items were granted; the starter decks follow with the inventory");
}

void RewardsHandler::MakeStarterDecks() {
  CloudDataStore& cache = *Service::CloudData();
  // Stops listening before the decks are made, so that later inventory updates do not make them
  // again.
  cache.InventoryUpdated.Remove(*this, &RewardsHandler::MakeStarterDecks);
  cache.User().Decks.GenereteNoobieDecks();
}

void InviteRewards::Describe(Type<InviteRewards>& type) {
  type.Call("GrantedVP", &InviteRewards::GrantedVP, From::Server);
}

void InviteRewards::SendInviteCountToServer(int count, const std::string& backendId) {
  Log::Message("Sending Invite Bonus RPC");
  Lobby().RPC("UserInvited", count, backendId);
}

void InviteRewards::GrantedVP(int amount) {
  Log::Message("Recieved  GrantedVP RPC");
  // A grant of 1 is passed on; 0 or less raises nothing, and whoever waits for the bonus goes on
  // waiting.
  if (amount >= 1) OnBonusGiven.Raise(amount);
}

}  // namespace vorrak
