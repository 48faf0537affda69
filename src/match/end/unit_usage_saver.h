#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class BattleStatsSettings;

// Counts, on a player's inventory items, the matches that each unit has been taken into.
class UnitUsageSaver : public Component {
 public:
  static void Describe(Type<UnitUsageSaver>& type);

  // The writes are spread over a few seconds. Units that the player does not own are skipped.
  void SaveForPlayer(const std::string& playerId, std::vector<std::string> unitIds);
  bool HasWritesWaiting() const { return waitingWrites > 0; }

 private:
  Task DelayedCall(std::string playerId, std::string instanceId, int usageCount);

  std::shared_ptr<BattleStatsSettings> battleStatsSettings;
  int waitingWrites = 0;
};

}  // namespace vorrak
