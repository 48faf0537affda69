#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/player/deck.h"
#include "content/records/scroll_item.h"
#include "engine/event.h"

namespace vorrak {

// A player's decks. A deck's id is its position as decimal text; with an unknown id nothing is found or done.
class Decks : public Object {
 public:
  static constexpr int kMaxDecks = 10;
  using PlayerData = std::map<std::string, std::string>;

  int Length() const { return static_cast<int>(decks.size()); }
  const std::vector<std::shared_ptr<Deck>>& All() const { return decks; }
  // One entry a deck, named by its id.
  std::vector<ScrollItem> GetScrollItems() const;
  std::shared_ptr<Deck> GetDeck(int index) const;
  std::shared_ptr<Deck> GetDeckById(std::string_view id) const;
  // The position of that very deck, or -1.
  int GetDeckIndex(const std::shared_ptr<Deck>& deck) const;

  // Reads the "deck_N" entries, closing any gaps. Without one it changes nothing and gives false.
  bool SetDecks(const PlayerData& data);
  void SetDecks(std::vector<std::shared_ptr<Deck>> list);
  // Nothing when there are kMaxDecks already.
  std::shared_ptr<Deck> Create(std::string name = "");
  bool Remove(std::string_view id);

  bool SetName(std::string_view id, std::string name);
  bool AddCard(std::string_view id, std::string cardId);
  bool RemoveCard(std::string_view id, std::string_view cardId);
  bool IsInDeck(std::string_view id, std::string_view cardId) const;
  bool IsInAnyDeck(std::string_view cardId) const;

  // What a save writes, and the keys that it must remove so that no dropped deck comes back.
  PlayerData ToPlayerData() const;
  std::vector<std::string> UnusedKeys() const;
  void SaveDecks(Callback<bool> finished = {}) const;
  // Replaces the list with a new player's decks, selects the filled one and saves.
  void GenereteNoobieDecks();

 private:
  std::vector<std::shared_ptr<Deck>> decks;
};

}  // namespace vorrak
