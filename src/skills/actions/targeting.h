#pragma once

#include "engine/enum_names.h"
#include "engine/object.h"

namespace vorrak {

// How a target must stand to the caster.
enum class TargetFaction { Enemy, Ally, All };
VORRAK_ENUM(TargetFaction, Enemy, Ally, All)

enum class TargetUnitType { Heroes = 1, Npc = 2, Boss = 4 };
VORRAK_ENUM(TargetUnitType, Heroes, Npc, Boss)
VORRAK_FLAGS(TargetUnitType)

enum class TargetCriteria { LowestHealth, HighestHealth, Closest, Farthest, Random };
VORRAK_ENUM(TargetCriteria, LowestHealth, HighestHealth, Closest, Farthest, Random)

// Where a line takes its direction from: its source, or the nearest bastion.
enum class OrientationType { SourceFacing, HorizontalTowardsVorrak };
VORRAK_ENUM(OrientationType, SourceFacing, HorizontalTowardsVorrak)

// The single target of an effect.
enum class SkillEffectTargetType { TargetMain, TargetSelf, TargetNone, TargetFromInput };
VORRAK_ENUM(SkillEffectTargetType, TargetMain, TargetSelf, TargetNone, TargetFromInput)

enum class TargetingType {
  Automatic,
  Instant,
  TwoStageDirectional,
  Directional,
  Line,
  Cone,
  Radial,
  PBAoE,
  LaneWide,
};
VORRAK_ENUM(TargetingType, Automatic, Instant, TwoStageDirectional, Directional, Line, Cone, Radial, PBAoE,
            LaneWide)

// How a player aims a skill by hand, and the size of the aiming aid.
struct TargetingTypeData {
  static void Describe(Type<TargetingTypeData>& type);

  TargetingType typeSelected = TargetingType::Automatic;
  // The circle of TwoStageDirectional and Radial aiming.
  float radius = 0;
  float lineWidth = 0;
};

// How a skill picks its main target.
struct MainTargetingData {
  static void Describe(Type<MainTargetingData>& type);

  float Range = 0;
  TargetUnitType UnitType = TargetUnitType::Npc;
  TargetFaction Faction = TargetFaction::Enemy;
  TargetCriteria Criteria = TargetCriteria::Closest;
  TargetingTypeData TargetingType;
};

}  // namespace vorrak
