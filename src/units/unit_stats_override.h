#pragma once

#include "engine/component.h"
#include "skills/actions/action_result.h"

namespace vorrak {

// Turns a unit placed in the training room into a target dummy. It exists only in the developer tools.
class UnitStatsOverride : public Component {
 public:
  static void Describe(Type<UnitStatsOverride>& type);

  // Acts once. It changes the definition, and with it every unit of that kind.
  void Override();

 private:
  void Awake() override;

  float maxHp = 10000;
  float startingHpPercent = 100;
  float defense = 0;
  float evasionChance = 0;
  ElementType defenseType = ElementType::Undefined;
  bool isApplied = false;
};

}  // namespace vorrak
