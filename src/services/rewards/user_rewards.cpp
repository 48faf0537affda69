/*
 * Keeps a typed copy of the player's reward dates, win and view counters, and resupply crate, read
 * from the cloud data cache. Start subscribes to the cache, and each successful update reads the
 * values again. Local changes travel the other way: the field is set first and Mirror then writes
 * it to the cache, with a flag that holds back the update this causes. When the cache clears its
 * user, everything returns to its starting value.
 */
#include "services/rewards/user_rewards.h"

#include <algorithm>

#include "content/settings/rewards_settings.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/player/wallet.h"
#include "services/service.h"

namespace vorrak {
namespace {

using std::chrono::days;
using std::chrono::hours;

// Stored a little early, as the lobby server does, so that a countdown that ends a little soon is not
// refused.
constexpr std::chrono::minutes kFreeBoosterGrace{2};
// Far enough back for a daily reward to be due.
constexpr days kLongAgo{2};

CloudDataStore& Cache() {
  return *Service::CloudData();
}

bool IsCurrency(const InventoryItem& item) {
  return item.itemClass == EnumName(ItemType::StandardCurrency) ||
         item.itemClass == EnumName(ItemType::PremiumCurrency);
}

}  // namespace

VORRAK_TYPE(UserRewards);

void UserRewards::Describe(Type<UserRewards>& type) {
  type.Field("rewardsSettings", &UserRewards::rewardsSettings);
}

void UserRewards::Start() {
  CloudDataStore& cache = Cache();
  // One combined update stands for both kinds of data, so both handlers run.
  cache.CombinedDataUpdated.Add(*this, [this](bool ok) {
    if (!ok) return;
    OnUserDataUpdated(ok);
    OnInventoryUpdated(ok);
  });
  cache.UserDataUpdated.Add(*this, &UserRewards::OnUserDataUpdated);
  cache.InventoryUpdated.Add(*this, &UserRewards::OnInventoryUpdated);
  cache.UserCleared.Add(*this, &UserRewards::Forget);
}

void UserRewards::OnUserDataUpdated(bool ok) {
  if (!ok) return;
  // The update that Mirror causes is skipped whole, since the field already holds the newer value.
  if (ignoreCurrentUpdateEvent) {
    ignoreCurrentUpdateEvent = false;
    return;
  }
  const TextMap& data = Cache().UserData;
  const RewardsSettings& settings = *rewardsSettings;
  const DateTime now = Time::UtcNow();

  // Without a stored date the booster counts as long due: with a reset time of 4 hours, the date
  // becomes 8 hours ago.
  LastFreeBooster = FindDate(data, settings.lastFreeBoosterKey)
                        .value_or(now - 2 * hours(settings.boosterPackResetTimeInHours));
  // A missing counter keeps its present value, unlike a missing date, which falls back to a past
  // one.
  TotalDailyWins = FindInt(data, settings.dailyWinCountKey).value_or(TotalDailyWins);
  LastDailyWin = FindDate(data, settings.lastDailyWinKey).value_or(now - kLongAgo);
  LastDailyLogin = FindDate(data, settings.lastLoginKey).value_or(now - kLongAgo);
  // Days, not hours: no advertisement window can still be open so far back.
  LastAdReward =
      FindDate(data, settings.lastAdRewardKey).value_or(now - days(settings.adRewardCooldownTimeInHours));
  TotalAdViewsInTimespan = FindInt(data, settings.adsWatchedCountKey).value_or(TotalAdViewsInTimespan);
}

void UserRewards::OnInventoryUpdated(bool ok) {
  if (!ok) return;
  // Null when the player holds no such item, which ResupplyCrates reports as 0.
  resupplyCrate = Cache().FindInventoryItem(rewardsSettings->dailyMultiWinRewardId);
}

std::vector<std::pair<std::string, int>> UserRewards::GetBoosterRewards() const {
  std::vector<std::pair<std::string, int>> rewards;
  // Tiers the player has none of are listed with 0, so the result matches the settings in length
  // and order.
  for (const std::string& id : rewardsSettings->boosterPackTiersId) {
    const std::shared_ptr<InventoryItem> item = Cache().FindInventoryItem(id);
    rewards.emplace_back(id, item ? item->remainingUses : 0);
  }
  return rewards;
}

// An id that is no booster tier gives 0, just like a tier without packs.
int UserRewards::BoosterRewardCount(std::string_view id) const {
  for (const auto& [tier, count] : GetBoosterRewards()) {
    if (tier == id) return count;
  }
  return 0;
}

int UserRewards::BoosterRewardCount() const {
  int total = 0;
  for (const auto& [tier, count] : GetBoosterRewards()) total += count;
  return total;
}

void UserRewards::UpdateFreeBoosterTime() {
  // At 12:00 this stores 11:58, so a wait of 4 hours counted from it ends at 15:58.
  LastFreeBooster = Time::UtcNow() - kFreeBoosterGrace;
  Mirror(rewardsSettings->lastFreeBoosterKey, DateText(LastFreeBooster));
}

void UserRewards::ResetDailyWins() {
  TotalDailyWins = 0;
  Mirror(rewardsSettings->dailyWinCountKey, "0");
}

void UserRewards::ConsumeResupplyCrate() {
  if (resupplyCrate) --resupplyCrate->remainingUses;
}

void UserRewards::ParseReward(std::string_view baseRewardID, const std::vector<InventoryItem>& rewardItems) {
  CloudDataStore& cache = Cache();
  // One container goes out under its own id, then the contents come in. The wallet gets the whole
  // list, while the inventory gets it without the currencies: from 100 coins and a card, only the
  // card reaches `others`.
  cache.SubstractInventoryItem(baseRewardID);
  Service::Wallet()->AddCurrency(rewardItems);
  std::vector<InventoryItem> others;
  std::ranges::copy_if(rewardItems, std::back_inserter(others),
                       [](const auto& item) { return !IsCurrency(item); });
  cache.UpdateInventory(others);
}

// The merge raises the cache's update at once; the flag keeps that one from overwriting the value just set.
void UserRewards::Mirror(const std::string& key, std::string value) {
  ignoreCurrentUpdateEvent = true;
  Cache().UpdateUserData(TextMap{{key, std::move(value)}});
  // Needed even though the handler clears the flag itself: if the merge raised no update, the next
  // real one would be swallowed.
  ignoreCurrentUpdateEvent = false;
}

void UserRewards::Forget() {
  LastFreeBooster = kEarliestDate;
  LastDailyWin = kEarliestDate;
  LastDailyLogin = kEarliestDate;
  LastAdReward = kEarliestDate;
  TotalAdViewsInTimespan = 0;
  TotalDailyWins = 0;
  resupplyCrate = nullptr;
}

}  // namespace vorrak
