#pragma once

#include <optional>

#include "match/bot/bot_builder.h"
#include "match/bot/bot_card_hand.h"
#include "match/bot/bot_hero_pilot.h"
#include "match/server/match_component.h"

namespace vorrak {

// Plays one lane in place of a human, through the operations that a client's requests reach. About once a
// second it makes one decision: in a build phase what to build, and in a combat phase what its hero does or
// which card to play. In a practice it plays calmly, as a newcomer would: it lets its lane run thin, and
// leaves its hero to fight where it stands, without skills, teleports or cards.
class BotPlayer : public MatchComponent {
 public:
  // The player is seated already, with its loadout.
  explicit BotPlayer(Player& player);

 private:
  void Awake() override;
  void Start() override;

  Task ActionCoroutine();
  void PlaceHero();
  std::string ChooseHeroTemplate() const;
  const BotBuilder::Temper& ChooseTemper() const;
  void MakeCombatDecisions();

  Player& player;
  BotCardHand hand;
  std::optional<BotBuilder> builder;
  // Absent when the hero could not be placed.
  std::optional<BotHeroPilot> pilot;
};

}  // namespace vorrak
