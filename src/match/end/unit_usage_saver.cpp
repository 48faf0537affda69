/*
 * Raises the usage count on a player's inventory items: SaveForPlayer reads the inventory, and
 * each matching item gets its own DelayedCall, which waits a random time and then writes.
 */
#include "match/end/unit_usage_saver.h"

#include <algorithm>

#include "content/cloud/server_cloud_data.h"
#include "content/settings/battle_stats_settings.h"
#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kLongestWriteDelay = 3;

}  // namespace

VORRAK_TYPE(UnitUsageSaver);

void UnitUsageSaver::Describe(Type<UnitUsageSaver>& type) {
  type.Field("battleStatsSettings", &UnitUsageSaver::battleStatsSettings);
}

void UnitUsageSaver::SaveForPlayer(const std::string& playerId, std::vector<std::string> unitIds) {
  auto onInventory = [this, playerId, unitIds](const std::optional<std::vector<InventoryItem>>& inventory) {
    if (!inventory) return;
    for (const InventoryItem& item : *inventory) {
      // The new count comes from the inventory as read here, so an item at 4 is written as 5
      // whatever the delay.
      if (std::ranges::count(unitIds, item.id) > 0)
        StartRoutine(DelayedCall(playerId, item.instanceId, item.usageCount + 1));
    }
  };
  ServerCloudData::GetUserInventory(playerId, {*this, std::move(onInventory)});
}

// The strings are taken by value because the coroutine outlives the call that starts it.
Task UnitUsageSaver::DelayedCall(std::string playerId, std::string instanceId, int usageCount) {
  ++waitingWrites;
  co_await Seconds(Random::Shared().Range(0.0f, kLongestWriteDelay));
  // Lowered before the write goes out: the counter covers the delay, not the cloud's answer.
  --waitingWrites;
  const auto finished = [](const std::string& error) {
    if (!error.empty()) Log::Error(error);
  };
  ServerCloudData::UpdateInventoryItemData(
      playerId, instanceId, {{battleStatsSettings->mostUsedTeamKey, std::to_string(usageCount)}},
      {*this, finished});
}

}  // namespace vorrak
