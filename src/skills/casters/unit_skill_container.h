#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "skills/casters/skill.h"
#include "skills/effects/effect_mediator.h"

namespace vorrak {

// One skill of one unit at run time: its target, its cooldown and its current cast. The server decides each
// cast, and clients replay it with the same seed.
class UnitSkillContainer : public EffectMediator {
 public:
  using Condition = std::function<bool(UnitInfo&)>;

  UnitSkillContainer(UnitInfo& caster, std::shared_ptr<Skill> skill);

  const SkillConfiguration& SkillConfig() const { return skill->Configuration; }
  const std::string& SkillID() const { return skill->SkillID(); }
  // The key of the skill's shown name.
  const std::string& DisplayName() const { return skill->SkillName().name; }
  float SkillLength() const { return SkillConfig().AnimationLength; }
  bool IsManuallyTargeted() const;
  bool IsInCooldown() const { return RemainingCooldown > 0; }
  bool IsDisabled() const { return !IsEnabled(); }

  // Whether the target changed. An empty handle takes a unit target away.
  bool SetTarget(Handle<UnitInfo> unit);
  void SetTarget(Vec3 position);
  void ClearTarget() { target.reset(); }
  bool HasAnyTarget() const { return target.has_value(); }
  bool HasUnitTarget() const { return static_cast<bool>(TargetUnit()); }
  bool HasPositionTarget() const { return TargetPosition().has_value(); }
  Handle<UnitInfo> TargetUnit() const;
  std::optional<Vec3> TargetPosition() const;
  // The best target in the caster's lane. A manual skill always keeps to its range.
  Handle<UnitInfo> NextTarget(bool useRange, const Condition& meetsConditions = {}) const;

  // With bonuses and the caster's radius.
  float GetAttackRange() const;
  // Of the current target.
  bool IsWithinAttackRange() const;
  bool IsWithinAttackRange(Handle<UnitInfo> unit) const;
  bool IsWithinAttackRange(float range, const GameObject& object) const;
  bool IsWithinAttackRange(float range, Vec3 position, float radius, bool isBastion) const;

  // Set `RandomSeed`, and for the first the target, beforehand.
  void Cast();
  void CastAtPosition(Vec3 position);
  const std::string& CurrentAnimation() const { return currentAnimation; }
  float GetAnimSpeed() const;

  // Restarts the cooldown as at the start of a wave.
  void Enable();
  void Disable();
  void StopExecutions();
  // Holds two opposing heroes in their lane when one aims this at the other.
  void LaneLockCheck();

  bool IsExecuting() const override;
  bool IsPassive() const override { return SkillConfig().Type == CastType::Passive; }
  UnitFaction SourceFaction() const override;
  std::int8_t SourceLane() const override;
  std::int8_t GetTargetLane() const override;
  bool GetCritCheck(float criticalChance) override;
  bool GetMissCheck(UnitStats& targetStats) override;
  GameObject& GetSelfTransform() const override;
  std::optional<TargetContainer> GetMainTarget() const override { return target; }
  std::optional<TargetContainer> GetSelfTarget() const override;

  const Handle<UnitInfo> Caster;
  // For the unit's behaviour to keep.
  Handle<UnitInfo> PreviousTarget;
  // At each animation trigger of a cast.
  Event<UnitSkillContainer&> Executed;
  Event<UnitSkillContainer&> SkillFinishedExecuting;

 private:
  void Update() override;
  ShakeParameters GetShakeParameters() const override { return SkillConfig().shakeParameters; }
  std::optional<PerWaveStatData> GetPerWavePower() const override;

  void RestartCooldown();
  void PlayAnimation();
  Task FireAnimationTrigger(std::string name, float seconds);
  Task WaitForFinish();

  std::shared_ptr<Skill> skill;
  std::optional<TargetContainer> target;
  float remainingSkillLength = 0;
  // Of the current cast, after attack speed.
  float currentSkillLength = 0;
  std::string currentAnimation;
};

}  // namespace vorrak
