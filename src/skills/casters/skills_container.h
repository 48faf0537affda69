#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class Skill;
class UnitInfo;
class UnitSkillContainer;
enum class CooldownActionType;

// A unit's skills, on an object below it. Chooses which one its behaviour uses next, and casts them by id.
class SkillsContainer : public Component {
 public:
  using Skills = std::vector<Handle<UnitSkillContainer>>;

  void Init(std::span<const std::shared_ptr<Skill>> newSkills);
  UnitSkillContainer& AddSkill(std::shared_ptr<Skill> skill);
  // Does nothing when the unit lacks the old skill.
  void ReplaceSkill(const Skill& skillToReplace, std::shared_ptr<Skill> newSkill);

  // The skill to use next, whatever its state. One that is not of this set clears it.
  void SetOverrideSkill(Handle<UnitSkillContainer> skill);
  bool HasPendingManualSkill() const;
  // The override, or else the ready automatic skill with a target and the longest cooldown.
  Handle<UnitSkillContainer> GetAvailableActiveSkill() const;
  // The active skill with the shortest cooldown.
  Handle<UnitSkillContainer> GetAutoAttackSkill() const;
  Handle<UnitSkillContainer> GetSkillById(std::string_view id) const;
  const Skills& GetSkillsList() const { return skills; }
  Skills GetPassiveSkills() const;
  // The passives not yet cast. A copy, as casting one takes it off.
  Skills QueuedPassives() const { return queuedPassives; }

  // These give nothing for an id that the unit does not have.
  Handle<UnitSkillContainer> CastSkill(std::string_view skillId, Handle<UnitInfo> mainTarget, int rndSeed);
  Handle<UnitSkillContainer> CastSkillAt(std::string_view skillId, Vec3 position, int rndSeed);

  void DisableSkills();
  void StopAllSkills();
  // Also enables skills that were disabled.
  void ResetCoolDowns();
  void ModifyCooldowns(CooldownActionType type, float amount);
  void RemoveDummyFlagFromAllSkillActions();
  void ClearAllPreviousTargets();
  void ClearAllTargets();
  void ClearTarget(Handle<UnitInfo> target);
  // Destroys this object once no skill is executing, which a passive always is.
  Task WaitForSkillsExecutionFinish();

  Event<UnitSkillContainer&> SkillActivated;
  bool IsCastingSkills = false;

 private:
  Handle<UnitInfo> unit;
  Skills skills;
  Skills queuedPassives;
  Handle<UnitSkillContainer> overrideSkill;
};

}  // namespace vorrak
