/*
 * Keeps two records by the owner's lane: the heroes in order of arrival, and the lane that each is
 * in now. Each listed hero's own lane-change event updates the second record, which is then raised
 * whole to the listeners.
 */
#include "client_match/model/hero_unit_tracker.h"

#include "engine/engine.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(HeroUnitTracker);

void HeroUnitTracker::AddHeroUnit(UnitInfo& unit, LaneId laneID) {
  if (!unit.IsHero()) return;
  if (!laneData.contains(laneID)) {
    heroes.emplace_back(laneID, unit.Hero());
    unit.Hero()->ChangedLane.Add(*this, &HeroUnitTracker::HeroLaneChanged);
  }
  // Runs for a repeated owner too, which puts that entry back to the owner's own lane.
  laneData[laneID] = laneID;
}

Handle<HeroicUnitController> HeroUnitTracker::GetHeroController(LaneId laneID) const {
  for (const auto& [owner, hero] : heroes) {
    if (owner == laneID) return hero;
  }
  return {};
}

std::vector<Handle<HeroicUnitController>> HeroUnitTracker::GetAllHeroes() const {
  std::vector<Handle<HeroicUnitController>> all;
  for (const auto& [owner, hero] : heroes) {
    if (hero) all.push_back(hero);
  }
  return all;
}

LaneId HeroUnitTracker::GetCurrentLaneForHero(LaneId laneID) const {
  const auto found = laneData.find(laneID);
  return found == laneData.end() ? laneID : found->second;
}

void HeroUnitTracker::HeroLaneChanged(LaneId laneOwner, LaneId newLane) {
  // Indexing the map would otherwise add an entry for an owner with no listed hero.
  if (!laneData.contains(laneOwner)) return;
  laneData[laneOwner] = newLane;
  HeroLaneDataUpdated.Raise(laneData);
}

}  // namespace vorrak
