/*
 * Flattens a formation into the ids of its filled cells and adds up their gold costs once per wave
 * object.
 */
#include "match/lanes/enemy_wave.h"

#include "content/content_manager.h"
#include "core/log.h"
#include "units/unit_data.h"

namespace vorrak {

std::vector<std::string> EnemyWave::AssetIds() const {
  std::vector<std::string> ids;
  for (const auto& row : formationArray) {
    std::ranges::copy_if(row, std::back_inserter(ids), [](const std::string& cell) { return !cell.empty(); });
  }
  return ids;
}

int EnemyWave::GetWaveCost() const {
  if (waveCostCache) return *waveCostCache;
  int cost = 0;
  for (const std::string& id : AssetIds()) {
    if (const auto data = ContentManager::GetUnitDataByAssetID(id)) {
      cost += data->goldCost;
    } else {
      Log::Error("A wave holds \"{}\", which has no unit data", id);
    }
  }
  // Kept even when an id had no data and counted as nothing, so later calls neither retry nor log
  // again.
  waveCostCache = cost;
  return cost;
}

}  // namespace vorrak
