/*
 * Refuses a skill that is cooling down or whose unit is stunned or confused, logging each refusal;
 * HeroAI::FindTarget asks it before looking for a target.
 */
#include "units/ai/skill_validator.h"

#include "engine/engine.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "units/mods/unit_mods_container.h"

namespace vorrak {

bool SkillValidator::CanExecute(const UnitSkillContainer& skill, const UnitModsContainer& mods) {
  if (!skill.IsInCooldown() && !mods.HasStatusEffect(UnitStatusEffects::Stun | UnitStatusEffects::Confuse)) {
    return true;
  }
  LogInfo("Skill is not valid False");
  return false;
}

}  // namespace vorrak
