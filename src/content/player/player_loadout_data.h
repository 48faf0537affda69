#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/team_id.h"

namespace vorrak {

class BitStream;

// Who a player is, what they bring into a match and where they sit in it.
struct PlayerLoadoutData {
  using Ids = std::vector<std::string>;

  // The three lists, with an absent one read as empty.
  const Ids& Cards() const;
  const Ids& Guardians() const;
  const Ids& Skins() const;

  // As a call's argument it is one JSON text, in which absent lists become empty ones.
  void Write(BitStream& stream) const;
  static PlayerLoadoutData Read(BitStream& stream);
  std::string ToJson() const;
  // Throws DataError.
  static PlayerLoadoutData FromJson(std::string_view json);

  // The compact form for a match server's command line. Both throw DataError: the first for a field that
  // holds a blank, a control character or a separator. An empty list reads back as one empty id, and no
  // skins as the id "none".
  std::string ToEncoded() const;
  static PlayerLoadoutData FromEncoded(std::string_view text);
  // Several in compact form, each followed by "-|-".
  static std::string EncodeAll(const std::vector<PlayerLoadoutData>& loadouts);
  static std::vector<PlayerLoadoutData> DecodeAll(std::string_view text);

  bool operator==(const PlayerLoadoutData&) const = default;

  // A bot's is "BOT" and a number.
  std::string AccountID;
  int Rating = 0;
  std::string SelectedHero;
  int Level = 0;
  std::int8_t laneID = 0;
  // Card group ids. Absent when no deck is chosen.
  std::optional<Ids> SelectedCards;
  std::optional<Ids> SelectedGuardians;
  std::optional<Ids> SelectedSkins;
  std::string DisplayName;
  // The seat in the room, which is also the lane.
  int Slot = 0;
  std::string PortraitID;
  TEAM_ID team = TEAM_ID::Undefined;
};

// A player's name as the screen shows it: a bot's stock name, which the match server gives in the game's
// data, reads in the player's language. Every other name stays as its player chose it.
std::string ShownPlayerName(const std::string& name);

}  // namespace vorrak
