/*
 * Keeps track of which entry of each skill tree a hero has reached, and finds trees by their role.
 * A tree's position is just its count of upgrades, which EntryAfter turns into an entry. Passives
 * have a second counter, which walks the shared order of tree ids apart from the trees' own
 * levels. A passive upgrade thus takes two steps: UpgradePassive names the tree, and
 * TryUpgradeSkill on that tree takes the entry.
 */
#include "units/hero/skill_tree.h"

#include <map>
#include <stdexcept>

#include "engine/engine.h"
#include "skills/casters/skill.h"

namespace vorrak {

void LeveledSkill::Describe(Type<LeveledSkill>& type) {
  type.Field("requiredLevel", &LeveledSkill::requiredLevel).Field("skill", &LeveledSkill::skill);
}

void SkillTree::Describe(Type<SkillTree>& type) {
  // The upgrade count is left out, as it belongs to one hero's progress and not to the definition.
  type.Field("skillTreeID", &SkillTree::skillTreeID)
      .Field("isInitiallyUpgraded", &SkillTree::isInitiallyUpgraded)
      .Field("name", &SkillTree::name)
      .Field("description", &SkillTree::description)
      .Field("skills", &SkillTree::skills);
}

std::optional<LeveledSkill> SkillTree::EntryAfter(int upgrades) const {
  // With three skills, an initially upgraded tree gives entry 0 after no upgrades and entry 2
  // after two. Any other tree gives nothing at first and entry 0 after one upgrade.
  const int index = isInitiallyUpgraded ? upgrades : upgrades - 1;
  if (index < 0 || index >= std::ssize(skills)) return std::nullopt;
  return skills[index];
}

std::optional<LeveledSkill> SkillTree::CurrentActiveSkill() const {
  return EntryAfter(level);
}

std::optional<LeveledSkill> SkillTree::PeekNextUpgrade() const {
  return EntryAfter(level + 1);
}

std::optional<LeveledSkill> SkillTree::TryUpgradeSkill() {
  std::optional<LeveledSkill> next = PeekNextUpgrade();
  // The count rises only if an entry is there, so it cannot run past the end of the tree.
  if (next) ++level;
  return next;
}

void HeroicSkillSet::Describe(Type<HeroicSkillSet>& type) {
  type.Field("skillTrees", &HeroicSkillSet::skillTrees)
      .Field("manualTreeId1", &HeroicSkillSet::manualTreeId1)
      .Field("manualTreeId2", &HeroicSkillSet::manualTreeId2)
      .Field("autoSkillID", &HeroicSkillSet::autoSkillID)
      .Field("passiveSkillOrder", &HeroicSkillSet::passiveSkillOrder);
}

std::vector<LeveledSkill> HeroicSkillSet::GetActiveSkills() const {
  std::vector<LeveledSkill> active;
  for (const SkillTree& tree : skillTrees) {
    if (auto current = tree.CurrentActiveSkill()) active.push_back(std::move(*current));
  }
  return active;
}

// The pointer leads into `skillTrees`, so adding or removing trees can leave it dangling. If an id
// occurs twice, the first tree is found.
SkillTree* HeroicSkillSet::FindTree(std::string_view id) {
  const auto tree = std::ranges::find(skillTrees, id, &SkillTree::skillTreeID);
  return tree == skillTrees.end() ? nullptr : &*tree;
}

SkillTree& HeroicSkillSet::Require(std::string_view id, const std::string& complaint) {
  if (SkillTree* tree = FindTree(id)) return *tree;
  throw std::invalid_argument(complaint);
}

SkillTree& HeroicSkillSet::GetSkillTreeByID(std::string_view id) {
  return Require(id, std::string(id) + " skilltree not found.");
}

SkillTree& HeroicSkillSet::GetManualSkillTree1() {
  return Require(manualTreeId1, "Manual Skill 1 tree not found: " + manualTreeId1);
}

SkillTree& HeroicSkillSet::GetManualSkillTree2() {
  return Require(manualTreeId2, "Manual Skill 2 tree not found: " + manualTreeId2);
}

SkillTree* HeroicSkillSet::GetManualSkillTree(int slot) {
  if (slot == 0) return &GetManualSkillTree1();
  return slot == 1 ? &GetManualSkillTree2() : nullptr;
}

// The auto-attack and passive trees are looked up as options, and fail as one that is empty.
SkillTree& HeroicSkillSet::RequireListed(std::string_view id) {
  if (SkillTree* tree = FindTree(id)) return *tree;
  throw std::logic_error("The option does not have a value");
}

SkillTree& HeroicSkillSet::GetAutoSkillTree() {
  return RequireListed(autoSkillID);
}

std::vector<SkillTree*> HeroicSkillSet::GetPassiveTrees() {
  std::vector<SkillTree*> trees;
  for (const std::string& id : passiveSkillOrder) {
    SkillTree* tree = &RequireListed(id);
    // An order of a, b, a gives a and b, so PassiveSkillsLevel does not add a's level twice.
    if (std::ranges::find(trees, tree) == trees.end()) trees.push_back(tree);
  }
  return trees;
}

int HeroicSkillSet::PassiveSkillsLevel() {
  int sum = 0;
  for (const SkillTree* tree : GetPassiveTrees()) sum += tree->Level();
  return sum;
}

std::vector<LeveledSkill> HeroicSkillSet::GetOrderedPassiveSkills() {
  std::vector<LeveledSkill> ordered;
  std::map<std::string, int> nextEntry;
  for (const std::string& id : passiveSkillOrder) {
    const SkillTree& tree = GetSkillTreeByID(id);
    // An initially upgraded tree already has entry 0, so its first upgrade leads to entry 1. If a
    // is such a tree and b is not, the order a, b, a gives a's entry 1, b's entry 0 and a's entry
    // 2. Naming a tree more often than it has entries makes at() throw std::out_of_range.
    int& entry = nextEntry.try_emplace(id, tree.isInitiallyUpgraded ? 1 : 0).first->second;
    ordered.push_back(tree.skills.at(entry++));
  }
  return ordered;
}

SkillTree* HeroicSkillSet::PassiveForUpgradeLevel(int upgradeLevel) {
  // Level 0 means that no passive has been taken yet, so CurrentPassive gives nothing then.
  if (upgradeLevel < 1 || upgradeLevel > TotalPassiveSkills()) return nullptr;
  return FindTree(passiveSkillOrder[upgradeLevel - 1]);
}

SkillTree* HeroicSkillSet::UpgradePassive() {
  // With two ids in the order, the first two calls return their trees. A third returns nothing and
  // leaves the counter at 2.
  return passiveUpgrades < TotalPassiveSkills() ? PassiveForUpgradeLevel(++passiveUpgrades) : nullptr;
}

}  // namespace vorrak
