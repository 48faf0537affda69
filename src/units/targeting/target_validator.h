#pragma once

#include <functional>

#include "engine/object.h"
#include "skills/actions/targeting.h"
#include "units/unit_faction.h"

namespace vorrak {

class UnitInfo;

// An empty one accepts every unit.
using UnitCondition = std::function<bool(UnitInfo&)>;

// Whether a unit can be aimed at. Enemies are units of the other faction, whatever their team.
class TargetValidator {
 public:
  // It is there, enabled, active and has hit points.
  static bool IsValidTarget(const UnitInfo& target);
  static bool IsValidTarget(const Handle<UnitInfo>& target);

  // Valid, accepted by the condition and in that relation to the caster, which is never its own target.
  static bool IsValidTarget(const Handle<UnitInfo>& target, const UnitInfo& caster, TargetFaction relation,
                            const UnitCondition& meetsConditions, bool willTargetZuvodiv);
  // The same for a caster known only by its faction.
  static bool IsValidTarget(const Handle<UnitInfo>& target, UnitFaction caster, TargetFaction relation,
                            const UnitCondition& meetsConditions, bool willTargetZuvodiv);

  // The relation alone. A bastion is neither enemy nor ally, but `All` takes it.
  static bool IsValidSkillTarget(UnitFaction target, UnitFaction caster, TargetFaction relation,
                                 bool isZuvodiv);
};

}  // namespace vorrak
