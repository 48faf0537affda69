#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/game_object.h"
#include "match/lanes/unit_collection.h"

namespace vorrak {

class Anchor;
class HeroicUnitController;
class PlayerLaneIdentity;

// One player's lane, as the server and each client see it. LaneUtility keeps them by id.
// Every list that it returns is a snapshot.
class Lane : public Object {
 public:
  using Units = vorrak::UnitCollection::Units;
  // Seconds until each unit, by its serial, is sampled again. Belongs to the caller.
  using SampleTimers = std::map<std::uint64_t, float>;

  explicit Lane(Handle<PlayerLaneIdentity> identity);
  Lane(const Lane&) = delete;

  Units GetUnits() const { return UnitCollection.GetUnits(); }
  Units GetAliveUnits() const { return UnitCollection.GetAliveUnits(); }
  Units GetUnitsOfFaction(UnitFaction faction, bool alive) const;
  int HowManyUnitsOfFaction(UnitFaction faction, bool alive) const;
  // The living ones.
  std::vector<Handle<HeroicUnitController>> GetHeroesInLane() const;
  std::vector<Handle<HeroicUnitController>> GetHeroesOfFaction(UnitFaction faction) const;

  // Attackers are left and at most one defender, which may be the bastion.
  bool IsLeaking() const;
  // The same, not counting attacking heroes.
  bool Leaked() const;
  // No wave attacker is left, and no two heroes are still fighting each other.
  bool IsWaveDead() const;

  // Where the camera should look.
  Vec3 GetAverageUnitPosition() const;
  // The same from units sampled about once a second each.
  Vec3 GetAverageUnitPositionWithDelay(SampleTimers& timers) const;
  // Of the living units other than bastions; zero when there is none.
  static Vec3 GetAverageUnitPosition(const Units& units);
  static Vec3 GetAverageUnitPositionWithDelay(SampleTimers& timers, const Units& units);

  Handle<GameObject> LaneObj;
  Handle<GameObject> UnitCollectionObj;
  Handle<GameObject> BastionPoint;
  Handle<vorrak::Anchor> Anchor;
  Handle<UnitInfo> Zuvodiv;
  std::int8_t Id = -1;
  vorrak::UnitCollection UnitCollection;
  // The unit, the damage and the lane of the player who cast the card.
  Event<UnitInfo&, float, std::int8_t> OnHitByCard;

 private:
  void OnUnitAdded(UnitInfo& unit);
  void OnUnitRemoved(UnitInfo& unit);
  void HitByCard(UnitInfo& unit, float damage, std::int8_t sourceLane);
  Vec3 FocusBetween(Vec3 attackers, Vec3 defenders) const;
};

}  // namespace vorrak
