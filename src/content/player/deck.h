#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorrak {

class CardSkill;

// A named row of card slots. Each holds a card group's id, or is empty.
class Deck {
 public:
  // Empty, with as many slots as the deck settings say.
  Deck();
  Deck(std::vector<std::string> cardIds, std::string name);
  // From the stored form. Cards that the card store does not know leave their slots empty.
  static Deck Decode(std::string_view encoded);
  // "name|id,id,,id": every slot is written.
  std::string Encode() const;

  // A deck that the player has not named is stored under its number in this form, whatever the language,
  // and shown in the player's language of the moment.
  static std::string DefaultName(int number);

  // As stored.
  const std::string& DeckName() const { return deckName; }
  // As the player reads it: the name they gave it, or its number in their language.
  std::string ShownName() const;
  void SetName(std::string name) { deckName = std::move(name); }

  // Every slot, the empty ones too.
  const std::vector<std::string>& CardIds() const { return cardIds; }
  // The filled slots only.
  std::vector<std::string> GetCardIDs() const;
  bool IsFull() const { return GetEmptyPosition() < 0; }
  bool Contains(std::string_view id) const { return !id.empty() && GetPosition(id) >= 0; }
  // These two give -1 when there is no such slot.
  int GetPosition(std::string_view id) const;
  int GetEmptyPosition() const { return GetPosition(""); }
  // Empty for a position outside the deck.
  std::string GetIDWithPosition(int position) const;

  // Writes a slot whatever the deck holds. False for a position outside the deck.
  bool SetSlot(int position, std::string id);
  // These two refuse a card that the deck has, and any card when it is full.
  bool AddCard(std::string id);
  bool AddCard(std::string id, int position);
  bool RemoveCard(std::string_view id) { return Contains(id) && RemoveCard(GetPosition(id)); }
  bool RemoveCard(int position) { return SetSlot(position, ""); }

  // The store's shared cards at the levels that the logged-in player owns, with their level and progress
  // filled in. Throws DataError when one is missing.
  std::vector<std::shared_ptr<CardSkill>> GetCardSkills() const;

 private:
  bool HasSlot(int position) const { return position >= 0 && position < std::ssize(cardIds); }

  std::vector<std::string> cardIds;
  std::string deckName;
};

}  // namespace vorrak
