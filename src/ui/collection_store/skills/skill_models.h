// What the hero, guardian and deck pages show of skills and stats. The page controllers build these.
#pragma once

#include <string>
#include <vector>

#include "engine/data/names.h"
#include "engine/math.h"

namespace vorrak {

struct SkillButtonModel {
  std::string ID;
  std::string Name;
  Sprite skillImage;
  Sprite typeImage;
};

// One attribute of an active skill, with a value per skill level.
struct SkillRowModel {
  Sprite attributeImage;
  std::string attributeName;
  Color color;
  std::vector<std::string> attributeValues;
};

struct SkillAbilitiesModel {
  std::string ID;
  std::string skillName;
  Sprite skillImage;
  Sprite skillType;
  std::string skillDescription;
  std::vector<SkillRowModel> rows;
};

// A hero's health and power at one level.
struct SkillStatModel {
  SkillStatModel(std::string hp, std::string dmg) : hp(std::move(hp)), dmg(std::move(dmg)) {}

  std::string hp;
  std::string dmg;
};

struct BasicStat {
  std::string statName;
  Sprite typeImg;
  std::string stat;
  Color color;
};

struct PassiveAbilitiesModel {
  std::string description;
  std::string name;
  // One a hero level.
  std::vector<std::string> levelBonuses;
  Sprite skillImage;
  Sprite skillType;
  std::vector<SkillStatModel> skillStatModels;
  std::vector<BasicStat> basicStats;
};

struct SkillAttributeViewModel {
  std::string displayName;
  Sprite icon;
  std::string value;
  Color color;
};

// A guardian's skill.
struct SkillViewModel {
  std::string name;
  std::string description;
  std::vector<SkillAttributeViewModel> attributeModels;
};

}  // namespace vorrak
