#pragma once

namespace vorrak {

class UnitModsContainer;
class UnitSkillContainer;

class SkillValidator {
 public:
  // The skill is off cooldown, and its unit is neither stunned nor confused.
  static bool CanExecute(const UnitSkillContainer& skill, const UnitModsContainer& mods);
};

}  // namespace vorrak
