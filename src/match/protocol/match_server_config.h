#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/player/player_loadout_data.h"
#include "engine/assets.h"

namespace vorrak {

// A match server's settings. A local match plays with them as they are, and its clients read the same asset;
// for any other match the command line replaces the participants.
class MatchServerConfig : public Asset {
 public:
  // Entries of `slotsForPlayers` that are no account: a bot's lane, and one that any human may take.
  static constexpr std::string_view kBotSlot = "bot";
  static constexpr std::string_view kOpenSlot = "player";

  static void Describe(Type<MatchServerConfig>& type);

  // Disconnections never end such a match.
  bool isBotOnlyMatch = false;
  int qualityLevel = 0;
  int frameRate = 30;
  // State updates a second.
  float sendRate = 20;
  // Seconds for the humans to register, and as many again for them to load the match.
  float matchStartTimeout = 60;
  // The cluster service's choice replaces these two.
  std::string bindAddress = "127.0.0.1";
  int gameServerPort = 9999;

  // The humans.
  int numPlayers = 1;
  int numTotalParticipants = 2;
  bool isPracticeMatch = false;
  // Hours from UTC to the players' local time.
  int timeZoneOffset = 0;
  // In the order of the bot slots. Authored in the compact text form.
  std::vector<PlayerLoadoutData> botData;
  bool usePresetSlots = false;
  // By lane id.
  std::vector<std::string> slotsForPlayers;
  // What a new account may play before the backend has granted it anything, and the portraits that no one
  // buys. Anything else that a player brings must be in its account's inventory.
  std::vector<std::string> heroesForEveryone;
  std::vector<std::string> guardiansForEveryone;
  std::vector<std::string> cardsForEveryone;
  std::vector<std::string> portraitsForEveryone;

 private:
  void OnLoaded() override;

  std::vector<std::string> encodedBots;
};

}  // namespace vorrak
