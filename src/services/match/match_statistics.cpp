/*
 * Gathers card uses, damage reports and plasma during a match, and works out averages and totals
 * from them afresh at each call.
 */
#include "services/match/match_statistics.h"

#include <algorithm>
#include <numeric>

#include "engine/logging.h"

namespace vorrak {

void MatchStatistics::UsedCard(int plasma, const std::string& cardId) {
  // New cards go to the end, which keeps the list in order of first use. GetMostUsedCard needs
  // that order to settle ties.
  const auto found = std::ranges::find(cardUsage, cardId, &Uses::first);
  if (found == cardUsage.end()) {
    cardUsage.emplace_back(cardId, 1);
  } else {
    ++found->second;
  }
  plasmaSpent += plasma;
  LogInfo("Plasma Spent:{}", plasmaSpent);
}

void MatchStatistics::ReportCardDamage(float cardDamage) {
  LogInfo("Card Damage Report: {}", cardDamage);
  cardDmgs.push_back(cardDamage);
}

float MatchStatistics::CardDmgAvg() const {
  const float average = cardDmgs.empty() ? 0.0f
                                         : std::accumulate(cardDmgs.begin(), cardDmgs.end(), 0.0f) /
                                               static_cast<float>(cardDmgs.size());
  LogInfo("Card Damage Avg: {}", average);
  return average;
}

float MatchStatistics::CardDmgAvgDivByEnergy() const {
  // Divides the average damage, not the sum: reports of 10 and 20 with 5 plasma spent give 15 / 5
  // = 3. With no plasma spent, the result is 0 instead of a division by zero.
  const float perPlasma = plasmaSpent >= 1 ? CardDmgAvg() / static_cast<float>(plasmaSpent) : 0.0f;
  LogInfo("Card Dmg Avg Div by Plasma: {}", perPlasma);
  return perPlasma;
}

std::string MatchStatistics::GetMostUsedCard() const {
  const Uses* most = nullptr;
  for (const Uses& uses : cardUsage) {
    if (!most || uses.second > most->second) most = &uses;
  }
  return most ? most->first : std::string();
}

int MatchStatistics::GetCardUsage() const {
  int total = 0;
  for (const auto& [card, count] : cardUsage) total += count;
  return total;
}

}  // namespace vorrak
