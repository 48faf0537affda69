#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class CardSkill;
class CardSkillsServerHandler;
class Player;
class ServerGameLogic;

// A bot's cards. It holds its whole deck at once, less those that are cooling down.
class BotCardHand : public Object {
 public:
  explicit BotCardHand(const Player& player) : player(player) {}

  void RegisterCards(CardSkillsServerHandler& handler);
  // From then on it casts no card that would take the plasma it has spent further ahead of the people on the
  // other side than `lead`. None leaves it unheld.
  void HoldToThePeople(ServerGameLogic& logic, std::optional<int> lead);
  // Picks at random among the cards that it can pay for. Whether that one found a target.
  bool UseACard(LaneId targetLane);

 private:
  std::shared_ptr<CardSkill> GetAvailableCard();
  Task CardCooldown(std::string battleCard);

  bool WouldOutspendThePeople(int plasma) const;

  const Player& player;
  Handle<CardSkillsServerHandler> cardServerHandler;
  ServerGameLogic* logic = nullptr;
  std::optional<int> leadOverPeople;
  // Ids with a level suffix, as a client would send them.
  std::vector<std::string> battleCards;
};

}  // namespace vorrak
