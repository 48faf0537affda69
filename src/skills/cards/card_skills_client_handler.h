#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "net/network_view.h"
#include "skills/cards/card_skills_handler.h"

namespace vorrak {

// A client's end of the card road, on the match's own view: sends the player's plays, shows them without
// waiting for the server, and replays everyone else's.
class CardSkillsClientHandler : public NetworkComponent {
 public:
  static void Describe(Type<CardSkillsClientHandler>& type);

  // `cardNames` are group ids.
  void RegisterCardsWithServer(const std::vector<std::string>& cardNames);
  void ExecuteCard(std::int8_t targetLane, const std::string& cardID, int handSlotIndex, Vec3 position,
                   std::int8_t casterLaneID);

  // The card's id, and the hand slot that it was played from.
  Event<std::string, int> CardAvailable;
  // For anyone's play.
  Event<std::string> CardExecuted;

 private:
  void RegisterCardsCallback(const std::vector<std::string>& cardIds, std::int8_t laneId);
  void ExecuteCardCallback(std::int8_t ownerLane, std::int8_t targetLane, Vec3 position,
                           const std::string& cardId, int rndSeed);
  void CardCooldownCallback(const std::string& cardName, int handSlotIndex);

  Template cardTelegraphPrefab;
  CardSkillsHandler cardHandler;
};

}  // namespace vorrak
