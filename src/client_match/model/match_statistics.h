#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace vorrak {

// What this player did in one match, for the analytics report at its end.
class MatchStatistics : public Object {
 public:
  void UsedCard(int plasma, const std::string& cardId);
  void ReportCardDamage(float cardDamage);
  void DestroyedOwnBase() { ++ownBasesDestroyed; }
  void DestroyedEnemyBase() { ++enemyBasesDestroyed; }

  float CardDmgAvg() const;
  float CardDmgAvgDivByEnergy() const;
  // Among equals, the one that was played first. Empty when none was.
  std::string GetMostUsedCard() const;
  int GetCardUsage() const;
  int OwnBasesDestroyed() const { return ownBasesDestroyed; }
  int EnemyBasesDestroyed() const { return enemyBasesDestroyed; }

  bool playerWon = false;

 private:
  // In the order of first use.
  std::vector<std::pair<std::string, int>> cardUsage;
  std::vector<float> cardDmgs;
  int ownBasesDestroyed = 0;
  int enemyBasesDestroyed = 0;
  int plasmaSpent = 0;
};

}  // namespace vorrak
