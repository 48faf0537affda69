#pragma once

#include <string>
#include <vector>

#include "content/player/player_loadout_data.h"

namespace vorrak {

// A match for whoever starts its server without a lobby.
struct MatchLineup {
  // The match server's command line.
  std::vector<std::string> Arguments() const;

  // By lane: a human's account id, or "bot".
  std::vector<std::string> slots;
  // For the first of the bots; the server makes up the others.
  std::vector<PlayerLoadoutData> bots;
  bool isPractice = false;
  bool isOnboarding = false;
  int timeZoneOffset = 0;
};

// One of the bots' loadouts, counted round the table, for that account. The first holds what a new player
// owns.
PlayerLoadoutData StockLoadout(const std::string& accountID, const std::string& displayName, int index = 0);

}  // namespace vorrak
