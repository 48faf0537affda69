// The groups of values that analytics events carry. AnalyticsHelper fills them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace vorrak::analytics {

// "Sc" is the standard currency, and "Hc" the premium one.
struct BasicUserStats {
  int Xp = 0;
  int Level = 0;
  int Medals = 0;
  int Sc = 0;
  int Hc = 0;
  std::string BackendId;
};

// Carries the basic group by inheritance, so a pointer to it also serves where a BasicUserStats
// pointer is asked for, as in AddBasicStats.
struct UserStats : BasicUserStats {
  // Starts at the earliest date instead of being optional, so a reader has to compare with
  // kEarliestDate to tell that nothing was filled in.
  DateTime FirstEpicCard = kEarliestDate;
  std::string CurrentClanId;
  int MultiPlayerMatches = 0;
  int SinglePlayerMatches = 0;
  int SinglePlayerMissionsCompleted = 0;
  int Upgrades = 0;
  int MultiplayerMatchesWon = 0;
  int ChestsOpened = 0;
  int CardsUnlocked = 0;
  int ChestsAvailable = 0;
  int MaxArenaReached = 0;
  int Achievements = 0;
  int BattleBoxStars = 0;
  bool JoinedClan = false;
  bool HasSpentHc = false;
  bool HasSpentRm = false;
  bool HasSpentRmLastMo = false;
  bool HasSpentRmLastWeek = false;
  bool ConnectedToFb = false;
  bool BattleBoxActive = false;
};

struct MatchStats {
  std::string MatchId;
  std::string EnemyId;
  std::string MissionId;
  bool IsSinglePlayer = false;
  int MissionNumber = 0;
  int EnemyLevel = 0;
  int ArenaLevel = 0;
};

// Known once a match is over, and passed beside MatchStats, which identifies the match; this
// record has no match id of its own.
struct MatchEndStats {
  int EnemyBasedDestroyed = 0;
  int OwnBasesDestroyed = 0;
  int CardUsage = 0;
  float AvgDmgByCards = 0;
  float AvgDmgByCardDivByEnergy = 0;
  bool PlayerWon = false;
  std::string CardMostUsed;
};

// So much of an item or a currency.
struct Product {
  std::string name;
  std::string type;
  int amount = 0;
};

// One side of a transaction. Either list may be empty or hold several entries, while there is at
// most one real currency.
struct Products {
  std::vector<Product> items;
  std::vector<Product> virtualCurrencies;
  // Has a type and no name.
  std::optional<Product> realCurrency;
};

// Spent and gained amounts are separate fields, not one signed balance, so a trade of one currency
// for another fills both sides.
struct Transaction {
  int ScSpent = 0;
  int HcSpent = 0;
  int ScGained = 0;
  int HcGained = 0;
  float RealMoneySpent = 0;
  float realMoneySpendInDollars = 0;
  Products productsSpent;
  Products productsRecieved;
  std::string TransactionId;
  std::string TransactionServer;
  std::string TransactionType;
  std::string TransactionReciept;
  std::string PaymentCountry;
  std::string ProductId;
  std::string ProductType;
  std::string TransactionName;
};

}  // namespace vorrak::analytics
