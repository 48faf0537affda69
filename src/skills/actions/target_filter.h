#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/enum_names.h"

namespace vorrak {

class Reader;
class UnitInfo;
class Value;

enum class TargetFilterTypes {
  HasMod,
  NotHasMod,
  HpBelowPercent,
  HpAbovePercent,
  IsBoss,
  IsNotBoss,
  WithinRange,
  BeyondRange,
};
VORRAK_ENUM(TargetFilterTypes, HasMod, NotHasMod, HpBelowPercent, HpAbovePercent, IsBoss, IsNotBoss,
            WithinRange, BeyondRange)

// One condition on a skill's main target. Authored as `IsBoss`, `{HasMod: chill}` or `{HpBelowPercent: 50}`.
struct TargetFilter {
  void ReadFrom(const Value& value, Reader& reader);

  bool Accepts(UnitInfo& caster, UnitInfo& target) const;

  TargetFilterTypes Type = TargetFilterTypes::IsNotBoss;
  std::string modName;
  // A percentage or a distance. Both bounds are inclusive.
  float number = 0;
};

// A skill's filters with its caster bound in. A candidate must pass them all.
struct TargetFilterList {
  std::vector<std::function<bool(UnitInfo&)>> Filters;
};

class SkillUtilities {
 public:
  // The room that a bastion takes up beyond its radius.
  static constexpr float kBastionReach = 3;

  // Measured along the ground, between the units' edges.
  static bool IsInRange(UnitInfo& a, UnitInfo& b, float range);
};

}  // namespace vorrak
