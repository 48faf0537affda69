// What the lobby's hero screens show. Every text that a player reads is already localised.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/heroes/hero_stats.h"

namespace vorrak {

enum class AttributeType;

struct HeroBasicStats {
  std::string dmgMin;
  std::string dmgMax;
  std::string range;
  std::string passiveName;
  std::string description;
  std::string passiveDescription;
  std::string cooldown;
};

// The passive's bonuses at one level.
struct HeroStatUpgrades {
  // Every bonus, each followed by a blank.
  std::string ToString() const;

  std::string level;
  std::vector<std::string> statUpgrades;
};

// One row of a skill's table.
struct HeroSkillStat {
  // The asset name of the skill at the same position in the tree.
  std::string id;
  std::string description;
  std::string name;
  std::string skillName;
  AttributeType attributeType{};
  std::vector<std::string> values;
};

// The table of one skill tree.
struct HeroSkillStats {
  std::vector<HeroSkillStat> heroSkillStats;
};

struct HeroInfo {
  std::vector<HeroicUnitUpgradeStats> StatChangesPerLevel() const;
  // The first tree with a row for that skill, or null.
  const HeroSkillStats* GetSkillStats(std::string_view skillId) const;

  std::string ID;
  HeroBasicStats BasicStats;
  std::vector<HeroStatUpgrades> StatUpgrades;
  std::array<HeroSkillStats, 2> SkillStats;
};

}  // namespace vorrak
