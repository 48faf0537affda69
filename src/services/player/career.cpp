/*
 * Copies the player's record out of the cache into members that the getters return without
 * touching the cache again. Start subscribes four handlers to the cache's events and then calls
 * two of them by hand. The events carry at most a success flag, so a handler reads its values from
 * the cache itself. The favourite hero and guardians are picked from lists that UserData rebuilds
 * from the inventory.
 */
#include "services/player/career.h"

#include <algorithm>
#include <ranges>

#include "content/settings/battle_stats_settings.h"
#include "content/settings/rewards_settings.h"
#include "content/settings/xp_level_progress.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/data/data_keys.h"
#include "services/player/user_data.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr int kTeamGuardians = 3;

CloudDataStore& Cache() {
  return *Service::CloudData();
}

// The most used first, with equal counts in inventory order. A negative count is not a count, and never
// chosen.
std::vector<std::string> ByUsage(const SharedItems& items, int count) {
  SharedItems counted;
  std::ranges::copy_if(items, std::back_inserter(counted),
                       [](const auto& item) { return item->usageCount >= 0; });
  std::ranges::stable_sort(counted, std::ranges::greater{},
                           [](const auto& item) { return item->usageCount; });
  std::vector<std::string> ids;
  // The view stops early when fewer items are left. Counts 2, 5, -1, 5 with a count of 3 give both
  // fives in inventory order, then the 2.
  for (const auto& item : counted | std::views::take(count)) ids.push_back(item->id);
  return ids;
}

}  // namespace

VORRAK_TYPE(Career);

void Career::Describe(Type<Career>& type) {
  type.Field("rewardsSettings", &Career::rewardsSettings)
      .Field("statsSettings", &Career::statsSettings)
      .Field("defaultPortraitId", &Career::defaultPortraitId);
}

void Career::Start() {
  CloudDataStore& cache = Cache();
  cache.UserDataUpdated.Add(*this, &Career::OnUserData);
  cache.UserStatsUpdated.Add(*this, &Career::OnUserStats);
  cache.InventoryUpdated.Add(*this, &Career::PopulateMostUsedTeam);
  cache.UserCleared.Add(*this, &Career::Forget);
  // The cache may have been filled before this started.
  OnUserData(true);
  OnUserStats();
}

void Career::OnUserData(bool wasSuccessful) {
  const CloudDataStore& cache = Cache();
  // An empty map alone is no reason to leave: with combined data present it belongs to a player
  // who has nothing stored yet, and the fields below take their defaults.
  if (!wasSuccessful || (cache.UserData.empty() && !cache.CombinedData)) return;
  const TextMap& data = cache.UserData;

  victories = FindInt(data, statsSettings->totalWinsKey).value_or(0);
  totalPlayed = FindInt(data, statsSettings->totalPlayedKey).value_or(0);
  currentPortrait = FindText(data, data_keys::kCurrentPortrait).value_or(defaultPortraitId);

  const std::optional<int> stored = FindInt(data, rewardsSettings->playerXpAmountKey);
  const int newXp = stored.value_or(0);
  // Without a stored amount both values go to zero. An unchanged amount touches neither, so a
  // repeated fetch keeps the start of the last gain: 100, then 150, then 150 again leaves oldXp at
  // 100.
  if (!stored) {
    xp = 0;
    oldXp = 0;
  } else if (newXp != xp) {
    oldXp = xp;
    xp = newXp;
  }
  level = XpLevelProgress::GetLevel(newXp);
}

void Career::OnUserStats() {
  const Amounts& stats = Cache().UserStats;
  const auto found = stats.find(statsSettings->ratingKey);
  // A missing rating keeps the earlier one, unlike the wins and matches above, which fall back to
  // 0.
  if (found != stats.end()) rating = found->second;
}

void Career::PopulateMostUsedTeam(bool wasSuccessful) {
  if (!wasSuccessful) return;
  const UserData& user = Cache().User();
  const std::vector<std::string> heroes = ByUsage(user.HeroesInInventory, 1);
  // Nobody qualifies when no hero has a count of zero or more, and front() on an empty vector
  // would be undefined.
  mostUsedHero = heroes.empty() ? std::string() : heroes.front();
  mostUsedGuardians = ByUsage(user.GuardiansInInventory, kTeamGuardians);
}

// Zeroing xp together with oldXp makes the next player's first amount count up from 0, not from
// the previous player's.
void Career::Forget() {
  victories = 0;
  totalPlayed = 0;
  xp = 0;
  oldXp = 0;
  level = 0;
  rating = 0;
  currentPortrait.clear();
  mostUsedHero.clear();
  mostUsedGuardians.clear();
}

}  // namespace vorrak
