/*
 * Searches for units in two ways. The single search walks the unit list of the caster's lane,
 * keeps the valid units in range and lets Choose() pick one by the criteria. The area searches ask
 * physics for colliders instead, turn them into distinct units in ValidTargets(), then order them
 * and cut them to the limit. Both leave the question of who may be hit to TargetValidator, and
 * nothing is kept between calls.
 */
#include "units/targeting/target_finder.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "match/lanes/lane.h"
#include "skills/actions/target_filter.h"
#include "skills/effects/unit_mod.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

using Units = std::vector<Handle<UnitInfo>>;
using Targets = std::vector<DistanceTarget>;

std::uint32_t UnitLayerMask() {
  return Layers::Mask("Unit");
}

// Swaps enemy and ally. `All` has no opposite and stays as it is.
TargetFaction Confused(TargetFaction relation) {
  if (relation == TargetFaction::All) return relation;
  return relation == TargetFaction::Enemy ? TargetFaction::Ally : TargetFaction::Enemy;
}

// A list that is there but empty counts as no filters, which matters for the bastion rule in
// FindMain().
bool HasFilters(const MainTargetSearch& search) {
  return search.filters && !search.filters->Filters.empty();
}

bool PassesFilters(const MainTargetSearch& search, UnitInfo& unit) {
  return !search.filters ||
         std::ranges::all_of(search.filters->Filters, [&](const auto& accepts) { return accepts(unit); });
}

Handle<UnitInfo> Choose(const Units& candidates, TargetCriteria criteria, Vec3 from) {
  // The algorithms below return the end iterator for an empty list, which must not be
  // dereferenced.
  if (candidates.empty()) return nullptr;
  const auto health = [](const Handle<UnitInfo>& unit) { return unit->Stats().GetHealthRatio(); };
  const auto distance = [&](const Handle<UnitInfo>& unit) { return glm::distance(unit->Position(), from); };
  switch (criteria) {
    // Min and max both return the first of equals: health ratios of 0.5, 0.2 and 0.2 give the
    // second unit.
    case TargetCriteria::LowestHealth:
      return *std::ranges::min_element(candidates, {}, health);
    case TargetCriteria::HighestHealth:
      return *std::ranges::max_element(candidates, {}, health);
    case TargetCriteria::Closest:
      return *std::ranges::min_element(candidates, {}, distance);
    case TargetCriteria::Farthest:
      return *std::ranges::max_element(candidates, {}, distance);
    case TargetCriteria::Random:
      return candidates[Random::Shared().Next(static_cast<int>(candidates.size()))];
  }
  return nullptr;
}

// Keeps the order of the colliders. The distance runs to the unit's centre, while physics matches
// its collider, so a search of range 5 can return a unit at 5.4 whose edge reaches in.
Targets ValidTargets(const std::vector<Handle<Collider>>& colliders, Vec3 origin, const AreaSearch& search,
                     const UnitCondition& isInArea = {}) {
  Targets targets;
  for (const Handle<Collider>& collider : colliders) {
    const Handle<UnitInfo> unit = collider->GetComponent<UnitInfo>();
    // A collider without a unit yields an empty handle, which the validator turns away, so the
    // lines below can rely on `unit`.
    if (!TargetValidator::IsValidTarget(unit, search.originFaction, search.relation, isInArea,
                                        search.willTargetZuvodiv)) {
      continue;
    }
    // A unit with several colliders turns up once for each; without this it would be hit
    // repeatedly and use up the limit.
    if (std::ranges::find(targets, unit, &DistanceTarget::Unit) == targets.end()) {
      targets.push_back({glm::distance(unit->Position(), origin), unit});
    }
  }
  return targets;
}

Targets Limited(Targets targets, int limit) {
  // The size is unsigned and the limit signed, hence cmp_greater. Seven targets with a limit of 3
  // keep the first three; a limit of 0 or less keeps all seven.
  if (limit > 0 && std::cmp_greater(targets.size(), limit)) targets.resize(limit);
  return targets;
}

Targets Nearest(Targets targets, int limit) {
  // Sorts before the cut, or the limit could drop the nearest units. A stable sort leaves units at
  // equal distance in the order physics gave them.
  std::ranges::stable_sort(targets, {}, &DistanceTarget::DistanceFromSource);
  return Limited(std::move(targets), limit);
}

}  // namespace

Handle<UnitInfo> TargetFinder::FindMain(const UnitInfo& caster, MainTargetSearch search) {
  // `search` is a copy, so the swap doesn't reach the caller's own search.
  if (caster.Mods().HasStatusEffect(UnitStatusEffects::Confuse)) search.relation = Confused(search.relation);
  if (const Handle<UnitInfo> found = FindSingle(caster, search)) return found;

  // FindSingle() passes false for bastions, so an enemy search can't return one and it is added
  // here. Relation, range and conditions play no part in this step.
  const bool takesBastion =
      caster.faction == UnitFaction::Attacker && !HasFilters(search) &&
      LaneUtility::HowManyUnitsOfFaction(UnitFaction::Defender, caster.currentLane) == 1;
  return takesBastion ? LaneUtility::Get(caster.currentLane)->Zuvodiv : nullptr;
}

Handle<UnitInfo> TargetFinder::FindSingle(const UnitInfo& caster, const MainTargetSearch& search) {
  const Handle<Lane> lane = LaneUtility::Get(caster.currentLane);
  if (!lane) return nullptr;
  const Vec3 from = caster.Position();
  Units candidates;
  for (const Handle<UnitInfo>& unit : lane->UnitCollection.GetUnits()) {
    // Validity comes first because it also rules out an empty handle, which the filters and the
    // distance would dereference. A unit at exactly the range still counts.
    if (TargetValidator::IsValidTarget(unit, caster, search.relation, search.meetsConditions, false) &&
        PassesFilters(search, *unit) && glm::distance(unit->Position(), from) <= search.range) {
      candidates.push_back(unit);
    }
  }
  return Choose(candidates, search.criteria, from);
}

Targets TargetFinder::FindInRadius(const GameObject& origin, const AreaSearch& search,
                                   bool willIncludeSourceTarget, bool shuffleTargets, int seed) {
  const Vec3 center = origin.Position();
  Targets targets =
      ValidTargets(Physics::OverlapSphere(center, search.range, UnitLayerMask()), center, search,
                   [&](UnitInfo& unit) { return willIncludeSourceTarget || &unit.Host() != &origin; });
  if (!shuffleTargets) return Nearest(std::move(targets), search.targetLimit);
  // Shuffles before the cut, so the seed decides which units are hit and not just their order.
  // Equal seeds give equal results only if physics returned the units in the same order.
  Random(seed).Shuffle(targets);
  return Limited(std::move(targets), search.targetLimit);
}

Targets TargetFinder::FindInLine(const GameObject& origin, const AreaSearch& search, float width,
                                 OrientationType orientation, float angleAdjustment,
                                 bool moveOriginToCenter) {
  const Handle<UnitInfo> bastion = orientation == OrientationType::HorizontalTowardsVorrak
                                       ? FindNearestZuvodiv(origin.Position())
                                       : nullptr;
  // Without a bastion to take the direction from, the origin's own facing serves.
  const Vec3 direction = AngleAxis(angleAdjustment, kUp) * (bastion ? bastion->Host() : origin).Forward();
  Vec3 start = origin.Position() - origin.Right() * (width / 2);
  // Centres the sweep on the origin: with a range of 10 it starts 5 behind and ends 5 ahead.
  if (moveOriginToCenter) start -= direction * (search.range / 2);

  std::vector<Handle<Collider>> colliders;
  for (const RaycastHit& hit :
       Physics::SweepSphere({Flat(start), direction}, width, search.range, UnitLayerMask())) {
    colliders.push_back(hit.collider);
  }
  // Distances count from the origin, not from the shifted start, so "nearest" means nearest to the
  // origin.
  return Nearest(ValidTargets(colliders, origin.Position(), search), search.targetLimit);
}

Targets TargetFinder::FindInCone(const GameObject& origin, const AreaSearch& search, float angle) {
  const Vec3 center = origin.Position();
  return Nearest(ValidTargets(Physics::OverlapSphere(center, search.range, UnitLayerMask()), center, search,
                              [&](UnitInfo& unit) { return IsInCone(origin, angle, unit.Position()); }),
                 search.targetLimit);
}

bool TargetFinder::IsInCone(const GameObject& origin, float angle, Vec3 point) {
  // An angle of 45 gives 0.75, about 41 degrees to each side. Anything below 1 counts as 1, which
  // still leaves about 6 degrees, and the upper bound keeps the cone from reaching behind the
  // origin.
  const float leastCosine = 1 - std::clamp(angle, 1.0f, 180.0f) / 180;
  return glm::dot(origin.Forward(), Normalized(point - origin.Position())) > leastCosine;
}

Handle<UnitInfo> TargetFinder::FindNearestZuvodiv(Vec3 point) {
  Units bastions;
  for (LaneId id = 0; id < LaneUtility::Count(); ++id) {
    if (const Handle<Lane> lane = LaneUtility::Get(id); lane && lane->Zuvodiv)
      bastions.push_back(lane->Zuvodiv);
  }
  LogInfo("Using this expensive method because no way of knowing what lane we in.");
  // With no bastion in any lane the list is empty and so is the handle returned.
  return Choose(bastions, TargetCriteria::Closest, point);
}

Vec3 TargetFinder::FindLaneDirectionForUnit(const UnitInfo& unit) {
  const Handle<Lane> lane = LaneUtility::Get(unit.currentLane);
  if (!lane || !lane->Zuvodiv) return {};
  const Vec3 upTheLane = lane->Zuvodiv->Host().Forward();
  // A bastion faces the way its defenders advance, so attackers go against it: forward (0, 0, 1)
  // gives them (0, 0, -1).
  return unit.faction == UnitFaction::Attacker ? -upTheLane : upTheLane;
}

}  // namespace vorrak
