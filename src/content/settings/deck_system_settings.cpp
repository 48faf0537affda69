/*
 * Describes the deck settings and picks the copies table or the price table that belongs to a
 * card's rarity.
 */
#include "content/settings/deck_system_settings.h"

#include "engine/describe.h"
#include "skills/cards/card_group.h"

namespace vorrak {

VORRAK_TYPE(DeckSystemSettings);

void DeckSystemSettings::Describe(Type<DeckSystemSettings>& type) {
  type.Field("deckSize", &DeckSystemSettings::deckSize)
      .Field("rareCardsPerLevel", &DeckSystemSettings::rareCardsPerLevel)
      .Field("commonCardsPerLevel", &DeckSystemSettings::commonCardsPerLevel)
      .Field("uncommonCardsPerLevel", &DeckSystemSettings::uncommonCardsPerLevel)
      .Field("rareUpgradePricePerLevel", &DeckSystemSettings::rareUpgradePricePerLevel)
      .Field("commonUpgradePricePerLevel", &DeckSystemSettings::commonUpgradePricePerLevel)
      .Field("uncommonUpgradePricePerLevel", &DeckSystemSettings::uncommonUpgradePricePerLevel);
}

// A rarity other than Rare or Uncommon gets the common table. The result refers to the member
// itself, so it must not outlive these settings, and the caller has to check a level against its
// size.
const std::vector<int>& DeckSystemSettings::GetCardLevelByRarity(CardRarity rarity) const {
  if (rarity == CardRarity::Rare) return rareCardsPerLevel;
  return rarity == CardRarity::Uncommon ? uncommonCardsPerLevel : commonCardsPerLevel;
}

// Chooses as GetCardLevelByRarity does, so both tables for a card come from the same rarity.
const std::vector<int>& DeckSystemSettings::GetCardPriceByRarity(CardRarity rarity) const {
  if (rarity == CardRarity::Rare) return rareUpgradePricePerLevel;
  return rarity == CardRarity::Uncommon ? uncommonUpgradePricePerLevel : commonUpgradePricePerLevel;
}

}  // namespace vorrak
