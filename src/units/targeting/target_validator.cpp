/*
 * Decides in layers whether a unit can be a target. The overload with a caster rules out the
 * caster itself and passes its faction on; the next one joins the relation, the unit's own state
 * and the extra condition.
 */
#include "units/targeting/target_validator.h"

#include "units/unit_info.h"

namespace vorrak {

bool TargetValidator::IsValidTarget(const UnitInfo& target) {
  return target.IsEnabled() && target.Host().IsActiveSelf() && target.Stats().CurrentHp() > 0;
}

bool TargetValidator::IsValidTarget(const Handle<UnitInfo>& target) {
  return target && IsValidTarget(*target);
}

bool TargetValidator::IsValidTarget(const Handle<UnitInfo>& target, const UnitInfo& caster,
                                    TargetFaction relation, const UnitCondition& meetsConditions,
                                    bool willTargetZuvodiv) {
  return target != &caster &&
         IsValidTarget(target, caster.faction, relation, meetsConditions, willTargetZuvodiv);
}

bool TargetValidator::IsValidTarget(const Handle<UnitInfo>& target, UnitFaction caster,
                                    TargetFaction relation, const UnitCondition& meetsConditions,
                                    bool willTargetZuvodiv) {
  // The relation first: it turns away half of a lane's units without reading their objects or stats.
  return target &&
         IsValidSkillTarget(target->faction, caster, relation, target->IsZuvodiv() && !willTargetZuvodiv) &&
         IsValidTarget(*target) && (!meetsConditions || meetsConditions(*target));
}

bool TargetValidator::IsValidSkillTarget(UnitFaction target, UnitFaction caster, TargetFaction relation,
                                         bool isZuvodiv) {
  // Returns before the bastion test, so `All` takes bastions whatever willTargetZuvodiv says.
  if (relation == TargetFaction::All) return true;
  // Two units of one faction give true on the left, which matches only Ally; different factions
  // give false, which matches Enemy.
  return !isZuvodiv && (target == caster) == (relation == TargetFaction::Ally);
}

}  // namespace vorrak
