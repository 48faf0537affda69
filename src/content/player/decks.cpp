/*
 * Holds a player's decks in one list where the position serves both as the id and as the number in
 * the stored "deck_N" key. Operations that take an id resolve it through GetDeckById, where a bad
 * one becomes a null deck, and so do nothing. Edits stay in memory until SaveDecks hands the list
 * to the player's profile; only the making of the starter decks saves by itself.
 */
#include "content/player/decks.h"

#include "content/player/loadout_selector.h"
#include "content/player/player_profile.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

std::string KeyOf(int position) {
  return fmt::format("deck_{}", position);
}

}  // namespace

std::vector<ScrollItem> Decks::GetScrollItems() const {
  std::vector<ScrollItem> items;
  for (int position = 0; position < Length(); ++position) items.push_back({.id = std::to_string(position)});
  return items;
}

std::shared_ptr<Deck> Decks::GetDeck(int index) const {
  return index >= 0 && index < Length() ? decks[index] : nullptr;
}

std::shared_ptr<Deck> Decks::GetDeckById(std::string_view id) const {
  // Text that is no number becomes -1, which GetDeck answers with null.
  return GetDeck(ParseInt(id).value_or(-1));
}

int Decks::GetDeckIndex(const std::shared_ptr<Deck>& deck) const {
  // Compares pointers, not contents, so a copy with the same cards is not found.
  const auto found = std::ranges::find(decks, deck);
  return found == decks.end() ? -1 : static_cast<int>(found - decks.begin());
}

bool Decks::SetDecks(const PlayerData& data) {
  // Built aside and moved in only when an entry was found, so the present decks survive a read
  // without any.
  std::vector<std::shared_ptr<Deck>> stored;
  for (int position = 0; position < kMaxDecks; ++position) {
    const auto entry = data.find(KeyOf(position));
    // Appending closes the gaps: "deck_0" and "deck_3" end at positions 0 and 1, and so get the
    // ids "0" and "1".
    if (entry != data.end()) stored.push_back(std::make_shared<Deck>(Deck::Decode(entry->second)));
  }
  if (stored.empty()) return false;
  decks = std::move(stored);
  return true;
}

void Decks::SetDecks(std::vector<std::shared_ptr<Deck>> list) {
  if (std::ssize(list) > kMaxDecks) throw std::length_error("More decks than a player can keep");
  decks = std::move(list);
}

std::shared_ptr<Deck> Decks::Create(std::string name) {
  if (Length() >= kMaxDecks) return nullptr;
  decks.push_back(std::make_shared<Deck>());
  decks.back()->SetName(std::move(name));
  return decks.back();
}

bool Decks::Remove(std::string_view id) {
  // An unknown id gives null, which equals no real deck. The decks behind the removed one move up
  // and change their ids: after removing "1", the former "2" answers to "1".
  return std::erase(decks, GetDeckById(id)) > 0;
}

bool Decks::SetName(std::string_view id, std::string name) {
  const std::shared_ptr<Deck> deck = GetDeckById(id);
  if (deck) deck->SetName(std::move(name));
  return deck != nullptr;
}

bool Decks::AddCard(std::string_view id, std::string cardId) {
  const std::shared_ptr<Deck> deck = GetDeckById(id);
  return deck && deck->AddCard(std::move(cardId));
}

bool Decks::RemoveCard(std::string_view id, std::string_view cardId) {
  const std::shared_ptr<Deck> deck = GetDeckById(id);
  return deck && deck->RemoveCard(cardId);
}

bool Decks::IsInDeck(std::string_view id, std::string_view cardId) const {
  const std::shared_ptr<Deck> deck = GetDeckById(id);
  return deck && deck->Contains(cardId);
}

bool Decks::IsInAnyDeck(std::string_view cardId) const {
  return std::ranges::any_of(decks, [&](const auto& deck) { return deck->Contains(cardId); });
}

Decks::PlayerData Decks::ToPlayerData() const {
  PlayerData data;
  for (int position = 0; position < Length(); ++position) data[KeyOf(position)] = decks[position]->Encode();
  return data;
}

std::vector<std::string> Decks::UnusedKeys() const {
  std::vector<std::string> keys;
  // Complements ToPlayerData: with 3 decks, that writes "deck_0" to "deck_2" and this lists
  // "deck_3" to "deck_9".
  for (int position = Length(); position < kMaxDecks; ++position) keys.push_back(KeyOf(position));
  return keys;
}

void Decks::SaveDecks(Callback<bool> finished) const {
  InstanceOf<IPlayerProfile>()->SaveDecks(*this, std::move(finished));
}

void Decks::GenereteNoobieDecks() {
  std::vector<std::string> owned = InstanceOf<IPlayerProfile>()->OwnedCardIds();
  const int deckSize = DeckSystemUtility::DeckSize();
  LogInfo("Noobie decks generated.");
  LogInfo("Owned cards: {}", owned.size());
  LogInfo("Deck Size:{}", deckSize);
  // Without cards the present decks stay and nothing is saved.
  if (owned.empty()) return;

  decks.clear();
  // A starter deck is filled only when the owned cards suffice for every slot. With fewer, just
  // the two empty decks are made and the selection is left alone.
  if (std::ssize(owned) >= deckSize) {
    // Keeps the first cards in the order that the profile lists them.
    owned.resize(deckSize);
    decks.push_back(std::make_shared<Deck>(std::move(owned), Deck::DefaultName(1)));
    LoadoutSelector::SetDeck(decks.front());
  }
  Create(Deck::DefaultName(2));
  Create(Deck::DefaultName(3));
  SaveDecks({*this, [](bool saved) {
               if (saved) {
                 LogInfo("Saved NoobieDecks.");
               } else {
                 LogWarning("The starter decks could not be saved.");
               }
             }});
}

}  // namespace vorrak
