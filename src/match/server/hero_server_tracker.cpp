/*
 * Answers questions about heroes by joining two sources: its map from owner's lane to hero, and
 * the shared player list with each player's team and current lane. The team and lane queries walk
 * the players and look up a hero for each match, so they follow player order; GetAll walks the map
 * and follows lane order.
 */
#include "match/server/hero_server_tracker.h"

#include <algorithm>

#include "content/player/player.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

bool IsAlive(const Handle<HeroicUnitController>& hero) {
  return hero && hero->Unit().Stats().CurrentHp() > 0;
}

}  // namespace

template <class Condition>
HeroServerTracker::Heroes HeroServerTracker::OfPlayers(Condition condition) const {
  Heroes found;
  for (const auto& player : players) {
    // The lookup uses the owner's lane, not the one fought in: if the player of lane 2 has a hero
    // fighting in lane 0, GetInLane(0) returns the hero stored under 2.
    if (condition(*player)) found.push_back(GetHeroByLaneId(player->LaneID()));
  }
  return found;
}

void HeroServerTracker::AddHero(LaneId laneID, HeroicUnitController& hero) {
  heroes.try_emplace(laneID, hero);
}

Handle<HeroicUnitController> HeroServerTracker::GetHeroByLaneId(LaneId laneID) const {
  const auto found = heroes.find(laneID);
  return found == heroes.end() ? nullptr : found->second;
}

bool HeroServerTracker::ContainsHero(const HeroicUnitController& hero) const {
  return std::ranges::any_of(heroes, [&](const auto& entry) { return entry.second == &hero; });
}

bool HeroServerTracker::IsHeroAlive(LaneId laneID) const {
  return IsAlive(GetHeroByLaneId(laneID));
}

bool HeroServerTracker::AnyHeroLaneLocked() const {
  // GetAll has dropped the empty handles, so each hero can be dereferenced here.
  return std::ranges::any_of(GetAll(), [](const auto& hero) { return hero->IsHeroLaneLocked(); });
}

HeroServerTracker::Heroes HeroServerTracker::GetAll() const {
  Heroes all;
  for (const auto& [lane, hero] : heroes) {
    if (hero) all.push_back(hero);
  }
  return all;
}

HeroServerTracker::Heroes HeroServerTracker::GetInLane(LaneId laneID) const {
  return OfPlayers([&](const Player& player) { return player.CurrentHeroLane == laneID; });
}

HeroServerTracker::Heroes HeroServerTracker::GetAllied(TEAM_ID team) const {
  return OfPlayers([&](const Player& player) { return player.TeamID() == team; });
}

HeroServerTracker::Heroes HeroServerTracker::GetAlliedInLane(TEAM_ID team, LaneId laneID) const {
  return OfPlayers(
      [&](const Player& player) { return player.TeamID() == team && player.CurrentHeroLane == laneID; });
}

HeroServerTracker::Heroes HeroServerTracker::GetEnemies(TEAM_ID team) const {
  return OfPlayers([&](const Player& player) { return player.TeamID() != team; });
}

HeroServerTracker::Heroes HeroServerTracker::GetEnemiesInLane(TEAM_ID team, LaneId laneID) const {
  return OfPlayers(
      [&](const Player& player) { return player.TeamID() != team && player.CurrentHeroLane == laneID; });
}

HeroServerTracker::Heroes HeroServerTracker::Alive(Heroes heroes) {
  // Removes empty handles as well as heroes at zero health. The list was taken by value, so the
  // caller's own stays whole unless moved in.
  std::erase_if(heroes, [](const auto& hero) { return !IsAlive(hero); });
  return heroes;
}

}  // namespace vorrak
