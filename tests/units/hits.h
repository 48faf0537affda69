/*
 * Deals one hit straight from one unit to another, with no cast, aim or travel in between, and
 * reads the health that is left.
 */
#pragma once

#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/unit_info.h"

namespace vorrak {

struct Hit {
  float amount = 0;
  ElementType element = ElementType::Undefined;
  bool isCritical = false;
  bool isEvaded = false;
  float ignoreDefense = 0;
  bool isDummy = false;
};

inline constexpr Hit kFatalHit{.amount = 1e6f};

// As if by the attacker's first skill.
inline DamageHealActionResult Strike(UnitInfo& attacker, UnitInfo& victim, const Hit& hit) {
  // The attacker needs at least one skill, because at(0) has no element to give from an empty
  // list.
  return victim.TakeDamage(*attacker.Skills().GetSkillsList().at(0), hit.amount, hit.element, hit.isCritical,
                           hit.isEvaded, hit.ignoreDefense, hit.isDummy);
}

inline float Hp(const UnitInfo& unit) {
  return unit.Stats().CurrentHp();
}

}  // namespace vorrak
