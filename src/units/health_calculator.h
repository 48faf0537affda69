#pragma once

#include "skills/actions/action_result.h"

namespace vorrak {

// The formulas of damage and healing.
class HealthCalculator {
 public:
  struct Healed {
    float hp = 0;
    // The amount while it fits, and otherwise the part of it that does not.
    float amountHealed = 0;
  };

  // Physical beats technological, which beats magical, which beats physical; any element beats none.
  static float ElementFactor(ElementType attack, ElementType defense);
  // Defence 0 leaves the amount as it is, and 100 about halves it.
  static float Damage(float amount, ElementType type, float defense, ElementType defenseType);
  static Healed Healing(float amount, float currentHp, float maxHp);
  static float PercentageOfHp(float maxHp, float percent) { return percent / 100 * maxHp; }
};

}  // namespace vorrak
