#pragma once

#include <map>
#include <memory>
#include <vector>

#include "content/team_id.h"
#include "engine/object.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class HeroicUnitController;
class Player;

// The match's heroes, by their owners' lanes. A hero stays listed when it dies.
class HeroServerTracker {
 public:
  using Heroes = std::vector<Handle<HeroicUnitController>>;

  // Sees the players that are added to the list later, so the list must outlive it.
  explicit HeroServerTracker(const std::vector<std::shared_ptr<Player>>& players) : players(players) {}

  // A lane keeps its first hero.
  void AddHero(LaneId laneID, HeroicUnitController& hero);
  Handle<HeroicUnitController> GetHeroByLaneId(LaneId laneID) const;
  bool ContainsHero(const HeroicUnitController& hero) const;
  bool ContainsLaneID(LaneId laneID) const { return heroes.contains(laneID); }
  bool IsHeroAlive(LaneId laneID) const;
  bool AnyHeroLaneLocked() const;
  Heroes GetAll() const;

  // These give one entry for each matching player, which is empty while that player has no hero.
  // A lane here is the one that the hero fights in.
  Heroes GetInLane(LaneId laneID) const;
  Heroes GetAllied(TEAM_ID team) const;
  Heroes GetAlliedInLane(TEAM_ID team, LaneId laneID) const;
  Heroes GetEnemies(TEAM_ID team) const;
  Heroes GetEnemiesInLane(TEAM_ID team, LaneId laneID) const;

  // Narrows any of the lists above.
  static Heroes Alive(Heroes heroes);

 private:
  template <class Condition>
  Heroes OfPlayers(Condition condition) const;

  const std::vector<std::shared_ptr<Player>>& players;
  std::map<LaneId, Handle<HeroicUnitController>> heroes;
};

}  // namespace vorrak
