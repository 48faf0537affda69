#pragma once

#include <optional>
#include <string>

#include "content/player/player_loadout_data.h"

namespace vorrak {

class BitStream;

// A party's member as the lobby shows them to the others. It travels as one Base64 text.
struct LobbyPartyMember {
  void Write(BitStream& stream) const;
  static LobbyPartyMember Read(BitStream& stream);
  bool operator==(const LobbyPartyMember&) const = default;

  bool isReady = false;
  std::string accountID;
  std::string userName;
  bool isLeader = false;
  bool canInvite = false;
  std::optional<PlayerLoadoutData> loadout;
};

}  // namespace vorrak
