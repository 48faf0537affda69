/*
 * Answers questions about the units of one lane: how many stand, whether attackers are breaking
 * through, and where the camera should look. Counts and positions are worked out afresh from the
 * unit collection on each call. The constructor subscribes to that collection, and through this
 * each unit's card hits are passed on as the lane's own event. For the camera, each side is
 * averaged on its own and FocusBetween joins the two points, reading zero as a side with nobody in
 * it.
 */
#include "match/lanes/lane.h"

#include <algorithm>

#include "engine/engine.h"
#include "match/lanes/anchor.h"
#include "match/lanes/player_lane_identity.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The bastion and one guardian.
constexpr int kDefendersThatHoldALane = 2;
constexpr float kSecondsBetweenSamples = 1;
// How far past home, as a share of the attackers' distance from it, the camera leans after a breakthrough.
constexpr float kBreakthroughLean = 1.1f;

template <class Condition>
int CountStanding(const UnitCollection& collection, Condition condition) {
  return static_cast<int>(std::ranges::count_if(collection.GetUnits(), [&](const Handle<UnitInfo>& unit) {
    return UnitCollection::IsStanding(unit) && condition(*unit);
  }));
}

bool IsPlainAttacker(const UnitInfo& unit) {
  return unit.faction == UnitFaction::Attacker && !unit.IsHero();
}

template <class Condition>
Vec3 AveragePosition(const Lane::Units& units, Condition counts) {
  Vec3 sum;
  int count = 0;
  for (const Handle<UnitInfo>& unit : units) {
    // The unit is tested before `counts` is asked, so the sampling condition starts and runs
    // timers only for living units that are not bastions.
    if (!unit || unit->IsZuvodiv() || !unit->IsAlive() || !counts(*unit)) continue;
    sum += unit->Position();
    ++count;
  }
  // Avoids dividing by zero, and FocusBetween relies on this zero to mean that nobody counted.
  return count == 0 ? Vec3() : sum / static_cast<float>(count);
}

std::vector<Handle<HeroicUnitController>> HeroesAmong(const Lane::Units& units) {
  std::vector<Handle<HeroicUnitController>> heroes;
  for (const Handle<UnitInfo>& unit : units) {
    // The handles are used without a null check, so callers pass lists of living units.
    if (unit->IsHero()) heroes.push_back(unit->Hero());
  }
  return heroes;
}

}  // namespace

Lane::Lane(Handle<PlayerLaneIdentity> identity) {
  if (identity) {
    LaneObj = identity->Host();
    UnitCollectionObj = identity->unitCollection;
    BastionPoint = identity->bastionPoint;
    Anchor = identity->anchor;
    Id = identity->LaneID();
  } else {
    LogError("Player Lane Identity null.");
  }
  // Both handlers are bound to this object, which therefore has to stay at its address. They are
  // added even without an identity, when Id stays -1.
  UnitCollection.Added.Add(*this, &Lane::OnUnitAdded);
  UnitCollection.Removed.Add(*this, &Lane::OnUnitRemoved);
}

Lane::Units Lane::GetUnitsOfFaction(UnitFaction faction, bool alive) const {
  return UnitCollection.GetUnitsOfFaction(faction, alive);
}

int Lane::HowManyUnitsOfFaction(UnitFaction faction, bool alive) const {
  if (!alive) return static_cast<int>(GetUnitsOfFaction(faction, false).size());
  return CountStanding(UnitCollection, [&](const UnitInfo& unit) { return unit.faction == faction; });
}

std::vector<Handle<HeroicUnitController>> Lane::GetHeroesInLane() const {
  return HeroesAmong(GetAliveUnits());
}

std::vector<Handle<HeroicUnitController>> Lane::GetHeroesOfFaction(UnitFaction faction) const {
  return HeroesAmong(GetUnitsOfFaction(faction, true));
}

bool Lane::IsLeaking() const {
  // The bastion with one guardian makes two and holds the lane; the bastion alone makes one and
  // leaks.
  return HowManyUnitsOfFaction(UnitFaction::Attacker, true) > 0 &&
         HowManyUnitsOfFaction(UnitFaction::Defender, true) < kDefendersThatHoldALane;
}

bool Lane::Leaked() const {
  // A lone attacking hero facing only the bastion makes IsLeaking true but leaves this false.
  return CountStanding(UnitCollection, IsPlainAttacker) > 0 &&
         HowManyUnitsOfFaction(UnitFaction::Defender, true) < kDefendersThatHoldALane;
}

bool Lane::IsWaveDead() const {
  bool hasAttackingHero = false;
  bool hasDefendingHero = false;
  for (const Handle<UnitInfo>& unit : UnitCollection.GetUnits()) {
    if (!UnitCollection::IsStanding(unit)) continue;
    // Attackers without the isWaveAttacker mark do not keep the wave alive.
    if (IsPlainAttacker(*unit) && unit->isWaveAttacker) return false;
    // The conditional yields one of the two flags itself, so the assignment sets the one for this
    // hero's side.
    if (unit->IsHero()) (unit->faction == UnitFaction::Attacker ? hasAttackingHero : hasDefendingHero) = true;
  }
  // A hero left on one side only does not hold up the end of the wave, and an empty lane counts as
  // dead.
  return !(hasAttackingHero && hasDefendingHero);
}

Vec3 Lane::GetAverageUnitPosition() const {
  const bool isAnyoneAlive = !GetAliveUnits().empty();
  return FocusBetween(GetAverageUnitPosition(GetUnitsOfFaction(UnitFaction::Attacker, isAnyoneAlive)),
                      GetAverageUnitPosition(GetUnitsOfFaction(UnitFaction::Defender, isAnyoneAlive)));
}

Vec3 Lane::GetAverageUnitPositionWithDelay(SampleTimers& timers) const {
  return FocusBetween(
      GetAverageUnitPositionWithDelay(timers, GetUnitsOfFaction(UnitFaction::Attacker, true)),
      GetAverageUnitPositionWithDelay(timers, GetUnitsOfFaction(UnitFaction::Defender, true)));
}

Vec3 Lane::GetAverageUnitPosition(const Units& units) {
  return AveragePosition(units, [](const UnitInfo&) { return true; });
}

Vec3 Lane::GetAverageUnitPositionWithDelay(SampleTimers& timers, const Units& units) {
  return AveragePosition(units, [&](const UnitInfo& unit) {
    // A unit seen for the first time is only entered, at 0. On the next call its time is up, so it
    // counts and then waits a full second. Nothing here erases entries; that is left to the owner
    // of the map.
    const auto [entry, isNew] = timers.try_emplace(unit.Serial(), 0.0f);
    float& secondsLeft = entry->second;
    if (isNew) return false;
    secondsLeft -= Time::Delta();
    if (secondsLeft > 0) return false;
    secondsLeft = kSecondsBetweenSamples;
    return true;
  });
}

Vec3 Lane::FocusBetween(Vec3 attackers, Vec3 defenders) const {
  const bool hasDefenders = !Approximately(defenders, Vec3());
  const Vec3 home = Anchor ? Anchor->GetHomePosition() : Vec3();
  // Without attackers the camera follows the defenders, or rests at home when there are none
  // either.
  if (Approximately(attackers, Vec3())) return hasDefenders ? defenders : home;
  if (hasDefenders) return (attackers + defenders) / 2.0f;

  const Vec3 halfway = (attackers + home) / 2.0f;
  if (!Zuvodiv) return halfway;
  const Vec3 bastion = Zuvodiv->Position();
  // Goes past home by a twentieth of the attackers' distance: with home at 0 and attackers at 10
  // on a line, halfway is 5 and this is (10 - 11 + 0) / 2 = -0.5.
  const Vec3 leaning = (attackers + kBreakthroughLean * (home - attackers) + home) / 2.0f;
  // The weight is how much nearer to the bastion the attackers are than home is. At 0 the result
  // is the halfway point and at 1 the leaning one; with home 5 away and the attackers 4.5, it lies
  // midway between them.
  return Lerp(halfway, leaning, glm::distance(home, bastion) - glm::distance(attackers, bastion));
}

void Lane::OnUnitAdded(UnitInfo& unit) {
  unit.HitByPlayerCard.Add(*this, &Lane::HitByCard);
  // If several are added, the last one is kept.
  if (unit.IsZuvodiv()) Zuvodiv = unit;
}

void Lane::OnUnitRemoved(UnitInfo& unit) {
  // Undoes the subscription made on adding; otherwise a unit that has left would still report its
  // hits to this lane.
  unit.HitByPlayerCard.Remove(*this, &Lane::HitByCard);
}

void Lane::HitByCard(UnitInfo& unit, float damage, LaneId sourceLane) {
  OnHitByCard.Raise(unit, damage, sourceLane);
}

}  // namespace vorrak
