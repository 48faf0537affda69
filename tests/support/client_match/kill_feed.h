// Kill notices for the tests that look at where they stand on the screen.
#pragma once

#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/hero_feedback.h"
#include "content/player/player.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {

// Three heroes fall at once, the most that a notice's few seconds are likely to see: the player's own hero
// kills, the player's hero is killed, and the void kills an enemy hero.
inline void ShowThreeKillNotices() {
  const LaneId own = PrototypeLogic::PlayerMatchData()->LaneID();
  const LaneId enemy = LaneUtility::GetEnemyLaneId(own);
  for (const HeroDeath& death : {HeroDeath{.killer = own, .victim = enemy, .eventLane = own},
                                 HeroDeath{.killer = enemy, .victim = own, .eventLane = own},
                                 HeroDeath{.victim = enemy, .eventLane = enemy, .killedByVoid = true}})
    HeroDeathFeedbackSpawner::Activate(death);
}

}  // namespace vorrak
