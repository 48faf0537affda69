#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game_object.h"

namespace vorrak {

class CardSkill;
class CardSkillsContainer;

// The built cards of every lane. The server and each client keep one, and cast the same plays through it.
class CardSkillsHandler {
 public:
  using LaneCards = std::pair<std::int8_t, Handle<CardSkillsContainer>>;

  // A lane keeps its first set: a second gives false.
  bool RegisterPlayerCards(std::span<const std::shared_ptr<CardSkill>> deck, std::int8_t laneId);
  // On a lane of the owner's team the card acts for the defenders, on any other for the attackers.
  void ExecuteCard(std::int8_t ownerLane, std::int8_t targetLane, std::string_view cardID, Vec3 position,
                   int rndSeed);

  Handle<CardSkillsContainer> CardsOf(std::int8_t laneId) const;
  // In the order of registration.
  const std::vector<LaneCards>& GetCards() const { return cards; }

 private:
  Handle<GameObject> parentObject;
  std::vector<LaneCards> cards;
};

}  // namespace vorrak
