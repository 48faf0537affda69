/*
 * Chooses units in a lane from the viewpoint of one player's team. ChooseCardTarget decides from
 * the card's effects whether it heals, turns the two lane ids into a faction and searches that
 * faction. The searches start from a snapshot of living units and end in Least, so an unknown lane
 * or a lack of candidates gives a null handle, which callers must expect.
 */
#include "match/lanes/lane_sides.h"

#include <algorithm>

#include "match/lanes/lane.h"
#include "skills/cards/card_skill.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kHealthWorthHealing = 0.7f;

Lane::Units Living(UnitFaction faction, LaneId id) {
  const Handle<Lane> lane = LaneUtility::Get(id);
  return lane ? lane->GetUnitsOfFaction(faction, true) : Lane::Units();
}

template <class Measure>
Handle<UnitInfo> Least(const Lane::Units& units, Measure measure) {
  return units.empty() ? nullptr : *std::ranges::min_element(units, {}, measure);
}

}  // namespace

UnitFaction FriendsIn(LaneId lane, LaneId playerLane) {
  return LaneUtility::IsSameTeam(lane, playerLane) ? UnitFaction::Defender : UnitFaction::Attacker;
}

UnitFaction EnemiesIn(LaneId lane, LaneId playerLane) {
  return LaneUtility::IsSameTeam(lane, playerLane) ? UnitFaction::Attacker : UnitFaction::Defender;
}

Handle<UnitInfo> GetLowestHealthUnit(UnitFaction faction, LaneId lane) {
  Lane::Units hurt = Living(faction, lane);
  // Units at full health drop out, so a side that is unhurt gives null.
  std::erase_if(hurt, [](const auto& unit) { return unit->isDead || unit->Stats().GetHealthRatio() >= 1; });
  return Least(hurt, [](const auto& unit) { return unit->Stats().CurrentHp(); });
}

Handle<UnitInfo> GetNearestUnit(UnitFaction faction, LaneId lane, Vec3 position) {
  return Least(Living(faction, lane),
               [&](const auto& unit) { return glm::distance(unit->Position(), position); });
}

Handle<UnitInfo> ChooseCardTarget(const CardSkill& card, LaneId lane, LaneId playerLane) {
  // A single healing effect among several makes the whole card a healing one.
  const bool heals = std::ranges::count(card.Effects, EffectTypes::Heal, &SkillEffect::Type) > 0;
  if (!heals) return GetLowestHealthUnit(EnemiesIn(lane, playerLane), lane);
  const Handle<UnitInfo> weakest = GetLowestHealthUnit(FriendsIn(lane, playerLane), lane);
  // The weakest is found by hit points but judged by ratio. A friend with 50 of 60 is chosen over
  // one with 200 of 1000, and its 0.83 is above the limit, so the answer is null.
  return weakest && weakest->Stats().GetHealthRatio() <= kHealthWorthHealing ? weakest : nullptr;
}

}  // namespace vorrak
