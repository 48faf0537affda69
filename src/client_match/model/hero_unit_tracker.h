#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class HeroicUnitController;
class UnitInfo;

// The heroes of the match and where each is, by the lane of the player who owns it. The fallen stay listed.
class HeroUnitTracker : public Component {
 public:
  // From the owner's lane to the lane that the hero is in.
  using LaneData = std::map<LaneId, LaneId>;

  // A lane keeps its first hero.
  void AddHeroUnit(UnitInfo& unit, LaneId laneID);
  Handle<HeroicUnitController> GetHeroController(LaneId laneID) const;
  // In the order in which they came.
  std::vector<Handle<HeroicUnitController>> GetAllHeroes() const;
  LaneId GetCurrentLaneForHero(LaneId laneID) const;

  // After a hero has changed lanes.
  Event<const LaneData&> HeroLaneDataUpdated;

 private:
  void HeroLaneChanged(LaneId laneOwner, LaneId newLane);

  LaneData laneData;
  std::vector<std::pair<LaneId, Handle<HeroicUnitController>>> heroes;
};

}  // namespace vorrak
