#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"

namespace vorrak {

class RewardsSettings;

// When the player last had each reward and how many containers they hold, kept current from the cache.
class UserRewards : public Component {
 public:
  static void Describe(Type<UserRewards>& type);

  int ResupplyCrates() const { return resupplyCrate ? resupplyCrate->remainingUses : 0; }
  // The unopened packs of each booster tier, in the order in which they are shown.
  std::vector<std::pair<std::string, int>> GetBoosterRewards() const;
  int BoosterRewardCount(std::string_view id) const;
  int BoosterRewardCount() const;

  // These four change the cache only.
  void UpdateFreeBoosterTime();
  void ResetDailyWins();
  void ConsumeResupplyCrate();
  // After a container was opened: takes one from the inventory and adds what it held.
  void ParseReward(std::string_view baseRewardID, const std::vector<InventoryItem>& rewardItems);

  // The daily login is in the lobby's time, and the others in UTC.
  DateTime LastFreeBooster = kEarliestDate;
  DateTime LastDailyWin = kEarliestDate;
  DateTime LastDailyLogin = kEarliestDate;
  DateTime LastAdReward = kEarliestDate;
  int TotalAdViewsInTimespan = 0;
  int TotalDailyWins = 0;

 private:
  void Start() override;
  void OnUserDataUpdated(bool ok);
  void OnInventoryUpdated(bool ok);
  void Mirror(const std::string& key, std::string value);
  void Forget();

  std::shared_ptr<RewardsSettings> rewardsSettings;
  std::shared_ptr<InventoryItem> resupplyCrate;
  bool ignoreCurrentUpdateEvent = false;
};

}  // namespace vorrak
