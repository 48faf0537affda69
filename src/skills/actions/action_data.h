// The authored side of each kind of action.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene.h"
#include "skills/actions/action_result.h"
#include "skills/actions/targeting.h"

namespace vorrak {

class UnitMod;
class ValueModifier;

// Hit points, a percentage of the target's full health, or a factor on what the parent effect dealt.
enum class DamageHealAmountType { Absolute, PercentTargetHP, FromParentEffect };
VORRAK_ENUM(DamageHealAmountType, Absolute, PercentTargetHP, FromParentEffect)

// A point of a unit: its own, its projectile origin, its shadow, or one of its further origins.
enum class SpawnLocationType { TargetCenter, TargetDefined, OnGround, Bone };
VORRAK_ENUM(SpawnLocationType, TargetCenter, TargetDefined, OnGround, Bone)

enum class ModMultiplierTiming { BeforeAction, AfterAction };
VORRAK_ENUM(ModMultiplierTiming, BeforeAction, AfterAction)

enum class CooldownActionType { Reset, Scale, Add };
VORRAK_ENUM(CooldownActionType, Reset, Scale, Add)

// Raises an amount by the stacks of a mod that the caster carries.
struct ModMultiplierData {
  static void Describe(Type<ModMultiplierData>& type);

  float Apply(float amount, int stacks) const;

  std::string ModName;
  // Stacks for each step.
  int Multiples = 1;
  float AmountPerStack = 0;
  bool IsPercentage = false;
  bool WillClearStacks = true;
  ModMultiplierTiming Timing = ModMultiplierTiming::BeforeAction;
};

// What damage and healing have in common.
struct HealthActionData {
  static void Describe(Type<HealthActionData>& type);

  // A per-wave power record overwrites this in the shared asset.
  float Amount = 0;
  std::shared_ptr<ValueModifier> AmountModifier;
  DamageHealAmountType AmountType = DamageHealAmountType::Absolute;
  bool IgnoreAttackPower = false;
  // In percent.
  float CriticalChance = 0;
  std::optional<ModMultiplierData> ModMultiplier;

  // Without one, the hit lands at once.
  Template Projectile;
  SkillEffectTargetType TargetSource = SkillEffectTargetType::TargetSelf;
  SpawnLocationType SpawnLocation = SpawnLocationType::TargetDefined;
  int AdditionalBonePos = 0;
};

struct DamageActionData : HealthActionData {
  static void Describe(Type<DamageActionData>& type);

  // A factor on the caster's hero power.
  float PowerMultiplier = 0;
  ElementType Element = ElementType::Physical;
  // In percent.
  float IgnoreTargetsDefense = 0;
  bool IgnoreEvasion = false;
};

struct HealingActionData : HealthActionData {
  static void Describe(Type<HealingActionData>& type);
};

struct SpawnParticleData {
  static void Describe(Type<SpawnParticleData>& type);

  Template ParticleSystem;
  bool AnchorOnTarget = false;
  SpawnLocationType SpawnLocation = SpawnLocationType::TargetCenter;
  int AdditionalBonePos = 0;
};

struct ApplyForceData {
  enum class ForceType { Push, Pull };
  VORRAK_NESTED_ENUM(ForceType, Push, Pull)
  enum class ForceDirection { AwayFromSource, SourceForward, LaneDirection };
  VORRAK_NESTED_ENUM(ForceDirection, AwayFromSource, SourceForward, LaneDirection)
  enum class ForceDistanceType { AbsoluteDistance, DistanceToTarget };
  VORRAK_NESTED_ENUM(ForceDistanceType, AbsoluteDistance, DistanceToTarget)
  enum class DirectionSourceType { Self, TargetMain, TargetFromInput };
  VORRAK_NESTED_ENUM(DirectionSourceType, Self, TargetMain, TargetFromInput)

  static void Describe(vorrak::Type<ApplyForceData>& type);

  ForceType Type = ForceType::Push;
  ForceDirection Direction = ForceDirection::AwayFromSource;
  DirectionSourceType DirectionSource = DirectionSourceType::Self;
  ForceDistanceType DistanceType = ForceDistanceType::AbsoluteDistance;
  float Distance = 0;
  // Added to the measured distance of DistanceToTarget.
  float OffsetDistance = 0;
  float Time = 1;
  bool IgnoreKnockbackResistance = false;
};

struct ModifyCooldownsData {
  static void Describe(vorrak::Type<ModifyCooldownsData>& type);

  float Apply(float remaining) const;

  CooldownActionType Type = CooldownActionType::Reset;
  float Amount = 0;
  // Aimed at its own caster, changes only the skill that it belongs to.
  bool OnlySourceSkillOnSelf = false;
};

struct SpawnUnitData {
  static void Describe(Type<SpawnUnitData>& type);

  std::string Unit;
  Vec3 PositionOffset;
};

}  // namespace vorrak
