#pragma once

#include <vector>

#include "engine/assets.h"

namespace vorrak {

enum class CardRarity;

// The size of a deck and what levelling a card takes. The tables are by level, counted from 0.
class DeckSystemSettings : public Asset {
 public:
  static void Describe(Type<DeckSystemSettings>& type);

  // The copies needed for each level.
  const std::vector<int>& GetCardLevelByRarity(CardRarity rarity) const;
  const std::vector<int>& GetCardPriceByRarity(CardRarity rarity) const;

  int deckSize = 0;
  std::vector<int> rareCardsPerLevel;
  std::vector<int> commonCardsPerLevel;
  std::vector<int> uncommonCardsPerLevel;
  std::vector<int> rareUpgradePricePerLevel;
  std::vector<int> commonUpgradePricePerLevel;
  std::vector<int> uncommonUpgradePricePerLevel;
};

}  // namespace vorrak
