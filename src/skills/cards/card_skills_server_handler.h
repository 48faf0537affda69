#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/type_info.h"
#include "net/network_view.h"
#include "skills/cards/card_skills_handler.h"

namespace vorrak {

class Player;

// The server's end of the card road, on the match's own view: takes each player's deck, then checks, charges,
// casts and passes on every play.
class CardSkillsServerHandler : public NetworkComponent {
 public:
  static void Describe(Type<CardSkillsServerHandler>& type);

  const CardSkillsHandler& CardHandler() const { return cardHandler; }

  // `cardNames` are group ids. Each is built at the level that the player owns.
  void RegisterCards(const std::vector<std::string>& cardNames, const Player& player);
  // Whether the play was accepted. A refused one changes nothing. `casterPlayer` has shown it already.
  bool ExecuteCardInternal(const std::string& cardID, int handSlotIndex, std::int8_t targetLane,
                           Vec3 position, std::int8_t ownerLane, Peer casterPlayer);
  // The plasma that the accepted plays from that lane have cost in this match.
  int PlasmaSpentBy(std::int8_t lane) const;

 private:
  void RegisterPlayerCardsCallback(const std::vector<std::string>& cardNames, CallInfo info);
  void ExecuteCard(const std::string& cardID, int handSlotIndex, std::int8_t targetLane, Vec3 position,
                   std::int8_t casterLane, CallInfo info);
  void AllPlayersRegistered();
  Task WaitForCardCooldown(std::int8_t laneId, std::string cardID, int handSlotIndex);

  CardSkillsHandler cardHandler;
  std::set<std::pair<std::int8_t, std::string>> cardsInCooldown;
  std::map<std::int8_t, int> plasmaSpent;
};

}  // namespace vorrak
