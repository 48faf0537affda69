/*
 * Holds a unit's skills as components on one object, chooses which to use next and casts them by
 * id. Init must run before skills are added, because each is built with the unit that it finds.
 * Passive skills also wait in a queue until CastSkill runs them. Cooldown and disabled state are
 * weighed in GetAvailableActiveSkill, while the cast functions here look only for the id.
 */
#include "skills/casters/skills_container.h"

#include <algorithm>

#include "engine/engine.h"
#include "skills/casters/unit_skill_container.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {

void SkillsContainer::Init(std::span<const std::shared_ptr<Skill>> newSkills) {
  // The object or one of its parents must carry a UnitInfo, as AddSkill dereferences it.
  unit = Host().GetComponentInParent<UnitInfo>();
  for (const std::shared_ptr<Skill>& skill : newSkills) {
    if (skill) {
      AddSkill(skill);
    } else {
      LogWarning("Unit {} has a skill array with a empty skill slot", unit->Data().unitName);
    }
  }
}

UnitSkillContainer& SkillsContainer::AddSkill(std::shared_ptr<Skill> skill) {
  auto& added = Host().AddComponent<UnitSkillContainer>(*unit, std::move(skill));
  skills.emplace_back(added);
  if (added.IsPassive()) queuedPassives.emplace_back(added);
  return added;
}

// An old active skill stays on the object, so that a cast under way finishes and its projectiles land.
void SkillsContainer::ReplaceSkill(const Skill& skillToReplace, std::shared_ptr<Skill> newSkill) {
  const Handle<UnitSkillContainer> old = GetSkillById(skillToReplace.SkillID());
  // If the old skill is not held, the new one is not added either.
  if (!old) return;
  std::erase(skills, old);
  std::erase(queuedPassives, old);
  // `old` is a handle of its own, so it still reaches the skill after both lists have dropped it.
  // A passive one stays on the object too, but disabled.
  if (old->IsPassive()) old->Disable();
  AddSkill(std::move(newSkill));
}

void SkillsContainer::SetOverrideSkill(Handle<UnitSkillContainer> skill) {
  // Null, or a skill that is not in this container, clears the override.
  overrideSkill = std::ranges::count(skills, skill) ? skill : nullptr;
}

bool SkillsContainer::HasPendingManualSkill() const {
  return overrideSkill && overrideSkill->IsManuallyTargeted();
}

Handle<UnitSkillContainer> SkillsContainer::GetAvailableActiveSkill() const {
  // An override is returned as it is, without a look at its cooldown or target.
  if (overrideSkill) return overrideSkill;
  Handle<UnitSkillContainer> best;
  for (const Handle<UnitSkillContainer>& skill : skills) {
    if (skill->IsDisabled() || skill->IsPassive() || skill->IsManuallyTargeted() || skill->IsInCooldown())
      continue;
    // The longest cooldown wins, and the earlier skill on a tie. With ready skills of 2, 8 and 5
    // seconds the 8 is chosen, or the 5 if the 8 has no target. Testing this first spares the
    // target search for a skill that could not win.
    if (best && skill->SkillConfig().Cooldown <= best->SkillConfig().Cooldown) continue;
    if (skill->NextTarget(false)) best = skill;
  }
  return best;
}

// The active skill with the shortest cooldown, whether or not it is ready or disabled. Null if
// there are only passives.
Handle<UnitSkillContainer> SkillsContainer::GetAutoAttackSkill() const {
  Handle<UnitSkillContainer> best;
  for (const Handle<UnitSkillContainer>& skill : skills) {
    if (skill->IsPassive()) continue;
    if (!best || skill->SkillConfig().Cooldown < best->SkillConfig().Cooldown) best = skill;
  }
  return best;
}

Handle<UnitSkillContainer> SkillsContainer::GetSkillById(std::string_view id) const {
  const auto found = std::ranges::find_if(skills, [id](const auto& skill) { return skill->SkillID() == id; });
  return found == skills.end() ? nullptr : *found;
}

SkillsContainer::Skills SkillsContainer::GetPassiveSkills() const {
  // Works on a copy, so the container's own list keeps its active skills.
  Skills passives = skills;
  std::erase_if(passives, [](const auto& skill) { return !skill->IsPassive(); });
  return passives;
}

Handle<UnitSkillContainer> SkillsContainer::CastSkill(std::string_view skillId, Handle<UnitInfo> mainTarget,
                                                      int rndSeed) {
  IsCastingSkills = true;
  const Handle<UnitSkillContainer> skill = GetSkillById(skillId);
  if (!skill) return nullptr;
  // The target and seed are set before Cast so that the cast starts with them and not with those
  // of the previous one.
  skill->SetTarget(std::move(mainTarget));
  skill->RandomSeed = rndSeed;
  skill->Cast();
  SkillActivated.Raise(*skill);
  // A passive leaves the queue once it is cast; for an active skill this removes nothing.
  std::erase(queuedPassives, skill);
  return skill;
}

Handle<UnitSkillContainer> SkillsContainer::CastSkillAt(std::string_view skillId, Vec3 position,
                                                        int rndSeed) {
  IsCastingSkills = true;
  const Handle<UnitSkillContainer> skill = GetSkillById(skillId);
  if (!skill) return nullptr;
  skill->RandomSeed = rndSeed;
  // Aims at a point in place of a unit, and leaves the queue of passives alone.
  skill->CastAtPosition(position);
  SkillActivated.Raise(*skill);
  return skill;
}

void SkillsContainer::DisableSkills() {
  for (const auto& skill : skills) skill->Disable();
}

void SkillsContainer::StopAllSkills() {
  for (const auto& skill : skills) skill->StopExecutions();
  StopRoutines();
  // The cast functions raise this flag, and here it is lowered again.
  IsCastingSkills = false;
}

void SkillsContainer::ResetCoolDowns() {
  for (const auto& skill : skills) skill->Enable();
}

void SkillsContainer::ModifyCooldowns(CooldownActionType type, float amount) {
  const ModifyCooldownsData change{.Type = type, .Amount = amount};
  // Applied to each skill's own remaining time, passives included.
  for (const auto& skill : skills) skill->RemainingCooldown = change.Apply(skill->RemainingCooldown);
}

void SkillsContainer::RemoveDummyFlagFromAllSkillActions() {
  for (const auto& skill : skills) skill->RemoveDummyFlags();
}

void SkillsContainer::ClearAllPreviousTargets() {
  for (const auto& skill : skills) skill->PreviousTarget = nullptr;
}

void SkillsContainer::ClearAllTargets() {
  for (const auto& skill : skills) skill->ClearTarget();
}

void SkillsContainer::ClearTarget(Handle<UnitInfo> target) {
  for (const auto& skill : skills) {
    // Without the null test, a null `target` would match each skill whose target unit is null.
    if (target && skill->TargetUnit() == target) skill->ClearTarget();
  }
}

Task SkillsContainer::WaitForSkillsExecutionFinish() {
  // Holds from the start when there are no skills. The skill components sit on the object
  // destroyed below, so destroying it sooner would cut off effects still under way.
  co_await Until([this] { return std::ranges::none_of(skills, &UnitSkillContainer::IsExecuting); });
  Host().Destroy();
}

}  // namespace vorrak
