#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "units/lanes/lane_id.h"
#include "units/unit_faction.h"

namespace vorrak {

class GameObject;
class Lane;
class UnitInfo;

// The world's lanes by id, and the arithmetic of those ids. Asking about a lane that is not registered
// gives a neutral answer: nothing, 0, false or kNoLane.
class LaneUtility {
 public:
  // The first lane registered under an id stays.
  static void AddLaneToDictionary(LaneId id, std::shared_ptr<Lane> lane);
  static Handle<Lane> Get(LaneId id);
  static int Count();
  // In the order of registration.
  static std::vector<LaneId> RegisteredLanes();
  static void ClearLanes();
  // Every registered lane's card hits: the unit, the damage and the lane of the card's player.
  static Event<UnitInfo&, float, LaneId>& UnitHitByCard();

  static constexpr TEAM_ID GetTeamForLane(int lane) { return static_cast<TEAM_ID>(lane & 1); }
  static constexpr bool IsSameTeam(int a, int b) { return GetTeamForLane(a) == GetTeamForLane(b); }
  static constexpr LaneId GetEnemyLaneId(int lane) { return static_cast<LaneId>(lane ^ 1); }
  // Throws std::out_of_range for anything but the two teams.
  static std::array<LaneId, kMaxLanes / 2> GetTeamLanes(TEAM_ID team);
  static std::array<LaneId, kMaxLanes / 2> GetTeamLanes(int lane) {
    return GetTeamLanes(GetTeamForLane(lane));
  }

  // By the lanes' navigation areas, "PlayerLane0" and so on.
  static LaneId WhatLaneIsThisIn(Vec3 point);
  static bool IsPointNearLane(Vec3 point, LaneId lane);
  // By the scene hierarchy.
  static LaneId GetUnitLane(const GameObject& object);
  // The object that the lane's units are placed under.
  static Handle<GameObject> GetUnitCollection(LaneId lane);
  static std::vector<Handle<UnitInfo>> GetUnitsInLane(LaneId lane);
  static Vec3 GetAverageUnitPosition(LaneId lane);

  // These count living units only.
  static int HowManyUnitsOfFaction(UnitFaction faction, LaneId lane);
  static int HowManyVoidLeftOnLane(LaneId lane, bool includeHeroes);
  static bool IsThereBattleAtLane(LaneId lane);
  // The hero of that lane's player, wherever it is.
  static bool IsHeroAlive(LaneId ownerLane);
  // An enemy lane is closed to a player's hero while no wave attacker walks in it.
  static bool IsLaneLocked(LaneId lane, LaneId playerLane);
  // Whether the lane's wave is over, won or lost.
  static bool IsLaneLocked(LaneId lane);
};

}  // namespace vorrak
