/*
 * Binds the members of BattleStatsSettings to field names. The strings are separate from the
 * members, so renaming a member leaves its field name, including the spelling of
 * differenceTreshhold, as it was.
 */
#include "content/settings/battle_stats_settings.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(BattleStatsSettings);

void BattleStatsSettings::Describe(Type<BattleStatsSettings>& type) {
  type.Field("ratingKey", &BattleStatsSettings::ratingKey)
      .Field("victoryRange", &BattleStatsSettings::victoryRange)
      .Field("lossRange", &BattleStatsSettings::lossRange)
      .Field("differenceTreshhold", &BattleStatsSettings::differenceTreshhold)
      .Field("totalWinsKey", &BattleStatsSettings::totalWinsKey)
      .Field("totalPlayedKey", &BattleStatsSettings::totalPlayedKey)
      .Field("mostUsedTeamKey", &BattleStatsSettings::mostUsedTeamKey);
}

}  // namespace vorrak
