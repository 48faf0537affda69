/*
 * Answers questions about deck size, copies and upgrade prices from one settings object. Set must
 * come first, since each look-up goes through Settings(). Copies and prices lie in tables by
 * rarity, indexed by level, and the functions for the next level build on the same look-up.
 */
#include "skills/cards/deck_system_utility.h"

#include <algorithm>
#include <stdexcept>

#include "content/settings/deck_system_settings.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

std::shared_ptr<DeckSystemSettings>& Current() {
  return PerWorld<std::shared_ptr<DeckSystemSettings>>();
}

const DeckSystemSettings& Settings() {
  if (!Current()) throw std::logic_error("DeckSystemUtility::Set has not been called");
  return *Current();
}

// With the table {1, 5, 20}, level 1 gives 5, while levels 3 and -1 both give -1.
int EntryFor(const std::vector<int>& table, int level) {
  return level >= 0 && level < std::ssize(table) ? table[level] : -1;
}

}  // namespace

// Setting null makes the look-ups throw again.
void DeckSystemUtility::Set(std::shared_ptr<DeckSystemSettings> newSettings) {
  Current() = std::move(newSettings);
}

int DeckSystemUtility::DeckSize() {
  return Settings().deckSize;
}

int DeckSystemUtility::GetRequiredCardsForLevel(CardRarity rarity, int level) {
  return EntryFor(Settings().GetCardLevelByRarity(rarity), level);
}

int DeckSystemUtility::GetRequiredCardsForNextLevel(CardRarity rarity, int level) {
  return GetRequiredCardsForLevel(rarity, level + 1);
}

int DeckSystemUtility::GetUpgradePriceForRarity(CardRarity rarity, int level) {
  return EntryFor(Settings().GetCardPriceByRarity(rarity), level);
}

// With three entries in the table the highest level is 2.
bool DeckSystemUtility::IsMaxLevel(CardRarity rarity, int level) {
  return level + 1 == std::ssize(Settings().GetCardLevelByRarity(rarity));
}

int DeckSystemUtility::GetCardsLeft(CardRarity rarity, int cardCount, int level) {
  // Needing 20 and holding 12 leaves 8. At the highest level the requirement is -1, and the clamp
  // turns the negative difference into 0.
  return std::max(GetRequiredCardsForNextLevel(rarity, level) - cardCount, 0);
}

float DeckSystemUtility::GetPercentLeft(CardRarity rarity, int cardCount, int level) {
  // Not capped: 30 copies where 20 are needed give 1.5.
  return static_cast<float>(cardCount) / static_cast<float>(GetRequiredCardsForNextLevel(rarity, level));
}

}  // namespace vorrak
