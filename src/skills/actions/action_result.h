#pragma once

#include "engine/enum_names.h"
#include "skills/actions/target_container.h"

namespace vorrak {

enum class ElementType { Physical, Magical, Technological, Undefined };
VORRAK_ENUM(ElementType, Physical, Magical, Technological, Undefined)

// What came of one hit. The effect's outputs follow from it.
struct DamageHealActionResult {
  bool IsTargetDead = false;
  bool IsCritical = false;
  bool IsMiss = false;
  bool IsHealed = false;
  float ActionAmount = 0;
  TargetContainer Target;
};

}  // namespace vorrak
