#pragma once

#include "content/team_id.h"
#include "match/server/match_component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class Player;
class UnitInfo;

// The two teams' resistance: what each attacker that gets through costs, and who has won.
class TugOfWar : public MatchComponent {
 public:
  static void Describe(Type<TugOfWar>& type);

  // Of a fixed 200, whatever a team started with. A team has fallen below 1.
  static float ResistanceToPercent(int resistance);

  // An attacker has reached the bastion, and is taken out of play.
  void RegisterZuvodivVorrak(UnitInfo& unit, LaneId lane, bool lastUnit);
  // The bastion has been destroyed.
  void RegisterLaneLost(LaneId lane, int resistanceLoss);
  // At `matchEnd` the stronger team; before it, the one left standing. `None` is a draw, and `Undefined`
  // means that the match goes on.
  TEAM_ID DeterminePossibleWinningTeam(bool matchEnd) const;

  int teamAResistance = 200;
  int teamBResistance = 200;
  float resistanceLossMultiplier = 1;

 private:
  void MarkLaneLost(Player& player);
  static void GrantZuvodivGoldDestroyBonus(Player& opponent);
  void ProcessNewTugOfWarValues(LaneId lane, int resistanceLoss, bool lastInstance);
  void EndMatchIfDecided(LaneId losingLane);
  TEAM_ID CheckForEndlessWaveWinner(LaneId lane);

  // An attacker costs its tier times one of these.
  int bossLeakMultiplier = 4;
  int voidLeakMultiplier = 1;

  int endlessWaveTeamALostLanes = 0;
  int endlessWaveTeamBLostLanes = 0;
};

}  // namespace vorrak
