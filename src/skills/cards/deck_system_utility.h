#pragma once

#include <memory>

#include "skills/cards/card_group.h"

namespace vorrak {

class DeckSystemSettings;

// The rules of the card collection. Levels count from 0.
class DeckSystemUtility {
 public:
  // Each program calls this once as it starts. The look-ups throw until then.
  static void Set(std::shared_ptr<DeckSystemSettings> newSettings);

  static int DeckSize();
  // These three give -1 for a level that the rarity does not have.
  static int GetRequiredCardsForLevel(CardRarity rarity, int level);
  static int GetRequiredCardsForNextLevel(CardRarity rarity, int level);
  static int GetUpgradePriceForRarity(CardRarity rarity, int level);
  static bool IsMaxLevel(CardRarity rarity, int level);
  // Copies still missing for the next level.
  static int GetCardsLeft(CardRarity rarity, int cardCount, int level);
  // The share of the next level's copies already held. Negative at the highest level.
  static float GetPercentLeft(CardRarity rarity, int cardCount, int level);
};

}  // namespace vorrak
