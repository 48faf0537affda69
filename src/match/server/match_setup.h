// The two ways in which a match server learns who plays. Both throw DataError for a match that could
// never start, and leave each bot's loadout seated in its lane.
#pragma once

namespace vorrak {

class BotGenerator;
class MatchServerConfig;

// From the `key=value` arguments that the lobby writes. Returns whether the match is the tutorial.
bool ReadMatchCommandLine(MatchServerConfig& config);
// From the settings themselves, making up the slots and bots that they lack.
void ApplyLocalMatchSettings(MatchServerConfig& config, const BotGenerator& botGenerator);

}  // namespace vorrak
