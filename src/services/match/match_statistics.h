#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorrak {

// What this player did in one match, for the analytics report at its end.
class MatchStatistics {
 public:
  void UsedCard(int plasma, const std::string& cardId);
  void ReportCardDamage(float cardDamage);
  void DestroyedOwnBase() { ++ownBasesDestroyed; }
  void DestroyedEnemyBase() { ++enemyBasesDestroyed; }

  int OwnBasesDestroyed() const { return ownBasesDestroyed; }
  int EnemyBasesDestroyed() const { return enemyBasesDestroyed; }
  float CardDmgAvg() const;
  float CardDmgAvgDivByEnergy() const;
  // Of equals, the one played first. Empty when none was.
  std::string GetMostUsedCard() const;
  int GetCardUsage() const;

  bool playerWon = false;

 private:
  using Uses = std::pair<std::string, int>;

  std::vector<Uses> cardUsage;
  std::vector<float> cardDmgs;
  int ownBasesDestroyed = 0;
  int enemyBasesDestroyed = 0;
  int plasmaSpent = 0;
};

}  // namespace vorrak
