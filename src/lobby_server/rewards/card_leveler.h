#pragma once

#include <string>

#include "engine/component.h"
#include "engine/type_info.h"
#include "lobby_server/rewards/backend_steps.h"

namespace vorrak {

class CardSkillDataStore;
class IServerAdapter;
class Users;

// Raises a card by one level for copies and currency, in one change to the player.
class CardLeveler : public Component {
 public:
  static void Describe(Type<CardLeveler>& type);

  // Here and in the setters, a value that is not above 0 keeps the authored one.
  void Init(IServerAdapter& lobby, Users& users, float multiplier, int amount);
  void SetBaseAmount(int amount);
  void SetCurrencyMultiplier(float multiplier);

  // What that many spare copies of a card at its last level are worth.
  int CalculateCurrencyAmount(int cardCount, int cardPrice) const;

 private:
  Task LevelUp(std::string accountID, std::string cardID, CallInfo call);
  Task LevelUpCard(std::string accountID, backend::ItemInstance card, int newLevel, int required, int price);
  Task OnMaxLevel(std::string accountID, backend::ItemInstance card);
  void Error(const std::string& accountID, std::string_view error);
  // Unassigned for a player who has left.
  Peer PeerOf(const std::string& accountID) const;

  float currencyMultiplier = 1;
  // For each spare copy, unless `useCardPrice` takes what was paid for the card instead.
  int baseAmount = 100;
  bool useCardPrice = false;
  bool useMultiplier = true;
  // Whether a request for a card at its last level turns the spare copies into currency.
  bool DeductExtraCardsOnMaxLevel = false;
  Handle<CardSkillDataStore> cardStore;

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
  AccountGate gate;
};

}  // namespace vorrak
