/*
 * Draws the random seed that goes out with an announced cast, and decides whether a skill may be
 * used now: not while it cools down or its unit is stunned or confused.
 */
#include "units/ai/skill_casting.h"

#include <limits>

#include "engine/engine.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "units/mods/unit_mods_container.h"

namespace vorrak {

int DrawCastSeed() {
  return Random::Shared().Next(std::numeric_limits<int>::max());
}

bool SkillValidator::CanExecute(const UnitSkillContainer& skill, const UnitModsContainer& mods) {
  if (!skill.IsInCooldown() && !mods.HasStatusEffect(UnitStatusEffects::Stun | UnitStatusEffects::Confuse)) {
    return true;
  }
  LogInfo("Skill is not valid False");
  return false;
}

}  // namespace vorrak
