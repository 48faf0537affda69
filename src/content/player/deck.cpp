/*
 * Keeps a deck as a row of slots whose length no method changes and in which an empty string marks
 * a free slot, so finding, adding and removing cards are searches and writes over one vector.
 * Encode and Decode carry the name and that row to and from a single string, with each card's
 * position kept. GetCardSkills joins the ids with the logged-in player's inventory to fetch cards
 * of the right level.
 */
#include "content/player/deck.h"

#include "content/player/player_profile.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {

Deck::Deck() : cardIds(DeckSystemUtility::DeckSize()) {}

Deck::Deck(std::vector<std::string> cardIds, std::string name)
    : cardIds(std::move(cardIds)), deckName(std::move(name)) {}

namespace {
constexpr std::string_view kDefaultNamePrefix = "Deck ";
}  // namespace

std::string Deck::DefaultName(int number) {
  return std::string(kDefaultNamePrefix) + std::to_string(number);
}

std::string Deck::ShownName() const {
  const std::string_view name = deckName;
  if (!name.starts_with(kDefaultNamePrefix)) return deckName;
  const std::string_view number = name.substr(kDefaultNamePrefix.size());
  // Only digits after the prefix mark an unnamed deck: "Deck 2" is translated, while "Deck 2b" is
  // shown as it stands.
  if (number.empty() || !std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }))
    return deckName;
  return Replace(Localization::Get("Decks/default_name"), "*", number);
}

Deck Deck::Decode(std::string_view encoded) {
  // The name may hold a bar of its own; an id never does.
  const std::size_t bar = encoded.rfind('|');
  // The slot count comes from the deck settings, not from the text: SetSlot refuses ids beyond it,
  // and a shorter list leaves the remaining slots empty.
  Deck deck;
  // Without a bar the position is npos, so substr takes the whole text as the name.
  deck.deckName = encoded.empty() ? "Deck" : encoded.substr(0, bar);
  if (bar == std::string_view::npos) return deck;

  const Handle<CardSkillDataStore> store = CardSkillDataStore::Instance();
  int position = 0;
  for (std::string& id : Split(encoded.substr(bar + 1), ",")) {
    if (store->GetCardGroup(id)) deck.SetSlot(position, std::move(id));
    // Moves on for an unknown card too, so that later cards keep their slots: "A|c1,zz,c3" with zz
    // unknown fills slots 0 and 2.
    ++position;
  }
  return deck;
}

std::string Deck::Encode() const {
  return deckName + "|" + Join(cardIds, ",");
}

std::vector<std::string> Deck::GetCardIDs() const {
  std::vector<std::string> ids = cardIds;
  std::erase(ids, "");
  return ids;
}

int Deck::GetPosition(std::string_view id) const {
  const auto slot = std::ranges::find(cardIds, id);
  return slot == cardIds.end() ? -1 : static_cast<int>(slot - cardIds.begin());
}

std::string Deck::GetIDWithPosition(int position) const {
  return HasSlot(position) ? cardIds[position] : "";
}

bool Deck::SetSlot(int position, std::string id) {
  if (!HasSlot(position)) return false;
  cardIds[position] = std::move(id);
  return true;
}

bool Deck::AddCard(std::string id) {
  return AddCard(std::move(id), GetEmptyPosition());
}

bool Deck::AddCard(std::string id, int position) {
  // The order matters, as Contains must read `id` before SetSlot moves it. While some slot is
  // free, `position` may name a filled one, whose card is then replaced.
  return !Contains(id) && !IsFull() && SetSlot(position, std::move(id));
}

std::vector<std::shared_ptr<CardSkill>> Deck::GetCardSkills() const {
  const CardSkillDataStore& store = *CardSkillDataStore::Instance();
  const std::vector<InventoryItem>& inventory = InstanceOf<IPlayerProfile>()->Inventory();
  std::vector<std::shared_ptr<CardSkill>> cards;
  for (const std::string& id : GetCardIDs()) {
    const auto owned = std::ranges::find(inventory, id, &InventoryItem::id);
    // A card that is not in the inventory counts as level 0 with one copy.
    const int level = owned == inventory.end() ? 0 : owned->level;
    const int copies = owned == inventory.end() ? 1 : owned->remainingUses;

    std::shared_ptr<CardSkill> card = store.GetCardByGroupIDAndLevel(id, level);
    if (!card) throw DataError(fmt::format("Card {} level {} not found.", id, level));
    // These writes land on the store's shared card, so its other holders see them too.
    card->cardLevel = level;
    card->expScalar = DeckSystemUtility::GetPercentLeft(store.GetRarityByCardGroupID(id), copies, level);
    cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace vorrak
