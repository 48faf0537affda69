#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace vorrak {

class Skill;

struct LeveledSkill {
  static void Describe(Type<LeveledSkill>& type);

  // The lowest hero level, from 0, at which this may be taken.
  int requiredLevel = 0;
  std::shared_ptr<Skill> skill;
};

// One line of upgrades of a hero skill, and how far along it a hero is.
class SkillTree {
 public:
  static void Describe(Type<SkillTree>& type);

  // The number of upgrades taken.
  int Level() const { return level; }
  std::optional<LeveledSkill> CurrentActiveSkill() const;
  std::optional<LeveledSkill> PeekNextUpgrade() const;
  // Takes the next upgrade, if there is one, and returns it.
  std::optional<LeveledSkill> TryUpgradeSkill();

  std::string skillTreeID;
  // Whether the first entry is current before any upgrade.
  bool isInitiallyUpgraded = false;
  std::string name;
  std::string description;
  std::vector<LeveledSkill> skills;

 private:
  std::optional<LeveledSkill> EntryAfter(int upgrades) const;

  int level = 0;
};

// A hero's skill trees by role. A value: each hero upgrades its own copy of its definition's set.
// Asking for a tree that is missing throws std::invalid_argument.
class HeroicSkillSet {
 public:
  static void Describe(Type<HeroicSkillSet>& type);

  // The current entry of every tree that has one.
  std::vector<LeveledSkill> GetActiveSkills() const;
  SkillTree* FindTree(std::string_view id);
  SkillTree& GetSkillTreeByID(std::string_view id);
  SkillTree& GetManualSkillTree1();
  SkillTree& GetManualSkillTree2();
  // The tree of a skill button, 0 or 1; nothing for any other.
  SkillTree* GetManualSkillTree(int slot);
  SkillTree& GetAutoSkillTree();

  // Each tree of `passiveSkillOrder` once.
  std::vector<SkillTree*> GetPassiveTrees();
  int PassiveSkillsLevel();
  int TotalPassiveSkills() const { return static_cast<int>(passiveSkillOrder.size()); }
  // The entry that each passive upgrade leads to.
  std::vector<LeveledSkill> GetOrderedPassiveSkills();
  int GetPassiveUpgradeLevel() const { return passiveUpgrades; }
  // Counted from 1.
  SkillTree* PassiveForUpgradeLevel(int upgradeLevel);
  SkillTree* CurrentPassive() { return PassiveForUpgradeLevel(passiveUpgrades); }
  // Moves on in `passiveSkillOrder` and returns the tree there; nothing at its end.
  SkillTree* UpgradePassive();

  std::vector<SkillTree> skillTrees;
  std::string manualTreeId1;
  std::string manualTreeId2;
  std::string autoSkillID;
  // Tree ids. A repeat stands for the next entry of that tree.
  std::vector<std::string> passiveSkillOrder;

 private:
  SkillTree& Require(std::string_view id, const std::string& complaint);
  SkillTree& RequireListed(std::string_view id);

  int passiveUpgrades = 0;
};

}  // namespace vorrak
