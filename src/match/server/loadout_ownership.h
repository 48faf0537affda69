// Holds a human's loadout to what its account owns. The game offers a player only what it owns, so a
// loadout that needs mending here was made by something else.
#pragma once

#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "content/player/player_loadout_data.h"

namespace vorrak {

struct OwnedLoadout {
  PlayerLoadoutData loadout;
  // What was left out or put in its place, for the player to read. Empty when all of it was owned.
  std::vector<std::string> changes;
  // The same by ids, for the player's own language: each unowned item with what took its place, or an empty
  // id where it was left out.
  std::vector<std::string> unowned;
  std::vector<std::string> replacements;
  // The account owns no hero to play with.
  bool isRefused = false;
};

// What every account owns, whatever its inventory holds.
struct ItemsForEveryone {
  std::vector<std::string> heroes;
  std::vector<std::string> guardians;
  std::vector<std::string> cards;
  std::vector<std::string> portraits;
};

// Each unowned hero, guardian and card gives way to an owned one that the loadout lacks, or else goes;
// unowned skins go, and an unowned portrait gives way to the first of everyone's.
OwnedLoadout KeepOwned(PlayerLoadoutData sent, const std::vector<InventoryItem>& inventory,
                       const ItemsForEveryone& everyone);

}  // namespace vorrak
