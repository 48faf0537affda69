// A lane as one player sees it: on its own team's lanes it sides with the defenders, and on the others with
// the attackers. For whoever plays without a person: bots and scripted players.
#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "units/lanes/lane_id.h"
#include "units/unit_faction.h"

namespace vorrak {

class CardSkill;
class UnitInfo;

UnitFaction FriendsIn(LaneId lane, LaneId playerLane);
UnitFaction EnemiesIn(LaneId lane, LaneId playerLane);

// Of the living units that are hurt, the one with the fewest hit points. The first of equals wins, here and
// below.
Handle<UnitInfo> GetLowestHealthUnit(UnitFaction faction, LaneId lane);
Handle<UnitInfo> GetNearestUnit(UnitFaction faction, LaneId lane, Vec3 position);

// A healing card goes to the weakest friend, if that one is badly hurt, and any other card to the weakest
// enemy.
Handle<UnitInfo> ChooseCardTarget(const CardSkill& card, LaneId lane, LaneId playerLane);

}  // namespace vorrak
