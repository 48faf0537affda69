#include "units/health_calculator.h"

#include <algorithm>
#include <cmath>

namespace vorrak {
namespace {

// Below this the formula would divide by zero, and then turn damage into healing.
constexpr float kLeastDefense = -90;

// By attack, then by defence, in the order of ElementType.
constexpr float kElementFactors[4][4] = {
    {1.0f, 0.9f, 1.1f, 1.1f},
    {1.1f, 1.0f, 0.9f, 1.1f},
    {0.9f, 1.1f, 1.0f, 1.1f},
    {1.0f, 1.0f, 1.0f, 1.0f},
};

}  // namespace

float HealthCalculator::ElementFactor(ElementType attack, ElementType defense) {
  return kElementFactors[static_cast<int>(attack)][static_cast<int>(defense)];
}

float HealthCalculator::Damage(float amount, ElementType type, float defense, ElementType defenseType) {
  const float divisor = std::sqrt(std::max(defense, kLeastDefense) + 2500) - 49;
  return ElementFactor(type, defenseType) * std::max(amount, 0.0f) / divisor;
}

HealthCalculator::Healed HealthCalculator::Healing(float amount, float currentHp, float maxHp) {
  if (currentHp + amount > maxHp) return {maxHp, amount - (maxHp - currentHp)};
  return {currentHp + amount, amount};
}

}  // namespace vorrak
