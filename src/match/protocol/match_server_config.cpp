/*
 * Exposes a match server's settings to the engine by name and decodes its bots once they are
 * loaded. Describe ties each key to a member; OnLoaded then turns the encoded bot texts into
 * loadouts, so it needs those fields to be filled first.
 */
#include "match/protocol/match_server_config.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(MatchServerConfig);

// The key "botData" fills encodedBots, the texts, and not the member botData, which holds the
// decoded loadouts.
void MatchServerConfig::Describe(Type<MatchServerConfig>& type) {
  type.Field("isBotOnlyMatch", &MatchServerConfig::isBotOnlyMatch)
      .Field("qualityLevel", &MatchServerConfig::qualityLevel)
      .Field("frameRate", &MatchServerConfig::frameRate)
      .Field("sendRate", &MatchServerConfig::sendRate)
      .Field("matchStartTimeout", &MatchServerConfig::matchStartTimeout)
      .Field("bindAddress", &MatchServerConfig::bindAddress)
      .Field("gameServerPort", &MatchServerConfig::gameServerPort)
      .Field("numPlayers", &MatchServerConfig::numPlayers)
      .Field("numTotalParticipants", &MatchServerConfig::numTotalParticipants)
      .Field("isPracticeMatch", &MatchServerConfig::isPracticeMatch)
      .Field("timeZoneOffset", &MatchServerConfig::timeZoneOffset)
      .Field("botData", &MatchServerConfig::encodedBots)
      .Field("usePresetSlots", &MatchServerConfig::usePresetSlots)
      .Field("slotsForPlayers", &MatchServerConfig::slotsForPlayers)
      .Field("heroesForEveryone", &MatchServerConfig::heroesForEveryone)
      .Field("guardiansForEveryone", &MatchServerConfig::guardiansForEveryone)
      .Field("cardsForEveryone", &MatchServerConfig::cardsForEveryone)
      .Field("portraitsForEveryone", &MatchServerConfig::portraitsForEveryone);
}

void MatchServerConfig::OnLoaded() {
  // Keeps the order of the texts and appends without clearing, so it counts on running once: two
  // texts give two loadouts, and no texts give none.
  for (const std::string& text : encodedBots) botData.push_back(PlayerLoadoutData::FromEncoded(text));
}

}  // namespace vorrak
