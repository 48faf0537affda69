#pragma once

#include <array>

namespace vorrak {

// What one level adds to a hero's stats.
struct HeroicUnitUpgradeStats {
  bool operator==(const HeroicUnitUpgradeStats&) const = default;

  float power = 0;
  float health = 0;
  // The fraction taken off durations.
  float attackSpeed = 0;
  float criticalPerc = 0;
  float bonusRange = 0;
  float defense = 0;
  float evasion = 0;
  float movementSpeed = 0;
  float ccResist = 0;
  int upgradeCost = 0;
  int deathBounty = 0;
};

// The tables that all heroes share, by level counted from 0.
struct HeroLeveling {
  static constexpr int kLevels = 10;

  // The total of gold earned at which a hero reaches each level.
  std::array<int, kLevels> goldAmountsToLevel{};
  std::array<int, kLevels> deathBountiesPerLevel{};
};

}  // namespace vorrak
