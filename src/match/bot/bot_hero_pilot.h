#pragma once

#include "engine/object.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class HeroicUnitController;
class Player;
class UnitInfo;
class UnitSkillContainer;

// Steers a bot's hero: whom it fights, which lane it goes to, when it casts and which skills it learns.
class BotHeroPilot : public Object {
 public:
  BotHeroPilot(const Player& player, HeroicUnitController& hero);

  LaneId CurrentLane() const;
  // Sets an idle hero on the weakest enemy of its lane.
  void AttemptToGetTarget();
  // The open lane where the hero's friends are weakest against their enemies, with a strong bias for home.
  // kNoLane when there is nothing to compare.
  LaneId DetermineWhatLaneNeedsAttention() const;
  // Whether it asked for a teleport.
  bool TeleportHero(LaneId laneToGoTo);
  void RecallHero();
  // Uses one ready skill. Whether that ends the bot's turn.
  bool HeroCommands();

 private:
  float StandingIn(LaneId lane) const;
  Handle<UnitInfo> GetLowestHealthHeroEnemy() const;
  bool CastIfInRange(UnitSkillContainer& skill, const Handle<UnitInfo>& target);
  void OnSkillPointsAvailableChange(int skillPointsAvailable);

  const Player& player;
  Handle<HeroicUnitController> hero;
  // Scales the standing of the home lane: the higher, the sooner the hero leaves it.
  float agressiveness;
  // In game seconds.
  double lastAttackedTime = 0;
};

}  // namespace vorrak
