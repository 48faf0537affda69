#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/player/player_loadout_data.h"
#include "engine/component.h"

namespace vorrak {

// What the client's lobby and match scenes hand to each other. It lives with the services, and each match
// overwrites the one before.
class MatchSettings : public Component {
 public:
  // A match against a developer's own match server.
  bool IsLocalMatch = false;
  std::int8_t PlayerLaneID = 0;
  int MatchServerPort = 0;
  int LanesToCreate = 0;
  std::string MatchServerIP;
  std::vector<PlayerLoadoutData> PlayersInMatch;
  Sprite Skill1Sprite;
  Sprite Skill2Sprite;
  vorrak::MatchType MatchType = vorrak::MatchType::None;
  // The match was asked for as the tutorial: only such a match plays it, with the tutorial's loadout.
  bool IsTutorialMatch = false;
  // Of the last match that was finished.
  std::chrono::microseconds MatchDuration{};
};

}  // namespace vorrak
