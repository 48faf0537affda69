#pragma once

#include <optional>
#include <string>

#include "engine/enum_names.h"
#include "engine/object.h"

namespace vorrak {

enum class TriggerType { OnCast, AnimTriggers, Collision, UnitStatus, Interval, Chance, Repeater };

enum class UnitStatusTypes { OnHp, OnModCount };
VORRAK_ENUM(UnitStatusTypes, OnHp, OnModCount)

enum class NumberRange { AboveValue, BelowValue, AtExactValue };
VORRAK_ENUM(NumberRange, AboveValue, BelowValue, AtExactValue)

struct CollisionTriggerData {
  static void Describe(Type<CollisionTriggerData>& type);

  float CollisionRadius = 0;
  bool OnlyNewTargets = false;
};

struct UnitStatusData {
  static void Describe(Type<UnitStatusData>& type);

  UnitStatusTypes Events = UnitStatusTypes::OnHp;
  // Watches the target that was handed in, rather than the caster.
  bool TargetIsTrigger = false;
  NumberRange Range = NumberRange::AboveValue;
  // A percentage of full health, or a number of stacks.
  int Value = 0;
  std::string ModName;
};

struct RepeaterTriggerData {
  static void Describe(Type<RepeaterTriggerData>& type);

  // Repeats after the first run, which comes at the cast.
  int RepeatCount = 0;
  float IntervalTime = 0;
};

// When an effect's action runs after the effect is cast. At most one kind is authored; without any,
// it runs after `TriggerDelay`.
struct TriggerData {
  static void Describe(vorrak::Type<TriggerData>& type);

  TriggerType Type() const;

  float TriggerDelay = 0;
  // The name of one of the skill's animation triggers.
  std::optional<std::string> Animation;
  std::optional<CollisionTriggerData> CollisionTrigger;
  std::optional<UnitStatusData> UnitStatus;
  std::optional<float> Interval;
  std::optional<int> PercentChance;
  std::optional<RepeaterTriggerData> RepeaterTrigger;
};

}  // namespace vorrak
