/*
 * Answers questions about one hero from the data it holds, except for the stat changes per level,
 * which each call requests anew from ContentManager by the hero's ID.
 */
#include "content/heroes/hero_info.h"

#include "content/content_manager.h"

namespace vorrak {

std::string HeroStatUpgrades::ToString() const {
  std::string text;
  for (const std::string& upgrade : statUpgrades) text += upgrade + " ";
  return text;
}

std::vector<HeroicUnitUpgradeStats> HeroInfo::StatChangesPerLevel() const {
  return ContentManager::LoadJSONStatsForHero(ID);
}

const HeroSkillStats* HeroInfo::GetSkillStats(std::string_view skillId) const {
  for (const HeroSkillStats& tree : SkillStats) {
    if (std::ranges::count(tree.heroSkillStats, skillId, &HeroSkillStat::id) > 0) return &tree;
  }
  return nullptr;
}

}  // namespace vorrak
