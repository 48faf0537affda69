/*
 * Keeps the lanes of the current world in one registry and answers questions about them from it.
 * AddLaneToDictionary fills the registry and passes each lane's card hits on to one shared event,
 * until ClearLanes undoes both. Places are found in two ways, by navigation area for a point and
 * by scene hierarchy for an object. The counts of units go through CountLiving, and the rules for
 * battles and locked lanes are built on those counts.
 */
#include "units/lanes/lane_utility.h"

#include <stdexcept>

#include "content/player/player.h"
#include "engine/engine.h"
#include "engine/navigation/navigation.h"
#include "match/lanes/lane.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/match_authority.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// A point this far from a lane's ground still counts as in the lane.
constexpr float kLaneMargin = 3;

// An Object, so that it can be the subscriber to the lanes' events and be named again to remove
// them.
struct LaneRegistry : Object {
  std::vector<std::pair<LaneId, std::shared_ptr<Lane>>> lanes;
  Event<UnitInfo&, float, LaneId> unitHitByCard;
  // The navigation area of each lane, found by name once it exists: every unit asks of every lane.
  std::array<std::uint32_t, kMaxLanes> groundMasks{};
};

LaneRegistry& Registry() {
  return PerWorld<LaneRegistry>();
}

template <class Accepts>
int CountLiving(LaneId id, Accepts accepts) {
  const Handle<Lane> lane = LaneUtility::Get(id);
  if (!lane) return 0;
  return static_cast<int>(std::ranges::count_if(lane->UnitCollection.GetUnits(), [&](const auto& unit) {
    // Standing is tested first, so `accepts` is not called for a unit that fails it.
    return UnitCollection::IsStanding(unit) && accepts(*unit);
  }));
}

}  // namespace

void LaneUtility::AddLaneToDictionary(LaneId id, std::shared_ptr<Lane> lane) {
  if (Get(id)) return;
  // Subscribed before the move below, which leaves `lane` empty. The early return above keeps a
  // lane that is refused from being forwarded.
  lane->OnHitByCard.Add(Registry(), [](UnitInfo& unit, float damage, LaneId source) {
    UnitHitByCard().Raise(unit, damage, source);
  });
  Registry().lanes.emplace_back(id, std::move(lane));
}

Handle<Lane> LaneUtility::Get(LaneId id) {
  for (const auto& [laneId, lane] : Registry().lanes) {
    if (laneId == id) return lane.get();
  }
  return nullptr;
}

int LaneUtility::Count() {
  return static_cast<int>(Registry().lanes.size());
}

std::vector<LaneId> LaneUtility::RegisteredLanes() {
  std::vector<LaneId> ids;
  for (const auto& [id, lane] : Registry().lanes) ids.push_back(id);
  return ids;
}

void LaneUtility::ClearLanes() {
  // A lane may live on through another shared pointer, and would go on forwarding its hits if it
  // stayed subscribed. Listeners of the shared event are kept.
  for (const auto& [id, lane] : Registry().lanes) lane->OnHitByCard.Remove(Registry());
  Registry().lanes.clear();
}

Event<UnitInfo&, float, LaneId>& LaneUtility::UnitHitByCard() {
  return Registry().unitHitByCard;
}

std::array<LaneId, kMaxLanes / 2> LaneUtility::GetTeamLanes(TEAM_ID team) {
  if (team == TEAM_ID::TeamA) return {0, 2, 4};
  if (team == TEAM_ID::TeamB) return {1, 3, 5};
  throw std::out_of_range("Out of range lane index used");
}

LaneId LaneUtility::WhatLaneIsThisIn(Vec3 point) {
  // Tries the ids from 0 up to the count, so it relies on lanes being numbered without gaps. Where
  // the margins of two lanes overlap, the lower id wins.
  for (LaneId lane = 0; lane < Count(); ++lane) {
    if (IsPointNearLane(point, lane)) return lane;
  }
  return kNoLane;
}

// On the bare ground: a standing unit is in the middle of the hole that it carves.
bool LaneUtility::IsPointNearLane(Vec3 point, LaneId lane) {
  // 0 stands for a mask not found yet, so an area that does not exist so far is looked up again at
  // the next call.
  std::uint32_t area = lane < kMaxLanes ? Registry().groundMasks[lane] : 0;
  if (area == 0) {
    // An area keeps its mask once it has one.
    area = Navigation::AreaMask("PlayerLane" + std::to_string(lane));
    if (lane < kMaxLanes) Registry().groundMasks[lane] = area;
  }
  return Navigation::SampleGround(point, kLaneMargin, area).has_value();
}

LaneId LaneUtility::GetUnitLane(const GameObject& object) {
  for (const auto& [id, lane] : Registry().lanes) {
    if (lane->UnitCollectionObj && object.IsInside(*lane->UnitCollectionObj)) return id;
  }
  return kNoLane;
}

Handle<GameObject> LaneUtility::GetUnitCollection(LaneId lane) {
  const Handle<Lane> found = Get(lane);
  return found ? found->UnitCollectionObj : nullptr;
}

std::vector<Handle<UnitInfo>> LaneUtility::GetUnitsInLane(LaneId lane) {
  const Handle<Lane> found = Get(lane);
  return found ? found->GetUnits() : Lane::Units{};
}

Vec3 LaneUtility::GetAverageUnitPosition(LaneId lane) {
  const Handle<Lane> found = Get(lane);
  return found ? found->GetAverageUnitPosition() : Vec3{};
}

int LaneUtility::HowManyUnitsOfFaction(UnitFaction faction, LaneId lane) {
  return CountLiving(lane, [&](const UnitInfo& unit) { return unit.faction == faction; });
}

int LaneUtility::HowManyVoidLeftOnLane(LaneId lane, bool includeHeroes) {
  return CountLiving(lane, [&](const UnitInfo& unit) {
    // Attackers that did not come with the wave are left out, so they do not keep a lane open.
    return unit.faction == UnitFaction::Attacker && unit.isWaveAttacker && (includeHeroes || !unit.IsHero());
  });
}

bool LaneUtility::IsThereBattleAtLane(LaneId lane) {
  // A single defender does not make a battle: one against five attackers gives false, two against
  // one gives true.
  return HowManyUnitsOfFaction(UnitFaction::Defender, lane) > 1 &&
         HowManyUnitsOfFaction(UnitFaction::Attacker, lane) > 0;
}

bool LaneUtility::IsHeroAlive(LaneId ownerLane) {
  // All lanes are searched, since a hero may stand in a lane other than its owner's. The first
  // hero with that creator lane decides.
  for (const auto& [id, lane] : Registry().lanes) {
    for (const Handle<HeroicUnitController>& hero : lane->GetHeroesInLane()) {
      if (hero->Unit().CreatorLaneID() == ownerLane) return hero->Unit().IsAlive();
    }
  }
  return false;
}

bool LaneUtility::IsLaneLocked(LaneId lane, LaneId playerLane) {
  // For a player of lane 0, lane 2 is on the same team and never locked. Lane 1 is locked once its
  // last wave attacker that is not a hero has fallen.
  return !IsSameTeam(lane, playerLane) && HowManyVoidLeftOnLane(lane, false) == 0;
}

bool LaneUtility::IsLaneLocked(LaneId lane) {
  // Where there is a presenter, what it shows decides. Elsewhere the units are counted, here with
  // heroes, so a wave's hero that is left alone still keeps the wave going.
  if (const auto presenter = MatchContext::Presenter()) return presenter->IsLaneShownLocked(lane);
  const Handle<IMatchAuthority> authority = MatchContext::Authority();
  const Player* player = authority ? authority->GetPlayer(lane) : nullptr;
  return HowManyVoidLeftOnLane(lane, true) == 0 || (player && player->hasZuvodivBeenLostThisWave);
}

}  // namespace vorrak
