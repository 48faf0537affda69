#pragma once

#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/event.h"

namespace vorrak {

class Decks;

// The logged-in player, as decks and the loadout need to know them. The client's services implement it and
// set `InstanceOf<IPlayerProfile>()`; a server has none.
class IPlayerProfile {
 public:
  virtual ~IPlayerProfile() = default;

  virtual std::string AccountID() const = 0;
  virtual std::string DisplayName() const = 0;
  virtual std::string PortraitID() const = 0;
  virtual Decks& GetDecks() = 0;
  // The cached inventory.
  virtual const std::vector<InventoryItem>& Inventory() const = 0;
  // Card group ids, in the order in which a starter deck takes them.
  virtual std::vector<std::string> OwnedCardIds() const = 0;
  // Writes `decks.ToPlayerData()` to the backend and removes `decks.UnusedKeys()`.
  virtual void SaveDecks(const Decks& decks, Callback<bool> finished) = 0;
};

}  // namespace vorrak
