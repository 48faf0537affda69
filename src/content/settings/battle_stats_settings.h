#pragma once

#include <string>

#include "core/range.h"
#include "engine/assets.h"

namespace vorrak {

// The rating rules, and the names under which the backend keeps a player's battle statistics.
class BattleStatsSettings : public Asset {
 public:
  static void Describe(Type<BattleStatsSettings>& type);

  std::string ratingKey;
  // The change of rating, from `min` against a much weaker opponent to `max` against a much stronger one.
  Range victoryRange;
  Range lossRange;
  // The difference in rating that counts as "much".
  int differenceTreshhold = 0;
  std::string totalWinsKey;
  std::string totalPlayedKey;
  // In the custom data of an inventory item.
  std::string mostUsedTeamKey;
};

}  // namespace vorrak
