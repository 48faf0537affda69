#pragma once

#include <vector>

#include "engine/math.h"
#include "units/targeting/target_validator.h"

namespace vorrak {

class GameObject;
struct TargetFilterList;

struct DistanceTarget {
  float DistanceFromSource = 0;
  Handle<UnitInfo> Unit;
};

// What a skill looks for in its caster's lane.
struct MainTargetSearch {
  TargetFaction relation = TargetFaction::Enemy;
  TargetCriteria criteria = TargetCriteria::Closest;
  // From centre to centre.
  float range = kInfinity;
  const TargetFilterList* filters = nullptr;
  UnitCondition meetsConditions;
};

// What every area search takes.
struct AreaSearch {
  float range = 0;
  // 0 for no limit.
  int targetLimit = 0;
  UnitFaction originFaction = UnitFaction::Attacker;
  TargetFaction relation = TargetFaction::Enemy;
  bool willTargetZuvodiv = false;
};

// Whom a skill aims at, and whom an area effect hits. Among equals the unit that came first wins, so that
// the server and its clients agree. Areas ignore lanes, and give their units nearest first.
class TargetFinder {
 public:
  // A confused caster mistakes friends for foes. An attacker with no filters that finds no one takes the
  // bastion, at any range, once that is the last defender.
  static Handle<UnitInfo> FindMain(const UnitInfo& caster, MainTargetSearch search);
  // Without those two rules.
  static Handle<UnitInfo> FindSingle(const UnitInfo& caster, const MainTargetSearch& search);

  // With `shuffleTargets` the order comes from the seed instead.
  static std::vector<DistanceTarget> FindInRadius(const GameObject& origin, const AreaSearch& search,
                                                  bool willIncludeSourceTarget, bool shuffleTargets = false,
                                                  int seed = 0);
  // Sweeps a sphere of radius `width` along the ground, half a width to the left of the origin.
  static std::vector<DistanceTarget> FindInLine(const GameObject& origin, const AreaSearch& search,
                                                float width, OrientationType orientation,
                                                float angleAdjustment, bool moveOriginToCenter);
  static std::vector<DistanceTarget> FindInCone(const GameObject& origin, const AreaSearch& search,
                                                float angle);
  // `angle` is linear in the cosine: 180 reaches 90 degrees to each side, and 90 reaches 60.
  static bool IsInCone(const GameObject& origin, float angle, Vec3 point);

  static Handle<UnitInfo> FindNearestZuvodiv(Vec3 point);
  // The way that the unit's faction advances; zero outside a lane.
  static Vec3 FindLaneDirectionForUnit(const UnitInfo& unit);
};

}  // namespace vorrak
